#!/usr/bin/env bash
# A private print server for the printing tests: its own cupsd with its own configuration,
# spool and logs under DIR, reachable only through the Unix socket DIR/cups.sock (no network
# port), and one queue, VornalisPdf, whose jobs arrive as PDF files in DIR/out/printout.pdf.
# The queue's driver is a small PPD of ours that hands the job through the usual CUPS filter
# chain (pdftopdf) to a file: device.
#
# Usage: cups_test_printer.sh start DIR | stop DIR
# Clients reach the server with CUPS_SERVER=DIR/cups.sock.
set -euo pipefail

readonly QUEUE=VornalisPdf

usage() {
  echo "usage: $0 start|stop DIR" >&2
  exit 2
}

[ $# -eq 2 ] || usage
action="$1"
dir="$2"
case "$dir" in /*) ;; *) dir="$PWD/$dir" ;; esac
socket="$dir/cups.sock"
pidfile="$dir/cupsd.pid"

stop_server() {
  [ -f "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  # Only a cupsd of ours: the pid file may outlive its process after a crash.
  if kill -0 "$pid" 2>/dev/null && grep -q "$dir/conf" "/proc/$pid/cmdline" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$pidfile"
}

write_configuration() {
  local user group
  if [ "$(id -u)" -eq 0 ]; then
    # cupsd refuses to run filters as root; lp is the account Debian gives them.
    user="lp"
    group="lp"
  else
    user=$(id -un)
    group=$(id -gn)
  fi
  mkdir -p "$dir/conf/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out"
  # The filters run as $user and must reach the spool through this directory.
  chmod 0755 "$dir"
  [ "$(id -u)" -eq 0 ] && chown "$user:$group" "$dir/out"

  cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
ServerBin /usr/lib/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User $user
Group $group
SystemGroup root
FileDevice Yes
Printcap $dir/state/printcap
EOF

  cat >"$dir/conf/cupsd.conf" <<EOF
LogLevel info
Listen $socket
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

  # A PDF printer on Letter paper with an unprintable border of half an inch on the left
  # and a quarter inch elsewhere, at 300 dots per inch.
  cat >"$dir/vornalis-pdf.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VORNPDF.PPD"
*Manufacturer: "Vornalis"
*Product: "(Vornalis test PDF printer)"
*ModelName: "Vornalis test PDF printer"
*ShortNickName: "Vornalis test PDF printer"
*NickName: "Vornalis test PDF printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: 300dpi
*Resolution 300dpi/300 DPI: "<</HWResolution[300 300]>>setpagedevice"
*CloseUI: *Resolution
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "36 18 594 774"
*ImageableArea A4/A4: "36 18 577 824"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
EOF
}

wait_for_server() {
  for _ in $(seq 1 100); do
    if CUPS_SERVER="$socket" lpstat -r 2>/dev/null | grep -q "is running"; then return 0; fi
    kill -0 "$(cat "$pidfile")" 2>/dev/null || break
    sleep 0.1
  done
  echo "cupsd did not start; its log:" >&2
  cat "$dir/log/error_log" >&2 2>/dev/null || true
  return 1
}

start() {
  command -v cupsd >/dev/null || {
    echo "cupsd is not installed (packages cups, cups-client)" >&2
    exit 1
  }
  # A server left by an earlier run that was killed goes first.
  stop_server
  rm -rf "$dir"
  mkdir -p "$dir"
  write_configuration
  # In the foreground of its own session, so that it outlives this script but not a stop.
  setsid cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
    </dev/null >>"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$pidfile"
  if ! wait_for_server; then
    stop_server
    exit 1
  fi
  # lpadmin warns that PPD drivers are deprecated; the queue is what we need.
  if ! CUPS_SERVER="$socket" lpadmin -p "$QUEUE" -E -v "file://$dir/out/printout.pdf" \
    -P "$dir/vornalis-pdf.ppd" -o printer-error-policy=abort-job 2>"$dir/log/lpadmin.out"; then
    cat "$dir/log/lpadmin.out" >&2
    stop_server
    exit 1
  fi
  CUPS_SERVER="$socket" lpstat -p "$QUEUE"
}

case "$action" in
  start) start ;;
  stop)
    stop_server
    rm -rf "$dir"
    ;;
  *) usage ;;
esac
