#!/usr/bin/env bash
# ThreadSanitizer run of the code that crosses threads: the remote configuration's fetch and its
# completion handed to the main thread (core/cloud, services/), the dependency check, analytics, the
# house-ad network's threads and the checker that hands its closed flag to the main thread.
# Builds the tsan preset (build/tsan), runs those tests REPEAT times (default 20) so that more
# interleavings are seen, then the program itself headless, whose start-up uses the real local
# services on their worker threads (with the shipped and with a broken remote file).
# Exits non-zero on a race report, a failing test or a failing run.
#
#   tools/tsan.sh [REPEAT] [GTEST_FILTER]
set -u
cd "$(dirname "$0")/.."
repeat=${1:-20}
# The ad network's loading and closing threads and its callback (House, TimedWorker, HouseAds,
# StartUpWithAds), and the main-thread checker that takes the closed flag over (in Ads).
filter=${2:-'Cloud.*:WallClock.*:StartUp.*:LocalRemote.*:HandOver.*:LocalServiceClient.*:JsonLinesAnalytics.*:ConfigValue.*:RemoteGamesTable.*:Ads.*:House.*:HouseAds.*:TimedWorker.*:StartUpWithAds.*:*Checker*.*'}

cmake --preset tsan >build-tsan.configure.log 2>&1 || { cat build-tsan.configure.log; exit 1; }
rm -f build-tsan.configure.log
cmake --build --preset tsan -j "${TSAN_BUILD_JOBS:-8}" --target tinyzoo_tests tinyzoo >/dev/null 2>build/tsan-build.err \
  || { cmake --build --preset tsan -j 1 --target tinyzoo_tests tinyzoo 2>&1 | grep -m20 -E 'error|FAILED'; exit 1; }
rm -f build/tsan-build.err

# halt_on_error: the first race fails the run; second_deadlock_stack helps read lock reports.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:history_size=4}
out=build/tsan/tsan-run.log
build/tsan/tinyzoo_tests --gtest_filter="$filter" --gtest_repeat="$repeat" --gtest_brief=1 >"$out" 2>&1
status=$?
races=$(grep -c 'WARNING: ThreadSanitizer' "$out")
tests=$(build/tsan/tinyzoo_tests --gtest_filter="$filter" --gtest_list_tests | grep -c '^  ')
if [ $status -ne 0 ] || [ "$races" -ne 0 ]; then
  grep -m1 -A30 'WARNING: ThreadSanitizer' "$out" || tail -30 "$out"
  echo "tsan: FAILED ($races reports, test status $status; log in $out)"
  exit 1
fi

runs=0
data=build/tsan/tsan-data
rm -rf "$data"
mkdir -p "$data"
printf '{"games": "{\\"puzzle\\": 5", "timeBetweenAds": [1]}' >"$data/broken_remote.json"
for args in "" "--remote-config $data/broken_remote.json"; do
  for i in 1 2 3; do
    # shellcheck disable=SC2086
    build/tsan/tinyzoo --headless --seconds 2 --data-dir "$data/run" $args >/dev/null 2>"$data/program.log"
    rc=$?
    if [ $rc -ne 0 ] || grep -q 'WARNING: ThreadSanitizer' "$data/program.log"; then
      grep -m1 -A30 'WARNING: ThreadSanitizer' "$data/program.log" || tail -5 "$data/program.log"
      echo "tsan: FAILED in the program run '$args' (status $rc)"
      exit 1
    fi
    runs=$((runs + 1))
  done
done
echo "tsan: $tests tests x $repeat runs and $runs headless program runs, no ThreadSanitizer report"
