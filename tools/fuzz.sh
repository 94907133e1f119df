#!/usr/bin/env bash
# Runs one fuzz target for longer: tools/fuzz.sh TARGET SECONDS (the targets
# are in tests/fuzz/CMakeLists.txt, e.g. translate_fuzzer). New inputs
# collect in build-sanitize/fuzz/TARGET/, a crash's input in its artifacts/.
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: tools/fuzz.sh TARGET SECONDS" >&2; exit 64; }
target=$1 seconds=$2
sanitize_targets=$target
source "$(dirname "${BASH_SOURCE[0]}")/prepare-sanitize.sh"
exec bash "$root/tests/fuzz/run-fuzzer.sh" "$sanitize_build/tests/fuzz/$target" "$seconds" \
  "$root/tests/fuzz/corpus/$target" "$sanitize_build/fuzz/$target"
