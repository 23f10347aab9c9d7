#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer (clang).
#
#   bash tools/fuzz.sh --list            the target names, one a line
#   bash tools/fuzz.sh TARGET SECONDS    runs one target; exit status 1 on a finding
#
# MIVO_FUZZ_SEED=N fixes libFuzzer's seed (to repeat a run); unset, each run draws one.
# The test command does not fuzz: it replays the seed corpus and the kept findings.
#
# The seed corpus of a target is fuzz/corpus/TARGET; new inputs found during a
# run stay in build-fuzz/corpus/TARGET. A finding (crash, hang, broken
# property) is written to build-fuzz/findings/TARGET/; copy it into
# fuzz/regressions/TARGET/ once mended, where every build replays it as a test.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGETS=(template number settings dialect backup)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${TARGETS[@]}"
  exit 0
fi
if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "Aufruf: bash tools/fuzz.sh --list | ZIEL SEKUNDEN" >&2
  exit 2
fi
target="$1"
seconds="$2"
if ! printf '%s\n' "${TARGETS[@]}" | grep -qx "$target"; then
  echo "Unbekanntes Ziel \"$target\" (bash tools/fuzz.sh --list)" >&2
  exit 2
fi

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends clang libclang-rt-dev
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIVO_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "fuzz_$target"

corpus="build-fuzz/corpus/$target"
findings="build-fuzz/findings/$target"
mkdir -p "$corpus" "$findings"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
"build-fuzz/fuzz/fuzz_$target" "$corpus" "fuzz/corpus/$target" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -artifact_prefix="$findings/" -print_final_stats=1 ${MIVO_FUZZ_SEED:+-seed="$MIVO_FUZZ_SEED"}
