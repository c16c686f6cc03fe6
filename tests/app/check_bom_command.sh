#!/bin/sh
# Runs the real program in its command-line mode, with no display: a list with one bad row
# must still be written, with totals, and exit with 1.
set -u
program=$1
fixtures=$2
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=none-such  # fails loudly should the command mode start Qt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$program" --bom "$fixtures/items.csv" --out "$work/out.csv" 2>"$work/err"
code=$?
[ "$code" -eq 1 ] || fail "exit code $code, expected 1: $(cat "$work/err")"
grep -q '^Итого, кг;' "$work/out.csv" || fail "no totals line in the output"
grep -q '^Итого строк с ошибкой;;;;;;;;1;' "$work/out.csv" || fail "no error count of 1"
grep -q '^2;Круг 20, Сталь Ст 3;L = 2 м;Пруток;' "$work/out.csv" || fail "row 2 missing"
grep -q 'Нет такого материала: Унобтаний' "$work/out.csv" || fail "bad row lost its error"
grep -q '№ 4' "$work/err" || fail "stderr does not name row 4: $(cat "$work/err")"

"$program" --bom "$fixtures/items.csv" >"$work/stdout.csv" 2>/dev/null
[ $? -eq 1 ] || fail "standard output mode: wrong exit code"
cmp -s "$work/stdout.csv" "$work/out.csv" || fail "standard output differs from the --out file"

# The help speaks the locale's language; both list the options as Qt's parser writes them.
show_help() { env -u LC_ALL -u LC_MESSAGES LANG="$1" "$program" --help >"$work/help" 2>&1 ||
  fail "--help under LANG=$1: exit code $?"; }
show_help C
for text in 'Exit codes' '^Options:$' '^  -h, --help  ' '^  --stock <LEN\[:LIMIT\]>  '; do
  grep -q -- "$text" "$work/help" || fail "--help under LANG=C lacks \"$text\""
done
grep -q 'Коды выхода' "$work/help" && fail "--help under LANG=C is Russian"
show_help ru_RU.UTF-8
for text in 'Коды выхода' '^Параметры:$' '^  -h, --help  ' '^  --stock <ДЛИНА\[:ЧИСЛО\]>  '; do
  grep -q -- "$text" "$work/help" || fail "--help under LANG=ru_RU.UTF-8 lacks \"$text\""
done
grep -q 'Exit codes' "$work/help" && fail "--help under LANG=ru_RU.UTF-8 is English"
LC_ALL=C LANG=ru_RU.UTF-8 "$program" --help | grep -q 'Exit codes' || fail "LC_ALL=C does not win"
# Help asked for after the bill's own option is the help, not an error.
LC_ALL=C "$program" --bom "$work/missing.csv" --help >"$work/help" 2>&1 ||
  fail "--bom FILE --help: exit code $?"
grep -q 'Exit codes' "$work/help" || fail "--bom FILE --help printed no help"

"$program" --bom "$work/missing.csv" 2>/dev/null
[ $? -eq 2 ] || fail "missing input: exit code not 2"
# --out belongs to the bill: without --bom it is a usage error, and no window opens.
"$program" --out "$work/x.csv" 2>"$work/usage"
[ $? -eq 2 ] || fail "--out without --bom: exit code not 2"
grep -q -- '--bom' "$work/usage" || fail "--out without --bom: no word on --bom"
[ ! -e "$work/x.csv" ] || fail "--out without --bom wrote a file"

# Russian Excel's CSV, in Windows-1251.
"$program" --bom "$fixtures/russian-excel-1251.csv" >/dev/null 2>"$work/err"
[ $? -eq 0 ] || fail "Windows-1251 list: $(cat "$work/err")"
# A read-only workbook is kept: exit 2, said in Russian; a link leads to its file, made anew.
for kind in xlsx csv; do
  printf 'kept' >"$work/kept.$kind"
  chmod 444 "$work/kept.$kind"
  "$program" --bom "$fixtures/russian-excel-1251.csv" --out "$work/kept.$kind" 2>"$work/err"
  [ $? -eq 2 ] || fail "read-only .$kind: exit code not 2"
  grep -q "файл только для чтения" "$work/err" || fail "read-only .$kind: $(cat "$work/err")"
  [ "$(cat "$work/kept.$kind")" = kept ] || fail "read-only .$kind was replaced"
  ln -s "made.$kind" "$work/link.$kind"
  "$program" --bom "$fixtures/russian-excel-1251.csv" --out "$work/link.$kind" 2>"$work/err" ||
    fail "a link to no file yet, .$kind: $(cat "$work/err")"
  [ -L "$work/link.$kind" ] && [ -s "$work/made.$kind" ] || fail "the link's .$kind not made"
done
echo "bom command line: ok"
