#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
build_targets=varnolt # the rest is built by the test command
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
exec "$build/varnolt"
