#!/usr/bin/env bash
# Developer entry point: setup | build | test [--no-sanitize] | run | bench | fuzz [target] [seconds]
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
# The sanitizer build lives beside the ordinary one; it needs neither benchmarks nor -O2.
SANITIZE_BUILD_DIR=${SANITIZE_BUILD_DIR:-$BUILD_DIR-sanitize}

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libluajit-5.1-dev luajit rapidjson-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev zlib1g-dev libzip-dev
  libsqlite3-dev libstb-dev libfreetype-dev fonts-liberation2
  libpugixml-dev libpcre2-dev libglm-dev libutf8proc-dev
)

# setup [package...]: installs what is missing of the given packages (all of PACKAGES by default).
setup() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -gt 0 ] || wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "dev.sh: installing ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# JOBS caps parallel compiles and test processes (for a machine shared by several builds).
JOBS="${JOBS:-$(nproc)}"

build() {
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BUILD_DIR" -j "$JOBS"
}

build_sanitize() {
  if [ ! -f "$SANITIZE_BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$SANITIZE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DLK_SANITIZE=ON -DLK_BENCHMARKS=OFF >/dev/null
  fi
  # A sanitized compile of a large test file takes well over a gigabyte: at most one job per
  # two gigabytes of memory, so a smaller machine is not driven out of memory.
  local mem_gb jobs
  mem_gb=$(awk '/^MemTotal:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || echo 0)
  jobs=$JOBS
  if [ "$mem_gb" -gt 0 ] && [ $((mem_gb / 2)) -lt "$jobs" ]; then jobs=$((mem_gb / 2 > 0 ? mem_gb / 2 : 1)); fi
  cmake --build "$SANITIZE_BUILD_DIR" -j "$jobs"
}

run_tests() {
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$JOBS" "$@")
}

run_sanitize_tests() {
  (cd "$SANITIZE_BUILD_DIR" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1 \
    LSAN_OPTIONS="suppressions=$ROOT/tests/sanitize/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$ROOT/tests/sanitize/ubsan.supp" \
    ctest --output-on-failure -j "$JOBS" "$@")
}

# The fuzz build: clang's libFuzzer, needed by `fuzz` only.
FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR:-$BUILD_DIR-fuzz}
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# fuzz [target] [seconds]: builds the fuzz targets and runs one (or each in turn) for a while,
# 60 seconds by default. New inputs go to the working corpus in the fuzz build folder; an input
# that breaks a target is written there as crash-*, to be kept under fuzz/corpus/<target>/.
fuzz() {
  local target="" seconds=60
  if [ $# -gt 0 ] && ! [[ "$1" =~ ^[0-9]+$ ]]; then target=$1; shift; fi
  if [ $# -gt 0 ]; then seconds=$1; shift; fi
  setup "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
  if [ ! -f "$FUZZ_BUILD_DIR/build.ninja" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$FUZZ_BUILD_DIR" -G Ninja \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLK_FUZZ=ON -DLK_BENCHMARKS=OFF >/dev/null
  fi
  local targets=()
  if [ -n "$target" ]; then
    [ -d "$ROOT/fuzz/corpus/$target" ] || { echo "dev.sh: no fuzz target $target" >&2; return 2; }
    targets=("$target")
  else
    for d in "$ROOT"/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
  fi
  cmake --build "$FUZZ_BUILD_DIR" -j "$JOBS" --target "${targets[@]/#/fuzz_}"
  for t in "${targets[@]}"; do
    local work="$FUZZ_BUILD_DIR/corpus/$t" out="$FUZZ_BUILD_DIR/artifacts/$t"
    mkdir -p "$work" "$out"
    echo "dev.sh: fuzzing $t for ${seconds}s" >&2
    ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$ROOT/tests/sanitize/ubsan.supp" \
      "$FUZZ_BUILD_DIR/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=20 \
      -print_final_stats=1 -artifact_prefix="$out/" "$work" "$ROOT/fuzz/corpus/$t" "$@"
  done
}

# test [--no-sanitize] [ctest options]: the ordinary build's tests, then the sanitizer build's.
test_all() {
  local sanitize=1
  if [ "${1:-}" = "--no-sanitize" ]; then sanitize=0; shift; fi
  build
  run_tests "$@"
  [ $sanitize -eq 1 ] || return 0
  build_sanitize
  run_sanitize_tests "$@"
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
  # The game server and the SDK's HTTP stand-in of the sample tour, beside the content server.
  local glog="$run/game-server.log"
  "$BUILD_DIR/larkmoor-game-server" >"$glog" 2>&1 &
  local game=$!
  local tcp="" sdk="" key=""
  for _ in $(seq 1 100); do
    # The key is the last of the three lines.
    key=$(sed -n 's/^public-key //p' "$glog" 2>/dev/null || true)
    [ -n "$key" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
  done
  tcp=$(sed -n 's/^tcp //p' "$glog" 2>/dev/null || true)
  sdk=$(sed -n 's/^sdk-http //p' "$glog" 2>/dev/null || true)
  if [ -z "$key" ] || [ -z "$tcp" ] || [ -z "$sdk" ]; then
    echo "dev.sh: the game server did not start: $(cat "$glog")" >&2
    kill "$server" "$game" 2>/dev/null
    return 1
  fi
  printf '%s\n' "$key" >"$run/game-server-key.txt"
  sed -e "s#http://127.0.0.1:0#${url%/}#g" -e "s#http://localhost:0/sdk#${sdk}#g" \
      -e "s#\(port[\\\"]*:\)0}#\1${tcp##*:}}#g" "$ROOT/app/desktop-sdk.json" >"$run/desktop-sdk.json"
  local status=0
  run_larkmoor "$run" --game-server-key "$run/game-server-key.txt" --input "$ROOT/app/sample-tour.input" \
    --screenshot "$run/screenshot.png" "${args[@]}" || status=$?
  kill "$server" "$game" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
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
  cmake --build "$dir" -j "$JOBS" --target "${suites[@]}"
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
  test)  setup; test_all "$@" ;;
  run)   setup; build; main_job "$@" ;;
  fuzz)  fuzz "$@" ;;
  bench) setup; bench "$@" ;;
  *) echo "usage: $0 setup|build|test [--no-sanitize]|run|bench|fuzz [target] [seconds]" >&2; exit 2 ;;
esac
