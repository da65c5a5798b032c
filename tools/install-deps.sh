#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run Bruitel (only what is missing).
# Given package names, installs those instead (only what is missing).
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev qt6-multimedia-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-liberation xvfb xauth qt6-translations-l10n)
[ $# -eq 0 ] || packages=("$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
