#!/usr/bin/env bash
# The workbook --bom writes, recomputed by LibreOffice with every cached value taken out and one
# price changed, as a buyer would change it: the costs, the sum, the VAT and the sum to pay
# come out as the program computes them for that price. Skipped (77) without LibreOffice.
set -u
program=$1
command -v soffice >/dev/null || { echo "LibreOffice not installed: skipped"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cells='Страница;Материал или профиль;Размеры;Количество, шт;Цена за тонну без НДС, руб'
printf '%s\n%s\n%s\n%s\n' "$cells" \
  'Труба;Сталь Ст 3;l=1,45, d1=10, d2=20;37;85000' \
  'Швеллер;10П;lshvel=6;3;92500,50' \
  'Пруток;Сталь Ст 3;ls=2, ds=20;5;' >"$scratch/bill.csv"
# The same list with the tube's price as the buyer will change it in the workbook.
sed 's/;85000$/;91234,56/' "$scratch/bill.csv" >"$scratch/changed.csv"

"$program" --bom "$scratch/bill.csv" --vat 10 --out "$scratch/bill.xlsx" || exit 1
"$program" --bom "$scratch/changed.csv" --vat 10 --out "$scratch/expected.csv" || exit 1

python3 - "$scratch/bill.xlsx" "$scratch/edited.xlsx" <<'PY' || exit 1
import re, sys, zipfile
source, target = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as zout:
    for item in zin.infolist():
        data = zin.read(item.filename)
        if item.filename == 'xl/worksheets/sheet1.xml':
            text = data.decode()
            formulas = len(re.findall(r'<f>', text))
            # No cached result left: every formula must be computed by the spreadsheet.
            text = re.sub(r'(<f>[^<]*</f>)<v>[^<]*</v>', r'\1', text)
            price, n = re.subn(r'(<c r="N2"[^>]*><v>)85000(</v>)', r'\g<1>91234.56\2', text)
            if n != 1 or formulas < 7:
                sys.exit('price cell N2 or the formulas not found (%d formulas)' % formulas)
            data = price.encode()
        zout.writestr(item, data)
PY

# A profile of its own that recomputes workbooks from Excel on loading.
mkdir -p "$scratch/profile/user"
cat >"$scratch/profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
XCU
timeout 170 soffice -env:UserInstallation=file://"$scratch/profile" --headless \
  --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false' \
  --outdir "$scratch/out" "$scratch/edited.xlsx" >/dev/null 2>&1 || { echo "FAIL: LibreOffice did not convert"; exit 1; }

python3 - "$scratch/out/edited.csv" "$scratch/expected.csv" <<'PY'
import sys
def rows(path, strip_bom):
    text = open(path, encoding='utf-8-sig').read()
    return [line.split(';') for line in text.splitlines()]
def number(text):
    return round(float(text.replace('\u00a0', '').replace(' ', '').replace(',', '.')), 2)
got, want = rows(sys.argv[1], True), rows(sys.argv[2], True)
cost = 14
def by_label(table):
    return {r[0]: r for r in table if r and r[0]}
g, w = by_label(got), by_label(want)
failures = 0
for label in ['1', '2', 'Итого, руб', 'НДС 10 %, руб', 'Всего к оплате, руб']:
    a, b = g.get(label), w.get(label)
    if a is None or b is None:
        print('FAIL: no line', label); failures += 1; continue
    if number(a[cost]) != number(b[cost].strip('"')):
        print('FAIL:', label, 'recomputed', a[cost], 'program', b[cost]); failures += 1
sys.exit(1 if failures else 0)
PY
