#!/usr/bin/env bash
# The Debian package, as a user gets it: made by cpack from BUILD_DIR, unpacked with dpkg -x into a
# scratch folder, and the unpacked program run with --headless --autoplay all while the source tree
# and the build folder are out of its reach (a private mount hides them), so it can only use the
# installed files. Also checks the package's contents and, when lintian is there, that it reports
# no error.
#   packaging/check_package.sh BUILD_DIR [WORK_DIR]
# WORK_DIR (default: a new scratch folder under $TMPDIR, removed when the check passes) must lie
# outside the source tree and the build folder, which are hidden. Exits 77 (skipped) without root,
# which hiding them needs.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/..")
[ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null || { echo "check_package: needs root and unshare; skipped"; exit 77; }
if [ $# -ge 2 ]; then
  rm -rf "$2"
  mkdir -p "$2"
  work=$(realpath "$2")
  keep=1
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/tinyzoo-package.XXXXXX")
  keep=0
fi
case "$work/" in "$source"/* | "$build"/*)
  echo "check_package: $work is inside the tree it hides"; exit 1 ;;
esac
(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { tail -20 "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/cpack/*.deb)
echo "check_package: $(basename "$deb"), $(du -k "$deb" | cut -f1) kB"
dpkg-deb -f "$deb" Depends
dpkg -x "$deb" "$work/root"
for f in usr/bin/tinyzoo usr/share/tinyzoo/Languages.json usr/share/applications/tinyzoo.desktop \
  usr/share/metainfo/io.github.tinyzoo.metainfo.xml usr/share/icons/hicolor/256x256/apps/tinyzoo.png \
  usr/share/icons/hicolor/scalable/apps/tinyzoo.svg usr/share/man/man6/tinyzoo.6.gz \
  usr/share/doc/tinyzoo/copyright; do
  [ -e "$work/root/$f" ] || { echo "check_package: $f is not in the package"; exit 1; }
done
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -q '^E:' "$work/lintian.log"; then
    echo "check_package: lintian reports errors:"
    grep '^E:' "$work/lintian.log"
    exit 1
  fi
  echo "check_package: lintian: $(grep -c '^W:' "$work/lintian.log" || true) warnings, no error"
fi
# The unpacked program, with the source tree and the build folder hidden behind empty folders.
unshare --mount --propagation private sh -c '
  set -e
  mount -t tmpfs none "$1"
  case "$2" in "$1"/*) ;; *) mount -t tmpfs none "$2" ;; esac
  [ -z "$(ls -A "$1")" ]
  cd "$3"
  env -u TINYZOO_ASSETS HOME="$3/home" "$3/root/usr/bin/tinyzoo" --headless --autoplay all --data-dir "$3/data"
' sh "$source" "$build" "$work" >"$work/run.out" 2>"$work/run.err" && status=0 || status=$?
if [ $status -ne 0 ] || grep -q "resource not found" "$work/run.out" "$work/run.err"; then
  echo "check_package: the unpacked program failed (status $status):"
  grep -h -m5 "resource not found\|tinyzoo:\|autoplay" "$work/run.out" "$work/run.err" || tail -5 "$work/run.err"
  exit 1
fi
won=$(grep -c '^autoplay: .* won in' "$work/run.out" || true)
[ "$won" -gt 0 ] || { echo "check_package: the unpacked program won no game"; exit 1; }
echo "check_package: the unpacked program won $won games with the source tree hidden"
[ $keep -eq 1 ] || rm -rf "$work"
