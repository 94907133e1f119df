#!/usr/bin/env bash
# Runs the tests of varnolt-translate, whose code runs worker threads, in
# the ThreadSanitizer build (see prepare-tsan.sh). Extra arguments go to
# ctest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare-tsan.sh"
ctest --test-dir "$tsan_build/tests/tools/varnolt-translate" --output-on-failure --parallel "$(nproc)" "$@"
