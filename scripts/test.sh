#!/usr/bin/env bash
# Sets up, builds with the sanitizers and warnings as errors, and runs every test.
# With --quick: the unit and flow tiers only, and no fuzzing (the inner loop).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *)
    echo "usage: $0 [--quick]" >&2
    exit 2
    ;;
esac
scripts/setup.sh
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMORVANE_TESTS=ON -DMORVANE_SANITIZE=ON \
  -DMORVANE_WERROR=ON -DMORVANE_TOOLS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen

pushd "$build" >/dev/null
if [ "$quick" -eq 1 ]; then
  ctest --output-on-failure -j"$(nproc)" --timeout 600 -L '^(unit|flow)$'
  exit 0
fi
ctest --output-on-failure -j"$(nproc)" --timeout 600
popd >/dev/null

# The Debian package, built in Release as scripts/package.sh does, and its
# checks (in CI as root also installed with apt, started and removed).
scripts/package.sh
tests/package/check_package.sh build/package/morvane_*.deb

# Fuzzing: the whole tree built with clang and libFuzzer; the receiver target
# runs for a minute and the whole-program arrivals target for a short run
# after it, each on a copy of its committed corpus. Any crash, broken
# invariant, leak or sanitizer report fails the script.
fuzz_build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$fuzz_build" -DMORVANE_FUZZ=ON -DMORVANE_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$fuzz_build" --target fuzz_receiver fuzz_arrivals -j"$(nproc)"
unset ASAN_OPTIONS
fuzz() {
  local name=$1 seconds=$2
  local corpus="$fuzz_build/corpus/$name"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$name"/* "$corpus/"
  (
    cd "$fuzz_build"
    LSAN_OPTIONS="suppressions=$PWD/../../fuzz/lsan.supp:print_suppressions=0" \
      ./fuzz/fuzz_"$name" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
      corpus/"$name"
  )
}
fuzz receiver 60
fuzz arrivals 20
