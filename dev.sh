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

# The main job on the sample content. The app's packaged content is version 1 (content/); a
# content server on loopback offers version 2 (content/ with content-v2/ laid over it), and the
# desktop SDK script hands its address to the start-up. The client updates to version 2, starts
# the game, runs it a second more and prints one summary line. The persistent folder stays
# between runs (a second run finds version 2 installed and downloads nothing); --fresh empties
# it first. --server-down gives an address where no server listens: the client shows the retry
# dialog and gives up at the frame limit.
main_job() {
  local run="$BUILD_DIR/run" fresh=0 server_down=0 args=()
  for a in "$@"; do
    case "$a" in
      --fresh) fresh=1 ;;
      --server-down) server_down=1 ;;
      *) args+=("$a") ;;
    esac
  done
  mkdir -p "$run"
  if [ $fresh -eq 1 ]; then rm -rf "$run/persistent"; fi
  local log="$run/content-server.log"
  "$BUILD_DIR/larkmoor-content-server" --quiet "$BUILD_DIR/content/server/AssetBundles" >"$log" 2>&1 &
  local server=$!
  local url=""
  for _ in $(seq 1 100); do
    url=$(head -n 1 "$log" 2>/dev/null || true)
    case "$url" in http://*) break ;; esac
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  case "$url" in
    http://*) ;;
    *) echo "dev.sh: the content server did not start: $(cat "$log")" >&2; kill "$server" 2>/dev/null; return 1 ;;
  esac
  if [ $server_down -eq 1 ]; then
    # The address of a server that is gone: every request to it is refused.
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    echo "dev.sh: the content server at $url is down for this run" >&2
    args=(--frames 300 "${args[@]}")
  fi
  sed "s#http://127.0.0.1:0#${url%/}#g" "$ROOT/app/desktop-sdk.json" >"$run/desktop-sdk.json"
  local status=0
  run_larkmoor "$run" "${args[@]}" || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  return $status
}

# The one place that starts the client for the main job.
run_larkmoor() {
  local run="$1"
  shift
  "$BUILD_DIR/larkmoor" --packaged "$BUILD_DIR/content/packaged" \
    --persistent "$run/persistent" --sdk "$run/desktop-sdk.json" --allow-loopback-http "$@"
}

# The benchmarks, from a release build of their own (-O3 -DNDEBUG): every suite writes its JSON
# results, and bench/bench_table.py prints one table of hot path, anchor, ratio and target.
bench() {
  local dir=${BENCH_BUILD_DIR:-$ROOT/build-bench}
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  local suites=()
  for f in "$ROOT"/bench/bench_*.cpp; do suites+=("$(basename "$f" .cpp)"); done
  cmake --build "$dir" -j "$(nproc)" --target "${suites[@]}"
  local out="$dir/bench-results"
  rm -rf "$out"
  mkdir -p "$out"
  local status=0
  for b in "${suites[@]}"; do
    "$dir/bench/$b" --benchmark_out="$out/$b.json" --benchmark_out_format=json "$@" || status=1
  done
  echo
  python3 "$ROOT/bench/bench_table.py" "$out"/*.json || status=1
  return $status
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  setup) setup ;;
  build) build ;;
  test)  setup; build; run_tests "$@" ;;
  run)   setup; build; main_job "$@" ;;
  bench) setup; bench "$@" ;;
  *) echo "usage: $0 setup|build|test|run|bench" >&2; exit 2 ;;
esac
