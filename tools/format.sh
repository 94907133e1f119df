#!/usr/bin/env bash
# Lays out every C++ file of the tree by .clang-format; with --check, changes
# nothing and fails, naming the files, where a file is laid out otherwise.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" != "--check" ]]; then
  exec clang-format -i "${files[@]}"
fi
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "format: these files are not laid out as .clang-format says (bash tools/format.sh lays them out):" >&2
  grep -oE '^[^ :]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
  exit 1
fi
