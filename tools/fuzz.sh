#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build/fuzz and runs each of them for SECONDS, all at once. Exits non-zero when any target found a
# crash, a hang, a leak or a sanitizer report, or did not build.
#
#   tools/fuzz.sh SECONDS [TARGET...]     targets: the names of fuzz/*_fuzz.cpp (prefs, replay, ...)
#
# The committed seeds (fuzz/corpus/<target>/) are read only; what the fuzzer learns goes to
# build/fuzz/corpus/<target>/, findings to build/fuzz/findings/<target>/, logs to build/fuzz/logs/.
# Replay a finding with: build/fuzz/fuzz_<target> <file>   (TINYZOO_FUZZ_LOG=1 shows its log lines)
# FUZZ_BUILD=DIR uses another build folder, to run a second set of targets beside a first.
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:?usage: tools/fuzz.sh SECONDS [TARGET...]}
shift
build=${FUZZ_BUILD:-$root/build/fuzz}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in fuzz/*_fuzz.cpp; do n=$(basename "$f" _fuzz.cpp); targets+=("$n"); done
fi

# clang 16 or later: clang 14 cannot capture structured bindings in lambdas, which the code does.
cxx=${FUZZ_CXX:-}
if [ -z "$cxx" ]; then
  for c in clang++-19 clang++-18 clang++-17 clang++-16; do command -v $c >/dev/null && { cxx=$c; break; }; done
fi
[ -n "$cxx" ] || { echo "fuzz.sh: clang++ 16 or later is missing (apt-get install -y clang-16 libclang-rt-16-dev)"; exit 1; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${cxx/++/}" -DCMAKE_CXX_COMPILER="$cxx" \
  -DTINYZOO_FUZZ=ON -DTINYZOO_TESTS=OFF -DTINYZOO_BENCH=OFF >"$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; echo "fuzz.sh: configure failed"; exit 1; }
build_targets=()
for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-8}" --target "${build_targets[@]}" >"$build/build.log" 2>&1 \
  || { tail -40 "$build/build.log"; echo "fuzz.sh: build failed"; exit 1; }

# Seconds one input may take while fuzzing, and when run alone. A busy machine can stall a process
# for many seconds (13 s were seen at a load of 90 on 15 cores), so the fuzzing limit is generous and
# a timeout is only a fault when its input is slow again when run alone afterwards.
timeout=${FUZZ_TIMEOUT:-60}
alone_timeout=${FUZZ_ALONE_TIMEOUT:-10}
mkdir -p "$build/logs"
# The targets write their files in a scratch folder per process; on tmpfs a file replace costs no
# disk flush, so the write paths run many more inputs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
pids=()
for t in "${targets[@]}"; do
  # Findings are those of this run; the inputs of faults already fixed are committed as seeds.
  rm -rf "$build/findings/$t"
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "fuzz/corpus/$t"
  # Sanitizer reports end the run; leaks are checked by libFuzzer after each input.
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    "$build/corpus/$t" "fuzz/corpus/$t" >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
printf '%-16s %-8s %12s %9s %8s %8s %8s\n' target result runs "runs/s" cover corpus seconds
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  wait "${pids[$i]}"
  rc=$?
  log="$build/logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cover=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corpus=$(find "$build/corpus/$t" -type f | wc -l)
  result=ok
  note=
  if [ $rc -ne 0 ]; then
    result=FAULT
    findings=("$build/findings/$t"/*)
    # (slow-unit-* files are libFuzzer's notes of slow inputs, not findings.)
    if [ -e "${findings[0]}" ] && ! ls "$build/findings/$t" | grep -v '^slow-unit-' | grep -qv '^timeout-'; then
      # Only timeouts: run each input alone; quick now means the machine was busy, not the loader.
      slow=0
      for f in "${findings[@]}"; do
        case "$f" in *.rerun.log | */slow-unit-*) continue ;; esac
        "$build/fuzz_$t" -timeout="$alone_timeout" "$f" >"$f.rerun.log" 2>&1 || slow=1
      done
      if [ $slow -eq 0 ]; then
        result=ok
        note="    (a timeout under load: its input runs within ${alone_timeout} s alone; see $build/findings/$t/)"
        rc=0
      fi
    fi
    [ "$result" = FAULT ] && status=1
  fi
  # libFuzzer says "Done N runs in S second(s)" only when it ran its whole time.
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  printf '%-16s %-8s %12s %9s %8s %8s %8s\n' "$t" "$result" "${runs:-?}" "${rate:-?}" "${cover:-?}" "$corpus" \
    "${took:-stopped}"
  [ -n "$note" ] && echo "$note"
  if [ $rc -ne 0 ]; then
    grep -m1 -E 'ERROR: |fuzz check failed|runtime error|deadly signal|timeout|out-of-memory' "$log" | sed 's/^/    /'
    ls "$build/findings/$t/" | sed 's/^/    finding: /'
  fi
done
exit $status
