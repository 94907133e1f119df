#!/usr/bin/env bash
# Configures (once) and builds the sanitizer build in build-sanitize/: Clang
# with AddressSanitizer, UndefinedBehaviorSanitizer and the libFuzzer
# targets. Builds the targets in $sanitize_targets, else everything.
# Sourced by sanitize.sh and fuzz.sh, after prepare.sh has installed Clang.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sanitize_build="$root/build-sanitize"
if [[ ! -f "$sanitize_build/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$sanitize_build" -G Ninja \
    -DVARNOLT_WERROR=ON -DVARNOLT_SANITIZE=ON -DVARNOLT_FUZZ=ON
fi
cmake "$sanitize_build" -DVARNOLT_FUZZ_SECONDS="${VARNOLT_FUZZ_SECONDS:-60}" >/dev/null
cmake --build "$sanitize_build" --parallel "$(nproc)" ${sanitize_targets:+--target $sanitize_targets}

# A report ends the program with an error, leaks included; the suppressions
# cover leaks inside Qt and the system libraries only.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
