#!/usr/bin/env bash
# Configures (once) and builds the ThreadSanitizer build in build-tsan/:
# Clang with -fsanitize=thread, and only varnolt-translate and its tests,
# the code that runs worker threads. Sourced by tsan.sh, after prepare.sh
# has installed Clang.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tsan_build="$root/build-tsan"
if [[ ! -f "$tsan_build/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$tsan_build" -G Ninja \
    -DVARNOLT_WERROR=ON -DVARNOLT_SANITIZE_THREAD=ON
fi
cmake --build "$tsan_build" --parallel "$(nproc)" --target tools_varnolt_translate_tests

# A report ends the program with an error, so that its test fails; the
# tests run the tool as a child, which inherits these. Nothing is
# suppressed.
export TSAN_OPTIONS=halt_on_error=1:exitcode=66:second_deadlock_stack=1
export QT_QPA_PLATFORM=offscreen
