#!/usr/bin/env bash
# Runs the whole suite headless in the sanitizer build (see
# prepare-sanitize.sh), then each fuzz target for VARNOLT_FUZZ_SECONDS
# (default 60), apart, so that the fuzzers' load does not slow the desktop
# tests. Extra arguments go to both ctest runs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare-sanitize.sh"
cd "$sanitize_build"
status=0
ctest --output-on-failure --parallel "$(nproc)" -LE fuzz "$@" || status=1
ctest --output-on-failure --parallel "$(nproc)" -L fuzz "$@" || status=1
exit $status
