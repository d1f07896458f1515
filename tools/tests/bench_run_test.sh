#!/usr/bin/env bash
# tools/bench-run over a bench folder like the build's: benchmarks beside CMake's
# subfolders and a file that is not executable. A full run exits 0 and runs every
# benchmark; one failing benchmark makes the run fail after the others ran.
set -uo pipefail
bench_run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$dir/CMakeFiles" "$dir/support" "$dir/zz_last_is_a_folder"
printf '#!/bin/sh\necho ran-a\n' > "$dir/bench_a"
printf '#!/bin/sh\necho ran-b\n' > "$dir/bench_b"
printf 'not a benchmark\n' > "$dir/cmake_install.cmake"
chmod +x "$dir/bench_a" "$dir/bench_b"

out=$("$bench_run" "$dir") || fail "a full run exits $?"
grep -q ran-a <<<"$out" || fail "bench_a did not run"
grep -q ran-b <<<"$out" || fail "bench_b did not run"

out=$("$bench_run" "$dir" bench_b) || fail "a named run exits $?"
grep -q ran-a <<<"$out" && fail "bench_a ran though not named"

printf '#!/bin/sh\necho ran-failing\nexit 3\n' > "$dir/bench_0_failing"
chmod +x "$dir/bench_0_failing"
out=$("$bench_run" "$dir") && fail "a failing benchmark left the run at 0"
grep -q ran-b <<<"$out" || fail "the run stopped at the failing benchmark"
echo "bench-run: all cases pass"
