#!/usr/bin/env bash
# cmake --install into a fresh prefix, then the desktop's own checkers on
# what it installed: check-install.sh BUILD SOURCE.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "check-install: $*" >&2; exit 1; }
id=org.varnolt.Varnolt

for file in bin/varnolt bin/varnolt-translate lib/varnolt/setup; do
  [[ -x "$prefix/$file" ]] || fail "$file is not installed as a program"
done

appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$prefix/share/applications/$id.desktop" | grep -q . && fail "desktop entry warnings"

for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not a $size px PNG"
done
svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
xmllint --noout "$svg" 2>/dev/null || grep -q '<svg' "$svg" || fail "$svg is no SVG"

for page in varnolt varnolt-translate varnolt-setup; do
  zcat "$prefix/share/man/man1/$page.1.gz" > "$work/$page.1"
  mandoc -T lint -W warning "$work/$page.1" || fail "manual page $page has warnings"
done

# The file type: the installed package, compiled as the desktop does, types
# the sample form, and the entry names that type.
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime"
type=$(XDG_DATA_HOME="$work/empty" XDG_DATA_DIRS="$prefix/share" \
       xdg-mime query filetype "$source/tools/samples/contact-form.att")
[[ "$type" == "application/x-www-form-urlencoded" ]] || fail "a form file is typed '$type'"
grep -qx "MimeType=$type;" "$prefix/share/applications/$id.desktop" || fail "the entry does not claim $type"
echo "check-install: everything installed passes its checker"
