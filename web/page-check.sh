#!/usr/bin/env bash
# The page in headless Chromium: started on level 1 with the built-in driver it completes the
# level with three stars and the saved progress reaches the browser storage; a second start in
# the same browser profile (a reload after the tab closed) opens the store with that progress.
# Usage: web/page-check.sh BUILD_DIR (./scripts/test-web runs it). Prints one line; exit 0 when
# the page passed.
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/cab-ride-page.XXXXXX")
server=""
browser=""
cleanup() {
  if [ -n "$browser" ]; then kill -- "-$browser" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

python3 -u -c '
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map[".wasm"] = "application/wasm"
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()' "$build" >"$work/port" 2>"$work/server.log" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(head -1 "$work/port")
url="http://127.0.0.1:$port/index.html?headless&autopilot&level=1&verbose"

# Runs the page until its console shows a line matching $2 (or $3 s pass); the console is in $1.
open_page() {
  local log=$1 wanted=$2 seconds=$3
  setsid chromium --headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader \
    --enable-logging=stderr --v=0 --no-first-run --user-data-dir="$work/profile" "$url" >"$log" 2>&1 &
  browser=$!
  local waited=0
  until grep -q "$wanted" "$log"; do
    sleep 0.2
    waited=$((waited + 1))
    if [ "$waited" -ge $((seconds * 5)) ]; then
      break
    fi
  done
  kill -- "-$browser" 2>/dev/null || true
  wait "$browser" 2>/dev/null || true
  browser=""
}

open_page "$work/first.log" "the saved progress is in the browser storage" 60
if ! grep -q 'with 0 values' "$work/first.log" || ! grep -q '"result":"complete".*"stars":3' "$work/first.log" ||
  ! grep -q 'the saved progress is in the browser storage' "$work/first.log"; then
  echo "DIFFERENT page.level1_and_reload: the first start did not complete level 1 with three stars and store it"
  grep CONSOLE "$work/first.log" | sed 's/.*CONSOLE:[0-9]*\] /  /' | cut -c1-200 | tail -8
  exit 1
fi
open_page "$work/second.log" 'opened the preference store' 30
if ! grep -q 'opened the preference store .* with [1-9][0-9]* values' "$work/second.log"; then
  echo "DIFFERENT page.level1_and_reload: the saved progress did not survive the reload"
  grep CONSOLE "$work/second.log" | sed 's/.*CONSOLE:[0-9]*\] /  /' | cut -c1-200 | tail -8
  exit 1
fi
echo "same page.level1_and_reload (three stars, $(grep -o 'with [0-9]* values' "$work/second.log" | head -1) after the reload)"
