#!/usr/bin/env bash
# docs/ARCHITECTURE.md's table "Which library links what" has a row for every library
# the build makes: each add_library of src/ and hostdb/ is named there in backticks
# (a shared library as libNAME.so).
# Usage: check_library_table.sh SOURCE_DIR
set -euo pipefail
source=$1
table=$(sed -n '/^## Which library links what/,/^## /p' "$source/docs/ARCHITECTURE.md")
missing=()
while read -r name; do
  grep -qE "\`(lib)?$name(\.so)?\`" <<<"$table" || missing+=("$name")
done < <(grep -rhoE 'add_library\([A-Za-z0-9_]+' --include=CMakeLists.txt "$source/src" "$source/hostdb" |
  sed 's/add_library(//' | sort -u)
if [ ${#missing[@]} -gt 0 ]; then
  echo "docs/ARCHITECTURE.md has no row for: ${missing[*]}" >&2
  exit 1
fi
echo "docs/ARCHITECTURE.md: a row for every library of src/ and hostdb/"
