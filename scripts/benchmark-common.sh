# shellcheck shell=bash
# Sourced by the benchmark scripts (bash): the build they share, where its messages go, and
# the quiet surroundings of a run. Not a script of its own.
#
#   bench_build TARGET...   sets up missing packages, configures build-bench/ (Release, with
#                           the benchmarks) and builds the targets; the compiler's output goes
#                           to build-bench/logs/build.log, shown only when the build fails
#   bench_scratch           a scratch folder in $scratch, removed at exit, with a private
#                           XDG_RUNTIME_DIR in it and Qt's offscreen platform; Qt's own messages
#                           go to build-bench/logs/qt-messages-SCRIPT.log
#                           (bench/qt_message_log.cpp)
#   bench_show_log FILE     the end of a log, for a run that failed
#   bench_sets KIND VAR     the published sets of KIND (cutting, cutting2d) in $sets: where
#                           VAR says, else in the shared folder beside the checkout; $sets is
#                           empty, with a note, when they are not there

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The probes print their figures with printf after Qt has set the user's locale, and sort -g
# and awk read them: one locale for all, whatever the user's.
export LC_ALL=C.UTF-8
build="$top/build-bench"
logs="$build/logs"

bench_show_log() {
  [[ -s "$1" ]] || return 0
  echo "--- the end of $1:" >&2
  tail -n 40 "$1" >&2
}

bench_build() {
  "$top/scripts/setup"
  mkdir -p "$logs"
  local log="$logs/build.log"
  if ! { cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMETALCALC_BENCHMARKS=ON &&
         cmake --build "$build" -j "${JOBS:-2}" --target "$@"; } >"$log" 2>&1; then
    echo "Building $* failed." >&2
    bench_show_log "$log"
    exit 1
  fi
}

bench_scratch() {
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  export XDG_RUNTIME_DIR="$scratch/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export QT_QPA_PLATFORM=offscreen
  mkdir -p "$logs"
  METALCALC_QT_LOG="$logs/qt-messages-$(basename "$0").log"
  export METALCALC_QT_LOG
  : >"$METALCALC_QT_LOG"
}

bench_sets() {
  local kind=$1 variable=$2
  sets=${!variable:-$top/../shared/benchmarks/$kind}
  if [[ ! -d $sets ]]; then
    echo "Note: no published sets in $sets (set $variable to their folder)." >&2
    sets=""
  fi
}
