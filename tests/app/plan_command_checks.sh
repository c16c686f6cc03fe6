# shellcheck shell=bash
# What check_cut_command.sh and check_sheet_command.sh check alike, sourced by each after it
# sets $program. Every check takes the planner's job (its file and stock options) as its
# last words; the plans are written into $scratch as plan.<kind>.
: "${program:?the sourcing script sets the program to run}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {  # description, expected exit code, command...
  local description=$1 expected=$2
  shift 2
  "$@" >"$scratch/out" 2>"$scratch/err"
  local code=$?
  [[ $code -eq $expected ]] || { fail "$description: exit $code, expected $expected"; cat "$scratch/err"; }
}
said() {  # description, text expected on standard error
  grep -qF -- "$2" "$scratch/err" || fail "$1: no «$2» in: $(cat "$scratch/err")"
}
refused() {  # description, text expected on standard error, command...
  local description=$1 message=$2
  shift 2
  check "$description" 2 "$@"
  said "$description" "$message"
}

# A plan that cannot be put out on standard output is an error.
check_full_standard_output() {  # job...
  # shellcheck disable=SC2016  # expanded by the inner shell
  check "full disk on standard output" 2 bash -c '"$0" "$@" >/dev/full' "$program" "$@"
}

# Every kind of plan written, and not empty.
check_plans_written() {  # "kinds", job...
  local kinds=$1 kind
  shift
  for kind in $kinds; do
    check "plan as .$kind" 0 "$program" "$@" --out "$scratch/plan.$kind"
    [[ -s "$scratch/plan.$kind" ]] || fail "no .$kind file"
  done
  file "$scratch/plan.xlsx" | grep -q "Excel" || fail ".xlsx is not a workbook"
}

# A stray argument after the command's own: named in Russian, exit 2, no window tried.
check_stray_argument() {  # job...
  refused "a stray argument to $1" "неизвестный параметр «extra»" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" extra
}

check_no_temporary_left() {
  if ls -A "$scratch" | grep -q '^\.metal-calculator'; then fail "temporary file left"; fi
}

# A link is written through to its file, which keeps its mode; a read-only file is refused
# and left as it was.
check_outputs_through_a_link() {  # job...
  mkdir "$scratch/real"
  printf 'an older plan\n' >"$scratch/real/plan.csv"
  chmod 600 "$scratch/real/plan.csv"
  ln -s real/plan.csv "$scratch/link.csv"
  check "through a link" 0 "$program" "$@" --out "$scratch/link.csv"
  [[ -L "$scratch/link.csv" ]] || fail "the link was replaced"
  if ! grep -q ';' "$scratch/real/plan.csv" || grep -q 'an older plan' "$scratch/real/plan.csv"; then
    fail "the link's file was not written: $(head -c 200 "$scratch/real/plan.csv")"
  fi
  [[ $(stat -c %a "$scratch/real/plan.csv") == 600 ]] ||
    fail "mode not kept: $(stat -c %a "$scratch/real/plan.csv")"
  [[ $(ls -A "$scratch/real") == plan.csv ]] || fail "left in the link's folder: $(ls -A "$scratch/real")"
  chmod 444 "$scratch/real/plan.csv"
  cp "$scratch/real/plan.csv" "$scratch/read-only-before.csv"
  refused "read-only through a link" "«$scratch/link.csv»: файл только для чтения" \
    "$program" "$@" --out "$scratch/link.csv"
  cmp -s "$scratch/real/plan.csv" "$scratch/read-only-before.csv" || fail "the read-only file changed"
  [[ $(stat -c %a "$scratch/real/plan.csv") == 444 ]] || fail "read-only mode changed"
}

# A nearly full disk (the file size limit stands in for it): exit 2, the reason, and the old
# file byte for byte, whatever the kind of file.
check_nearly_full_disk() {  # "kinds", job...
  local kinds=$1 kind half
  shift
  for kind in $kinds; do
    cp "$scratch/plan.$kind" "$scratch/kept.$kind"
    half=$(($(stat -c %s "$scratch/plan.$kind") / 2))
    # shellcheck disable=SC2016  # expanded by the inner shell
    check "nearly full disk, .$kind" 2 bash -c 'trap "" XFSZ; exec prlimit --fsize="$0" "$@"' \
      "$half" "$program" "$@" --kerf 4 --out "$scratch/plan.$kind"
    cmp -s "$scratch/plan.$kind" "$scratch/kept.$kind" || fail ".$kind changed on a full disk"
    said "nearly full disk, .$kind" "Не удалось записать"
  done
}
