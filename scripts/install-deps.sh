#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with. Idempotent: packages
# already present are left alone, and apt is not touched at all when nothing is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    clang-14 libclang-rt-14-dev clang-format clang-tidy
    libsqlite3-dev libsodium-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcpp-httplib-dev libpq-dev postgresql
    # the server's HTTP core (Boost.Beast and Asio, header-only)
    libboost1.81-dev
    # the server's cluster on loopback (server/deploy) and its test: the proxy, its admin socket
    haproxy socat
    # the HTTP ceiling the load measurement compares the server with (tools/loadgen/run.sh)
    nginx-light
    # the window, renderer, text and sound (src/render) and their tests
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfontconfig-dev libasound2-dev
    libharfbuzz-dev
    libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
    fonts-dejavu-core fonts-noto-cjk xvfb xauth glslang-tools
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-deps: these packages are missing and neither root nor sudo is available:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
