#!/usr/bin/env bash
# Runs the whole suite headless in the sanitizer build (see
# prepare-sanitize.sh), each fuzz target for VARNOLT_FUZZ_SECONDS (default
# 60). Extra arguments go to ctest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare-sanitize.sh"
cd "$sanitize_build"
exec ctest --output-on-failure --parallel "$(nproc)" "$@"
