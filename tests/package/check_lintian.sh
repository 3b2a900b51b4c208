#!/usr/bin/env bash
# lintian on each package: an error fails; the warnings left are printed (each is
# listed with its reason in the README's "Instalação" section).
# Usage: check_lintian.sh PACKAGES_DIR
set -euo pipefail
packages=$1

if ! command -v lintian >/dev/null; then
  echo "lintian is not installed (scripts/install-deps installs it): skipped"
  exit 77
fi
status=0
for deb in "$packages"/*.deb; do
  echo "== lintian $(basename "$deb")"
  # As root lintian says it should not run as root; that line is not about the package.
  lintian --fail-on error --display-level ">=warning" "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
    status=1
done
exit $status
