#!/usr/bin/env bash
# What the packages hold names nothing of the machine that built them:
# - `dpkg -c`: every entry under ./usr/, none naming the source or build tree;
# - `readelf -d` of every ELF file: a run path relative to the file ($ORIGIN), no
#   RPATH, nothing of the source or build tree;
# - no file's bytes hold the source or build tree's path;
# - share/vazod/sql/ is a true copy of the scripts compiled into the commands and the
#   engine: the stand-in's (hostdb/schema) and the engine's Oracle functions
#   (src/platform/dbe/postgresql/compat.sql, as postgresql/compat.sql), nothing else.
# Usage: check_contents.sh PACKAGES_DIR SOURCE_DIR BUILD_DIR
set -euo pipefail
packages=$1 source=$(realpath "$2") build=$(realpath "$3")
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

root=$(mktemp -d "${TMPDIR:-/tmp}/vazod-contents-XXXXXX")
trap 'rm -rf "$root"' EXIT

for deb in "$packages"/*.deb; do
  name=$(basename "$deb")
  listing=$(dpkg -c "$deb" | awk '{print $6}')
  outside=$(grep -v '^\./usr/' <<<"$listing" || true)
  [ -z "$outside" ] || fail "$name: entries outside ./usr/: $outside"
  for tree in "$source" "$build"; do
    ! grep -qF "$tree" <<<"$listing" || fail "$name: an entry names $tree"
  done
  dpkg-deb -x "$deb" "$root"
done

elf_count=0
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  elf_count=$((elf_count + 1))
  relative=${file#"$root"}
  dynamic=$(readelf -d "$file")
  runpath=$(sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p' <<<"$dynamic")
  echo "$relative: RUNPATH [$runpath]"
  ! grep -q '(RPATH)' <<<"$dynamic" || fail "$relative: has an RPATH"
  [ -n "$runpath" ] || fail "$relative: no run path"
  IFS=: read -ra entries <<<"$runpath"
  for entry in "${entries[@]}"; do
    [[ $entry == '$ORIGIN' || $entry == '$ORIGIN/'* ]] ||
      fail "$relative: run path entry '$entry' is not relative to \$ORIGIN"
  done
  for tree in "$source" "$build"; do
    ! grep -qF "$tree" <<<"$dynamic" || fail "$relative: its dynamic section names $tree"
  done
done < <(find "$root" -type f -print0)
[ "$elf_count" -ge 7 ] || fail "only $elf_count ELF files (3 commands and 4 libraries expected)"

sql=$root/usr/share/vazod/sql
declare -A expected=([postgresql/compat.sql]=$source/src/platform/dbe/postgresql/compat.sql)
while IFS= read -r -d '' file; do
  expected[${file#"$source/hostdb/schema/"}]=$file
done < <(find "$source/hostdb/schema" -name '*.sql' -print0)
for name in "${!expected[@]}"; do
  cmp -s "${expected[$name]}" "$sql/$name" || fail "share/vazod/sql/$name: missing or not ${expected[$name]#"$source/"}"
done
while IFS= read -r -d '' file; do
  [ -n "${expected[${file#"$sql/"}]:-}" ] || fail "share/vazod/sql/${file#"$sql/"}: no such script in the sources"
done < <(find "$sql" -type f -print0)
echo "share/vazod/sql: ${#expected[@]} scripts, each as in the sources"

for tree in "$source" "$build"; do
  named=$(grep -rlF "$tree" "$root" || true)
  [ -z "$named" ] || fail "files holding the path $tree: ${named//$root/}"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "contents: $elf_count ELF files, every run path relative, nothing of $source or $build"
