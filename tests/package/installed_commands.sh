#!/usr/bin/env bash
# The installed commands with the installed files alone. The packages are unpacked
# into a scratch root (dpkg-deb -x: the machine's own packages are not touched), and
# installed_run.sh runs them in a mount namespace of its own in which the source and
# build trees are covered by empty file systems: whatever the commands would read
# from either is not there, for this process only (the other tests, running at the
# same time, still see both, and nothing has to be put back on any exit path).
# Before that, the build tree prints the same demo book as the reference, and a C
# host is built against the development package with its pkg-config file.
# Usage: installed_commands.sh BUILD_DIR SOURCE_DIR PACKAGES_DIR PKGLIBDIR
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2") packages=$(realpath "$3") pkglibdir=$4
here=$(dirname "$(realpath "$0")")

# In a private mount namespace: as root, or through a user namespace otherwise.
namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace+=(--map-root-user)
if ! "${namespace[@]}" true 2>/dev/null; then
  echo "no mount namespace can be made here (unshare --mount): skipped"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vazod-installed-XXXXXX")
trap 'rm -rf "$work"' EXIT
case "$work/" in
  "$source"/* | "$build"/*) echo "the scratch folder $work is inside a tree that gets hidden" >&2; exit 1 ;;
esac
chmod 755 "$work"
root=$work/root
for deb in "$packages"/*.deb; do dpkg-deb -x "$deb" "$root"; done

# The demo book of scripts/run, printed by the build tree.
demo_book=(--empresa 1 --inicio 01/01/2026 --fim 31/03/2026 --livro 1 --folha 2
  --resumo-uf --resumo-cfop --resumo-st)
"$build/bin/vazod-hostdb" create "sqlite:$work/build-db" --documents 2000 --seed 1 >/dev/null 2>&1
"$build/bin/vazod-livro-saidas" --db "sqlite:$work/build-db" "${demo_book[@]}" \
  --pdf "$work/build.pdf" 2>/dev/null
pdftotext -layout "$work/build.pdf" "$work/build.txt"
"$build/bin/vazod-livro-saidas" --livros --db "sqlite:$work/build-db" --empresa 1 \
  >"$work/build-ledger.txt"

# A host in C built against the development package alone (tests/plugin/host_from_c.c).
pc_dir=$root/usr/${pkglibdir%/vazod}/pkgconfig
flags=$(PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$pc_dir pkg-config --cflags --libs vazod-dbe)
echo "pkg-config vazod-dbe: $flags"
# shellcheck disable=SC2086
cc -o "$work/host_from_c" "$source/tests/plugin/host_from_c.c" $flags -ldl

cp "$here/installed_run.sh" "$work/"
mkdir -m 700 "$work/runtime"
env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 TMPDIR="$work" XDG_RUNTIME_DIR="$work/runtime" \
  "${namespace[@]}" bash "$work/installed_run.sh" "$root" "$work" "$build" "$source" "$pkglibdir" "${demo_book[@]}"
