#!/usr/bin/env bash
# The --cut command as a user runs it: exit codes, a full disk on standard output, files
# replaced whole and no partial file left on failure.
set -u
program=$1
fixtures=$2
# shellcheck source=SCRIPTDIR/plan_command_checks.sh
source "$(dirname "$0")/plan_command_checks.sh"
pieces=$fixtures/pieces_cp1251.csv
job=(--cut "$pieces" --stock 6000)

# An option nobody knows, with no display to open a window on: said in Russian, exit 2.
refused "unknown option, no display" "неизвестный параметр «--frobnicate»" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --frobnicate
# The same amid the cut's own options, and a value missing at the end of the line.
refused "unknown option amid others" "неизвестный параметр «--frobnicate»" \
  "$program" --cut "$pieces" --frobnicate --stock 6000
# An argument that is no option, alone (the window takes no file) or beside a command's own:
# named in Russian, exit 2, no window tried.
while IFS='|' read -r description stray args; do
  # shellcheck disable=SC2086  # the arguments are words
  refused "$description" "неизвестный параметр «$stray»" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $args
done <<CASES
a lone file name|pieces.csv|pieces.csv
a lone dash|-|-
a file name after Qt's own option|pieces.csv|-style Fusion pieces.csv
a stray argument to --bom|extra|--bom $pieces extra
CASES
check_stray_argument "${job[@]}"
refused "value missing" "после --stock нужно значение" "$program" --cut "$pieces" --stock

check "readable plan" 0 "$program" "${job[@]}" --kerf 3
grep -q "План раскроя" "$scratch/out" || fail "no Russian plan"
check_full_standard_output "${job[@]}"

check_plans_written "json csv xlsx XLSX pdf" "${job[@]}" --stock 12000:2
# The cutting cards, drawn without a display: the pieces' file, the stock and a drawn pattern.
pdftotext -layout "$scratch/plan.pdf" "$scratch/plan.txt" || fail ".pdf is not readable"
for expected in "Карта раскроя" "Детали из файла" "Заготовка 6000 мм" "Детали, мм: "; do
  grep -q "$expected" "$scratch/plan.txt" || fail "no \"$expected\" in the cards"
done

# Cards written outside a desktop session: nothing but the plan, no English note of Qt's.
check "cards outside a desktop session" 0 env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY \
  "$program" "${job[@]}" --out "$scratch/quiet.pdf"
[[ -s "$scratch/quiet.pdf" && ! -s "$scratch/err" ]] ||
  fail "cards outside a session said: $(cat "$scratch/err")"

# The same plan gives the same cards every run, but for the moment they were made (Qt's
# hashes, seeded at random per process, once ordered their fonts one way or another).
for run in 1 2 3 4 5 6 7 8; do
  "$program" "${job[@]}" --out "$scratch/again.pdf" 2>/dev/null || fail "cards run $run failed"
  grep -av CreationDate "$scratch/again.pdf" | md5sum
done >"$scratch/sums"
[[ $(sort -u "$scratch/sums" | wc -l) -eq 1 ]] || fail "the same plan gave different cards"

# A failing run leaves the previous plan as it was, and no temporary file beside it.
cp "$scratch/plan.json" "$scratch/before.json"
check "limits too small" 2 "$program" --cut "$pieces" --stock 6000:1 --out "$scratch/plan.json"
cmp -s "$scratch/plan.json" "$scratch/before.json" || fail "plan changed"
check_no_temporary_left
check_outputs_through_a_link "${job[@]}"
check_nearly_full_disk "json csv xlsx pdf" "${job[@]}"
# Lengths and counts whose totals leave the exact range: refused, not overflowed.
printf 'Длина, мм;Количество, шт\n1000000000;1000000000000\n' >"$scratch/huge.csv"
refused "totals beyond the range" "100 км" "$program" --cut "$scratch/huge.csv" --stock 1000000000
refused "bad decimals" "Строка 3" "$program" --cut "$fixtures/pieces_bad_decimals.csv" --stock 6000

exit $((failures > 0))
