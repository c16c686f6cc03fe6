#!/usr/bin/env bash
# The --cut command as a user runs it: exit codes, a full disk on standard output, files
# replaced whole and no partial file left on failure.
set -u
program=$1
fixtures=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
check() {  # description, expected exit code, command...
  local description=$1 expected=$2
  shift 2
  "$@" >"$scratch/out" 2>"$scratch/err"
  local code=$?
  if [[ $code -ne $expected ]]; then
    echo "FAIL: $description: exit $code, expected $expected"; cat "$scratch/err"
    failures=$((failures + 1))
  fi
}
pieces=$fixtures/pieces_cp1251.csv

# An option nobody knows, with no display to open a window on: said in Russian, exit 2.
check "unknown option, no display" 2 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$program" --frobnicate
grep -q "неизвестный параметр «--frobnicate»" "$scratch/err" ||
  { echo "FAIL: unknown option: $(cat "$scratch/err")"; failures=$((failures + 1)); }
# The same amid the cut's own options, and a value missing at the end of the line.
check "unknown option amid others" 2 "$program" --cut "$pieces" --frobnicate --stock 6000
grep -q "неизвестный параметр «--frobnicate»" "$scratch/err" ||
  { echo "FAIL: unknown option amid others: $(cat "$scratch/err")"; failures=$((failures + 1)); }
# An argument that is no option, alone (the window takes no file) or beside a command's own:
# named in Russian, exit 2, no window tried.
printf 'Длина, мм;Ширина, мм;Количество, шт\n600;400;1\n' >"$scratch/parts.csv"
while IFS='|' read -r description stray args; do
  # shellcheck disable=SC2086  # the arguments are words
  check "$description" 2 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $args
  grep -qF "неизвестный параметр «$stray»" "$scratch/err" ||
    { echo "FAIL: $description: $(cat "$scratch/err")"; failures=$((failures + 1)); }
done <<CASES
a lone file name|pieces.csv|pieces.csv
a lone dash|-|-
a file name after Qt's own option|pieces.csv|-style Fusion pieces.csv
a stray argument to --cut|extra|--cut $pieces --stock 6000 extra
a stray argument to --bom|extra|--bom $pieces extra
a stray argument to --cut-sheets|extra|--cut-sheets $scratch/parts.csv --sheet 1500x3000 extra
CASES
check "value missing" 2 "$program" --cut "$pieces" --stock
grep -q "после --stock нужно значение" "$scratch/err" ||
  { echo "FAIL: value missing: $(cat "$scratch/err")"; failures=$((failures + 1)); }

check "readable plan" 0 "$program" --cut "$pieces" --stock 6000 --kerf 3
grep -q "План раскроя" "$scratch/out" || { echo "FAIL: no Russian plan"; failures=$((failures + 1)); }
check "full disk on standard output" 2 sh -c "'$program' --cut '$pieces' --stock 6000 >/dev/full"

for kind in json csv xlsx XLSX pdf; do
  check "plan as .$kind" 0 "$program" --cut "$pieces" --stock 6000 --stock 12000:2 \
    --out "$scratch/plan.$kind"
  [[ -s "$scratch/plan.$kind" ]] || { echo "FAIL: no .$kind file"; failures=$((failures + 1)); }
done
file "$scratch/plan.xlsx" | grep -q "Excel" || { echo "FAIL: .xlsx is not a workbook"; failures=$((failures + 1)); }
# The cutting cards, drawn without a display: the pieces' file, the stock and a drawn pattern.
pdftotext -layout "$scratch/plan.pdf" "$scratch/plan.txt" || { echo "FAIL: .pdf is not readable"; failures=$((failures + 1)); }
for expected in "Карта раскроя" "Детали из файла" "Заготовка 6000 мм" "Детали, мм: "; do
  grep -q "$expected" "$scratch/plan.txt" || { echo "FAIL: no \"$expected\" in the cards"; failures=$((failures + 1)); }
done

# Cards written outside a desktop session: nothing but the plan, no English note of Qt's.
check "cards outside a desktop session" 0 env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY \
  "$program" --cut "$pieces" --stock 6000 --out "$scratch/quiet.pdf"
[[ -s "$scratch/quiet.pdf" && ! -s "$scratch/err" ]] ||
  { echo "FAIL: cards outside a session said: $(cat "$scratch/err")"; failures=$((failures + 1)); }

# A failing run leaves the previous plan as it was, and no temporary file beside it.
cp "$scratch/plan.json" "$scratch/before.json"
check "limits too small" 2 "$program" --cut "$pieces" --stock 6000:1 --out "$scratch/plan.json"
cmp -s "$scratch/plan.json" "$scratch/before.json" || { echo "FAIL: plan changed"; failures=$((failures + 1)); }
if ls -A "$scratch" | grep -q '^\.metal-calculator'; then
  echo "FAIL: temporary file left"; failures=$((failures + 1))
fi
# A link is written through to its file, which keeps its mode; a read-only file is refused.
mkdir "$scratch/real"
cp "$scratch/plan.csv" "$scratch/real/plan.csv"
chmod 600 "$scratch/real/plan.csv"
ln -s real/plan.csv "$scratch/link.csv"
check "through a link" 0 "$program" --cut "$pieces" --stock 6000 --kerf 5 --out "$scratch/link.csv"
[[ -L "$scratch/link.csv" ]] || { echo "FAIL: the link was replaced"; failures=$((failures + 1)); }
cmp -s "$scratch/real/plan.csv" "$scratch/plan.csv" &&
  { echo "FAIL: the link's file was not written"; failures=$((failures + 1)); }
[[ $(stat -c %a "$scratch/real/plan.csv") == 600 ]] ||
  { echo "FAIL: mode not kept: $(stat -c %a "$scratch/real/plan.csv")"; failures=$((failures + 1)); }
[[ $(ls -A "$scratch/real") == plan.csv ]] || { echo "FAIL: left in the link's folder: $(ls -A "$scratch/real")"; failures=$((failures + 1)); }
chmod 444 "$scratch/real/plan.csv"
cp "$scratch/real/plan.csv" "$scratch/read-only-before.csv"
check "read-only through a link" 2 "$program" --cut "$pieces" --stock 6000 --out "$scratch/link.csv"
grep -q "«$scratch/link.csv»: файл только для чтения" "$scratch/err" ||
  { echo "FAIL: read-only: $(cat "$scratch/err")"; failures=$((failures + 1)); }
cmp -s "$scratch/real/plan.csv" "$scratch/read-only-before.csv" ||
  { echo "FAIL: the read-only file changed"; failures=$((failures + 1)); }
[[ $(stat -c %a "$scratch/real/plan.csv") == 444 ]] || { echo "FAIL: read-only mode changed"; failures=$((failures + 1)); }
# A nearly full disk (the file size limit stands in for it): exit 2, the old file byte for byte,
# whatever the kind of file.
for kind in json csv xlsx pdf; do
  cp "$scratch/plan.$kind" "$scratch/kept.$kind"
  half=$(( $(stat -c %s "$scratch/plan.$kind") / 2 ))
  check "nearly full disk, .$kind" 2 bash -c \
    "trap '' XFSZ; exec prlimit --fsize=$half '$program' --cut '$pieces' --stock 6000 --kerf 4 --out '$scratch/plan.$kind'"
  cmp -s "$scratch/plan.$kind" "$scratch/kept.$kind" || { echo "FAIL: .$kind changed on a full disk"; failures=$((failures + 1)); }
  grep -q "Не удалось записать" "$scratch/err" || { echo "FAIL: .$kind: no reason given"; cat "$scratch/err"; failures=$((failures + 1)); }
done
# Lengths and counts whose totals leave the exact range: refused, not overflowed.
printf 'Длина, мм;Количество, шт\n1000000000;1000000000000\n' >"$scratch/huge.csv"
check "totals beyond the range" 2 "$program" --cut "$scratch/huge.csv" --stock 1000000000
grep -q "100 км" "$scratch/err" || { echo "FAIL: huge job: no reason given"; cat "$scratch/err"; failures=$((failures + 1)); }
check "bad decimals" 2 "$program" --cut "$fixtures/pieces_bad_decimals.csv" --stock 6000
grep -q "Строка 3" "$scratch/err" || { echo "FAIL: line not named"; failures=$((failures + 1)); }

exit $((failures > 0))
