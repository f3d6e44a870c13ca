#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from its seed corpus:
#   run-target.sh TARGET WORK_DIR SECONDS RUNS SEED_DIR...
# New inputs the fuzzer keeps go to WORK_DIR/corpus (emptied first, so every run costs the same);
# an input that crashes is written to WORK_DIR/crash-… and the run fails.
set -euo pipefail
target=$1 work=$2 seconds=$3 runs=$4
shift 4
rm -rf "$work/corpus"
mkdir -p "$work/corpus"
exec "$target" "$work/corpus" "$@" -seed=1 -runs="$runs" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$work/" -print_final_stats=1
