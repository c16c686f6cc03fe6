#!/usr/bin/env bash
# The --cut-sheets command as a user runs it: every output written and readable, bad input
# said in Russian with exit 2, and an existing file left as it was whenever a run fails.
set -u
program=$1
# shellcheck source=SCRIPTDIR/plan_command_checks.sh
source "$(dirname "$0")/plan_command_checks.sh"

# The parts as Russian Excel saves them: Windows-1251, CRLF.
printf 'Длина, мм;Ширина, мм;Количество, шт;Метка;Поворот\r\n600;400;5;Косынка;\r\n1250,5;80,5;4;;нет\r\n1000;1600;2;Щит;да\r\n' |
  iconv -f UTF-8 -t CP1251 >"$scratch/parts.csv"
parts=$scratch/parts.csv
job=(--cut-sheets "$parts" --sheet 1500x3000)

check "readable plan" 0 "$program" "${job[@]}" --kerf 3
grep -q "План раскроя листов" "$scratch/out" || fail "no Russian plan"
grep -q "«Косынка»" "$scratch/out" || fail "the label read from Windows-1251 is lost"
check_full_standard_output "${job[@]}"
check_stray_argument "${job[@]}"

check_plans_written "json csv xlsx pdf dxf DXF" --cut-sheets "$parts" --sheet 1500х3000:3 --kerf 3 --trim 10
grep -q '^  "sheets_used": [1-9]' "$scratch/plan.json" && grep -q '"x_mm": ' "$scratch/plan.json" ||
  fail ".json is not the plan"
pdftotext -layout "$scratch/plan.pdf" "$scratch/plan.txt" || fail ".pdf is not readable"
grep -q "Детали из файла" "$scratch/plan.txt" || fail "the cards do not name the parts' file"
# The drawing opens in a CAD library where one is installed (Debian's python3-ezdxf): its
# layers, the parts drawn, and "× N" read back through the drawing's code page.
if /usr/bin/python3 -c 'import ezdxf' 2>/dev/null; then
  /usr/bin/python3 - "$scratch/plan.dxf" <<'PYTHON' || fail ".dxf does not load as a drawing"
import sys
import ezdxf
from ezdxf import recover
doc = ezdxf.readfile(sys.argv[1])
assert doc.audit().has_errors is False
layers = {layer.dxf.name for layer in doc.layers}
assert {"SHEET", "PARTS", "CUTS", "CUT_NUMBERS", "LABELS", "COUNTS"} <= layers, layers
space = doc.modelspace()
assert len(space.query('POLYLINE[layer=="PARTS"]')) >= 3
assert len(space.query('LINE[layer=="CUTS"]')) >= 1
decoded, _ = recover.readfile(sys.argv[1])
texts = [text.dxf.text for text in decoded.modelspace().query("TEXT")]
assert any(text.startswith("× ") for text in texts), texts
assert "Косынка" in texts and "1250,5 × 80,5" in texts, texts
PYTHON
else
  echo "python3-ezdxf not installed: the drawing checked by the unit tests only"
fi

# Bad input: exit 2, the reason in Russian, and the plan written before left byte for byte.
for kind in json dxf; do
  cp "$scratch/plan.$kind" "$scratch/before.$kind"
done
printf 'Длина, мм;Ширина, мм;Количество, шт\n100;0;1\n' >"$scratch/zero.csv"
printf 'Длина, мм;Ширина, мм;Количество, шт\n4000;100;1\n' >"$scratch/long.csv"
while IFS='|' read -r description message args; do
  for kind in json dxf; do
    # shellcheck disable=SC2086  # the arguments are words
    check "$description (.$kind)" 2 "$program" $args --out "$scratch/plan.$kind"
    said "$description" "$message"
    cmp -s "$scratch/plan.$kind" "$scratch/before.$kind" || fail "$description: .$kind changed"
  done
done <<CASES
part larger than every sheet|Деталь 4000 × 100 (строка 1) не помещается ни на один лист (1500 × 3000)|--cut-sheets $scratch/long.csv --sheet 1500x3000
zero width|Строка 2, столбец «Ширина, мм»: ширина «0» должна быть больше нуля|--cut-sheets $scratch/zero.csv --sheet 1500x3000
not a sheet size|--sheet «1500»: нужны ширина и длина листа|--cut-sheets $parts --sheet 1500
turning forbidden|«Щит» не помещается ни на один лист|--cut-sheets $parts --sheet 1500x3000 --rotate no
five stages|--stages «5»: нужно 2 или 3|--cut-sheets $parts --sheet 1500x3000 --stages 5
a kerf as wide as the sheet|Ширина реза 5000 мм не оставляет места деталям|--cut-sheets $parts --sheet 1500x3000 --kerf 5000
turning forbidden in capitals|«Щит» не помещается ни на один лист|--cut-sheets $parts --sheet 1500x3000 --rotate NO
unknown option|неизвестный параметр «--stock»|--cut-sheets $parts --sheet 1500x3000 --stock 6000
CASES
check_no_temporary_left
check_outputs_through_a_link "${job[@]}"
check_nearly_full_disk "json csv xlsx dxf" "${job[@]}"

exit $((failures > 0))
