#!/usr/bin/env bash
# The page in headless Chromium (web/page-test.js): level 1 by the built-in driver with three
# stars, the progress over a start and a reload, a drawn gameplay frame after the tap-to-start
# screen unlocked the sound, a tap on the pause button, a lost and restored WebGL context, the
# page hidden and shown, a phone's screen upright and sideways.
# Usage: web/page-check.sh BUILD_DIR (./scripts/test-web runs it). Prints one line for the page
# ("same page.browser (…)" or "DIFFERENT page.browser: …") with one indented line a case under
# it; exit 0 when the page passed.
set -euo pipefail
build=$1
here=$(dirname "$0")
status=0
report=$(node "$here/page-test.js" "$build" 2>&1) || status=$?
if [ "$status" -eq 0 ]; then
  echo "same page.browser ($(grep -c '^same ' <<<"$report") cases; $(grep -o 'first gameplay frame drawn [0-9]* ms after page load' <<<"$report"))"
else
  echo "DIFFERENT page.browser: $(grep -c '^DIFFERENT ' <<<"$report" || true) cases failed"
fi
sed 's/^/  /' <<<"$report"
exit "$status"
