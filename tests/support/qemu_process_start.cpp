// Linked into the test programs of a cross build, which run under qemu-user.
//
// Qt starts programs (QProcess) with clone(CLONE_PIDFD) once waitid(P_PIDFD) shows that the
// kernel has pidfds. qemu-user 7.2 (Debian 12) passes that waitid through to the kernel but
// rejects the clone flag, so no test program could start vornalis-cli or pdftoppm. Failing
// the probe as an older kernel would makes Qt fall back to fork, which qemu emulates.
// A definition here takes the place of the C library's for Qt's calls too.
#include <dlfcn.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdarg>

namespace {
constexpr long kPidfdIdType = 3;  // P_PIDFD
}

extern "C" long syscall(long number, ...) {
  va_list list;
  va_start(list, number);
  long args[6];
  for (long& arg : args) arg = va_arg(list, long);
  va_end(list);
  if (number == SYS_waitid && args[0] == kPidfdIdType) {
    errno = EINVAL;
    return -1;
  }
  static const auto next = reinterpret_cast<long (*)(long, ...)>(dlsym(RTLD_NEXT, "syscall"));
  return next(number, args[0], args[1], args[2], args[3], args[4], args[5]);
}
