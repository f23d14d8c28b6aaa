#!/usr/bin/env bash
# Developer entry point: setup | build | test | run | bench
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libluajit-5.1-dev luajit rapidjson-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev zlib1g-dev libzip-dev
  libsqlite3-dev libstb-dev libfreetype-dev fonts-liberation2
  libpugixml-dev libpcre2-dev libglm-dev
)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "dev.sh: installing ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BUILD_DIR" -j "$(nproc)"
}

run_tests() {
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" "$@")
}

main_job() {
  "$BUILD_DIR/larkmoor" --packaged "$BUILD_DIR/content/packaged" \
    --persistent "$BUILD_DIR/run/persistent" --sdk "$ROOT/app/desktop-sdk.json" "$@"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  setup) setup ;;
  build) build ;;
  test)  setup; build; run_tests "$@" ;;
  run)   setup; build; main_job "$@" ;;
  bench) setup; build; for b in "$BUILD_DIR"/bench/bench_*; do [ -x "$b" ] && "$b" "$@"; done ;;
  *) echo "usage: $0 setup|build|test|run|bench" >&2; exit 2 ;;
esac
