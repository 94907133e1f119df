#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time: run-fuzzer.sh PROGRAM SECONDS
# SEEDS WORK. New inputs go to WORK/corpus, a crash or a failed property to
# WORK/artifacts, which the log names; the seeds in the tree stay as they are.
set -euo pipefail
program=$1 seconds=$2 seeds=$3 work=$4
mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
export TMPDIR="$work/tmp" # the targets' scratch files stay in the build
if ! "$program" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"; then
  echo "fuzz: $(basename "$program") failed; its input is in $work/artifacts/:" >&2
  ls -l "$work/artifacts" >&2
  exit 1
fi
