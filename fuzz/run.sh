#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer; Debian packages clang and libclang-rt-dev) in
# build-fuzz/ (ignored by git, as every build*/ folder) and runs each for the given
# number of seconds (default 60), starting from its corpus in the
# repository. New inputs go to build-fuzz/corpus/<target>, inputs that fail
# to build-fuzz/crashes/<target>/. Usage: fuzz/run.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(rtf prini uzivini installation cp1250 numbers picture sqlfunctions
  reporttemplate reportexpression docx docxmerge dbf textimport)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPR_BUILD_FUZZ=ON -DPR_BUILD_TESTS=OFF -DPR_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j "${FUZZ_JOBS:-3}" --target "${TARGETS[@]/#/fuzz_}"

status=0
for t in "${TARGETS[@]}"; do
  seeds=fuzz/corpus/$t
  [ "$t" = rtf ] && seeds=tests/data/rtf/corpus
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/crashes/$t"
  echo "== $t (${SECONDS_EACH}s)"
  # Qt keeps caches for the life of the process: leaks are not looked for.
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    "build-fuzz/fuzz/fuzz_$t" "build-fuzz/corpus/$t" "$seeds" -max_total_time="$SECONDS_EACH" -timeout=10 \
    -rss_limit_mb=4096 -artifact_prefix="build-fuzz/crashes/$t/" -print_final_stats=1 2>"build-fuzz/$t.log" \
    || { status=1; echo "   failed: see build-fuzz/$t.log and build-fuzz/crashes/$t/"; }
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "build-fuzz/$t.log" | sed 's/^/   /' || true
done
exit $status
