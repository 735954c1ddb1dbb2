#!/usr/bin/env bash
# The install of a build: `cmake --install BUILD` into a temporary DESTDIR under the prefix /usr
# puts in place the program, its desktop entry (valid for desktop-file-validate where that is
# installed), its icon in the hicolor theme, the two document types (which update-mime-database
# turns into globs, where it is installed), and the examples and the help pages.
#   check_install.sh BUILD SOURCE
set -euo pipefail
build="$1"
source="$2"
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$dest/install.log"
root="$dest/usr"

[ -x "$root/bin/dravonet" ] || fail "the program is not installed as bin/dravonet"
for file in share/applications/dravonet.desktop share/icons/hicolor/scalable/apps/dravonet.svg \
  share/mime/packages/dravonet.xml share/doc/dravonet/help/index.html; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
for example in "$source"/examples/*.preinput-kliven; do
  [ -f "$root/share/doc/dravonet/examples/$(basename "$example")" ] ||
    fail "the example $(basename "$example") is not installed"
done
extra="$(find "$root/share/doc/dravonet/examples" -type f ! -name '*.preinput-kliven')"
[ -z "$extra" ] || fail "more than the examples' problems installed: $extra"
for page in "$source"/src/resources/help/*; do
  [ -f "$root/share/doc/dravonet/help/$(basename "$page")" ] ||
    fail "the help page $(basename "$page") is not installed"
done

desktop="$root/share/applications/dravonet.desktop"
grep -qx 'Exec=dravonet %f' "$desktop" || fail "the desktop entry does not start dravonet on a file"
grep -qx 'Icon=dravonet' "$desktop" || fail "the desktop entry does not name the icon"
grep -qx 'MimeType=application/x-preinput-kliven;application/x-input-kliven;' "$desktop" ||
  fail "the desktop entry does not open the two document types"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
else
  echo "desktop-file-validate is not installed: the entry is not validated"
fi

if command -v update-mime-database >/dev/null; then
  update-mime-database "$root/share/mime" 2>"$dest/mime.log" ||
    fail "update-mime-database refuses the types: $(cat "$dest/mime.log")"
  for glob in 'application/x-preinput-kliven:\*.preinput-kliven' \
    'application/x-input-kliven:\*.input-kliven'; do
    grep -q ":$glob\$" "$root/share/mime/globs2" || fail "no glob $glob in the mime database"
  done
else
  echo "update-mime-database is not installed: the document types are not checked"
fi

if [ "$failed" = 0 ]; then echo "The install holds every file."; fi
exit "$failed"
