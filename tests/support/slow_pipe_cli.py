#!/usr/bin/env python3
"""Runs vornalis-cli with its standard output on a pipe that nobody reads until the CLI has
filled it and is stuck writing (or has ended), as behind `| less` or a slow consumer, and
checks that every byte still arrives, or that the CLI fails and says so.

    slow_pipe_cli.py [RUNNER...] CLI
"""
import fcntl
import glob
import os
import select
import subprocess
import sys
import time

# The smallest pipe, so that the default table's output (about 90 KB) overfills it many times
# whatever the machine's default pipe size.
PIPE_SIZE = 4096
ARGS = ["segments"]
DEADLINE_S = 300
FALLBACK_WAIT_S = 3
NEWLINE = b"\n"

# (what stdout is, whether it is non-blocking, whether the output must arrive whole).
# A full non-blocking pipe refuses writes: the CLI cannot wait, but must not report success.
CASES = [
    ("a pipe read late", False, True),
    ("a non-blocking pipe read late", True, False),
]


def pipe_full(write_end):
    poller = select.poll()
    poller.register(write_end, select.POLLOUT)
    return not poller.poll(0)


def wait_channel(task):
    try:
        with open(f"{task}/wchan") as f:
            return f.read().strip()
    except OSError:
        return ""


def kernel_names_wait_channels():
    """Whether /proc tells where a sleeping thread waits; some kernels always say 0."""
    sleeper = subprocess.Popen(["sleep", "30"])
    try:
        for _ in range(500):
            if wait_channel(f"/proc/{sleeper.pid}") not in ("", "0"):
                return True
            time.sleep(0.01)
        return False
    finally:
        sleeper.kill()
        sleeper.wait()


def blocked_writing(pid):
    return any("pipe_write" in wait_channel(task) for task in glob.glob(f"/proc/{pid}/task/*"))


def run_through_slow_pipe(command, nonblocking, named_waits):
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, PIPE_SIZE)
    if nonblocking:
        flags = fcntl.fcntl(write_end, fcntl.F_GETFL)
        fcntl.fcntl(write_end, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    child = subprocess.Popen(command, stdout=write_end, stderr=subprocess.PIPE)
    # Waiting for the CLI to be stuck in a write, rather than for a time, holds on a loaded
    # machine; without wait channels, a time after the pipe filled has to do.
    deadline = time.monotonic() + DEADLINE_S
    full_since = None
    while child.poll() is None:
        if pipe_full(write_end):
            if named_waits and blocked_writing(child.pid):
                break
            full_since = full_since or time.monotonic()
            if not named_waits and time.monotonic() - full_since > FALLBACK_WAIT_S:
                break
        if time.monotonic() > deadline:
            child.kill()
            child.wait()
            sys.exit(f"the CLI neither ended nor blocked writing within {DEADLINE_S} s")
        time.sleep(0.01)
    os.close(write_end)
    chunks = []
    while chunk := os.read(read_end, 65536):
        chunks.append(chunk)
    os.close(read_end)
    err = child.stderr.read()
    return child.wait(), b"".join(chunks), err


def main():
    command = sys.argv[1:] + ARGS
    reference = subprocess.run(command, capture_output=True, check=False)
    if reference.returncode != 0 or len(reference.stdout) < 4 * PIPE_SIZE:
        sys.exit(
            f"read at once: exit {reference.returncode}, {len(reference.stdout)} bytes; "
            f"a test needs exit 0 and more than the pipe holds\n{reference.stderr.decode()}"
        )
    lines = reference.stdout.count(NEWLINE)
    named_waits = kernel_names_wait_channels()
    failures = []
    for name, nonblocking, must_complete in CASES:
        status, out, err = run_through_slow_pipe(command, nonblocking, named_waits)
        got = f"exit {status}, {out.count(NEWLINE)} of {lines} lines"
        whole = status == 0 and out == reference.stdout
        said_failed = status != 0 and err.strip()
        if must_complete and not whole:
            failures.append(f"{name}: {got}; stderr: {err.decode()!r}")
        elif not whole and not said_failed:
            failures.append(f"{name}: {got} with nothing on stderr; output lost unreported")
        else:
            print(f"{name}: {got}")
    for failure in failures:
        print(f"FAIL {failure}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
