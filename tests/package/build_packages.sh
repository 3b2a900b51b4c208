#!/usr/bin/env bash
# Makes the Debian packages of a build tree with cpack into a folder of their own.
# Usage: build_packages.sh BUILD_DIR PACKAGES_DIR
set -euo pipefail
build=$1 packages=$2

rm -rf "$packages"
mkdir -p "$packages"
cpack --config "$build/CPackConfig.cmake" -B "$packages/cpack" >"$packages/cpack.log" 2>&1 || {
  cat "$packages/cpack.log"
  exit 1
}
mv "$packages"/cpack/*.deb "$packages"/
rm -rf "$packages/cpack"
count=$(find "$packages" -maxdepth 1 -name '*.deb' | wc -l)
if [ "$count" -ne 2 ]; then
  echo "build_packages: expected the runtime and the development package, got $count" >&2
  ls -l "$packages" >&2
  exit 1
fi
for deb in "$packages"/*.deb; do
  echo "== $(basename "$deb")"
  dpkg-deb --field "$deb" Package Version Architecture Depends
done
