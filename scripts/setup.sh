#!/usr/bin/env bash
# Installs whatever Debian packages from scripts/packages.txt are missing (with --bake also
# those of scripts/packages-bake.txt, for re-baking the art) and generates the de_DE.UTF-8
# locale the tests use.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages.txt")
[[ "${1:-}" == "--bake" ]] && lists+=("$here/packages-bake.txt")

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < <(cat "${lists[@]}")
# The browser tests install their driver with npm. Debian's npm goes with Debian's nodejs; a
# machine with another node (which brings its own npm) keeps that one.
command -v npm > /dev/null || missing+=(npm)
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  # Another apt run may hold the dpkg lock for a while; wait for it rather than fail.
  apt_opts=(-o DPkg::Lock::Timeout=300 -y -q)
  $sudo apt-get "${apt_opts[@]}" update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${apt_opts[@]}" install --no-install-recommends \
    "${missing[@]}"
fi

# A comma-decimal locale, so that the tests can show that reading numbers ignores the locale.
if ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
  echo "Generating the de_DE.UTF-8 locale"
  $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi
