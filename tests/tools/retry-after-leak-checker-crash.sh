#!/usr/bin/env bash
# Runs one test command (every unit test goes through this in sanitizer builds). When the leak
# checker itself crashes at exit ("Tracer caught signal …" then "LeakSanitizer has encountered a
# fatal error"), which it does now and then in processes that held a GL context, while the
# software renderer's threads wind down, the run says nothing about the game: the test is run
# once more and that run's outcome counts. Any other failure, a leak report among them, counts
# at once.
set -u
output=$(mktemp "${TMPDIR:-/tmp}/cab-ride-test.XXXXXX")
trap 'rm -f "$output"' EXIT
"$@" >"$output" 2>&1
status=$?
if [ "$status" -ne 0 ] && grep -q '^Tracer caught signal' "$output" &&
  grep -q 'LeakSanitizer has encountered a fatal error' "$output"; then
  cat "$output"
  echo "cab-ride tests: the leak checker crashed at exit (not a finding of the test); running it once more" >&2
  "$@"
  exit $?
fi
cat "$output"
exit "$status"
