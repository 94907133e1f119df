#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: first the
# layout check of the C++ files (tools/format.sh), then the ordinary build's
# suite (arguments go to its ctest), then the same suite and the fuzz targets
# in the sanitizer build (tools/sanitize.sh), then the tests of
# varnolt-translate in the ThreadSanitizer build (tools/tsan.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
export QT_QPA_PLATFORM=offscreen
status=0
bash "$root/tools/format.sh" --check || status=1
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" "$@") || status=1
bash "$root/tools/sanitize.sh" || status=1
bash "$root/tools/tsan.sh" || status=1
exit $status
