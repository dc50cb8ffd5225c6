#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail

packages=(cmake g++ make pkg-config zlib1g-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev
          libsdl2-dev tmux xvfb x11-apps
          # Print jobs as PDF in the sans-serif and monospace fonts; the spooler and its test server; PDF text for the tests.
          libcairo2-dev libfontconfig-dev fonts-dejavu-core cups cups-client cups-bsd poppler-utils
          # The mesher and the field solver of the field check; LAPACK for the tests' reference model of it.
          gmsh getdp liblapack-dev
          # A single-node Slurm cluster for the test of field sweeps as job arrays.
          slurmctld slurmd slurm-client munge
          # The fuzz targets: clang with its libFuzzer runtime.
          clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package lock; wait for it rather than fail.
lock=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock[@]}" update -qq >&2
# The packages' services (munge, slurmctld, slurmd) are not started by the
# install: the tests start daemons of their own, with their own keys and
# ports, and a machine's scheduler is its administrator's to set up.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  trap '$sudo rm -f "$policy"' EXIT
fi
$sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >&2
