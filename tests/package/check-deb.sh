#!/usr/bin/env bash
# cpack -G DEB from the build, then lintian on the package, its dependencies
# as apt works them out, and an install and purge in a private dpkg root
# that must leave nothing behind: check-deb.sh BUILD.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-deb: $*" >&2; exit 1; }
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
deb=$(ls "$work"/out/varnolt_*.deb)

lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' > "$work/lintian" || true
if grep -q '^E:' "$work/lintian"; then
  cat "$work/lintian" >&2
  fail "lintian reports errors"
fi

dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the Qt libraries are missing from Depends"
# What apt would install on this system; nothing is changed.
apt-get install --simulate --no-install-recommends "$deb" > "$work/apt" 2>&1 ||
  { cat "$work/apt" >&2; fail "apt cannot install the package"; }

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >/dev/null
[[ -x "$root/usr/bin/varnolt" ]] || fail "the package installs no /usr/bin/varnolt"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -P varnolt >/dev/null
left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' -not -path './var/lib' -not -path './var')
[[ -z "$left" ]] || fail "purging leaves: $left"
echo "check-deb: the package passes lintian, installs and purges cleanly"
