# Shared by tools/test-sanitized and tools/fuzz: builds the fuzz projects
# listed in tools/fuzz-targets with clang and sets the sanitizer options.
# Expects $root (the checkout) and $build (the sanitized build tree).

fuzz_env() {
  export QT_QPA_PLATFORM=offscreen
  # Qt seeds its hashes at random per process; a fixed seed keeps every run
  # of the same input on the same paths.
  export QT_HASH_SEED=0
  local supp="$build/lsan.supp"
  mkdir -p "$build"
  cat > "$supp" <<'SUPP'
leak:libfontconfig
leak:libQt6Core
leak:libQt6Gui
leak:libQt6Widgets
leak:libglib
leak:libdbus
SUPP
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

# fuzz_targets: prints "project target seeds runs" for every listed target.
fuzz_targets() {
  grep -v '^[[:space:]]*#' "$root/tools/fuzz-targets" | awk 'NF >= 4 { print $1, $2, $3, $4 }'
}

# fuzz_build <project>: configures and builds it into $build/fuzz/<project
# with slashes turned into dashes>, and makes its seeds; prints that folder.
fuzz_build() {
  local project=$1 out="$build/fuzz/${1//\//-}"
  CC=clang CXX=clang++ cmake -S "$root/$project" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$out" -j "$(nproc)" >/dev/null
  echo "$out"
}

# fuzz_seeds <out> <seed maker>: (re)writes $out/seeds.
fuzz_seeds() {
  local out=$1 maker=$2
  rm -rf "$out/seeds"
  mkdir -p "$out/seeds"
  [ "$maker" = "-" ] || "$out/$maker" "$out/seeds"
}

# fuzz_scratch: sets $scratch_base, the folder of the targets' scratch files:
# in memory where there is a tmpfs (the writers sync every file they save), its
# path depending only on the build tree, so every run sees the same names; and
# removes what is left there when the script ends.
fuzz_scratch() {
  scratch_base="$build/fuzz"
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch_base="/dev/shm/orvalis-fuzz-$(id -u)-$(printf '%s' "$build" | md5sum | cut -c1-8)"
  fi
  trap 'rm -rf "$scratch_base"/scratch-*; rmdir "$scratch_base" 2>/dev/null || true' EXIT
}
