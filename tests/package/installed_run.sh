#!/usr/bin/env bash
# Run by installed_commands.sh in a mount namespace of its own: covers the source and
# build trees, then uses the commands, the plug-in and the manual pages unpacked in
# ROOT. Usage: installed_run.sh ROOT WORK BUILD_DIR SOURCE_DIR PKGLIBDIR DEMO-OPTIONS...
set -euo pipefail
root=$1 work=$2 build=$3 source=$4 pkglibdir=$5
shift 5
demo_book=("$@")
step() { echo "== $*"; }

for tree in "$build" "$source"; do
  mount -t tmpfs -o size=64k,mode=0555 vazod-hidden "$tree"
done
if [ -e "$build/bin" ] || [ -e "$source/CMakeLists.txt" ]; then
  echo "the source and build trees are still visible" >&2
  exit 1
fi
step "source and build trees hidden: $source, $build"

export PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
for command in vazod-livro-saidas vazod-hostdb vazod-host; do
  [ "$(command -v "$command")" = "$root/usr/bin/$command" ]
  "$command" --version | head -n 1
done

step "stand-in made by the installed vazod-hostdb"
vazod-hostdb create "sqlite:$work/db" --documents 2000 --seed 1 2>/dev/null

step "demo book printed by the installed vazod-livro-saidas, read back with pdftotext"
vazod-livro-saidas --db "sqlite:$work/db" "${demo_book[@]}" --pdf "$work/installed.pdf"
pdftotext -layout "$work/installed.pdf" "$work/installed.txt"
if ! cmp -s "$work/build.txt" "$work/installed.txt"; then
  echo "the installed commands' book reads back differently from the build tree's:" >&2
  diff "$work/build.txt" "$work/installed.txt" | head -n 40 >&2
  exit 1
fi
echo "the same text as the build tree's book: $(wc -l <"$work/installed.txt") lines"

step "ledger listed"
vazod-livro-saidas --livros --db "sqlite:$work/db" --empresa 1 | tee "$work/installed-ledger.txt"
# Book, sheets, pages, period and terms agree; the time, user and hash are the run's own.
columns() { awk 'NR > 1 {print $1, $2, $3, $4, $5, $6, $7, $8, $9}' "$1"; }
if [ "$(columns "$work/installed-ledger.txt")" != "$(columns "$work/build-ledger.txt")" ] ||
  [ -z "$(columns "$work/installed-ledger.txt")" ]; then
  echo "the ledger differs from the build tree's:" >&2
  cat "$work/build-ledger.txt" >&2
  exit 1
fi

step "the plug-in opened by the installed vazod-host, offscreen"
vazod-host --db "sqlite:$work/db" --screenshot "$work/window.png"
[ "$(head -c 8 "$work/window.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ]
echo "window.png: $(stat -c %s "$work/window.png") bytes"

step "a C host built against the development package, on the installed plug-in"
vazod-hostdb fixture "sqlite:$work/fixture" >/dev/null
LD_LIBRARY_PATH="$root/usr/$pkglibdir" "$work/host_from_c" \
  "$root/usr/$pkglibdir/libvazod_saidas.so" "$work/fixture"

step "manual pages rendered by man -l"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/page.txt" 2>"$work/page.err"
  if [ -s "$work/page.err" ] || ! grep -q '^NOME' "$work/page.txt"; then
    echo "$page:" >&2
    cat "$work/page.err" >&2
    exit 1
  fi
  echo "$(basename "$page"): $(wc -l <"$work/page.txt") lines"
done
step "installed commands: all passed"
