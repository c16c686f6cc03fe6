/*
 * Builds the whole --help text in Russian or English as one string. CommandLineHelp picks the
 * language once, wraps it in a Say and passes that to one function per section, each appending to
 * the same stream in reading order. Prose is written here as pairs of literals, while column
 * captions, page names, modes and size names come from the bill sheet and the page catalogue, so
 * those lists follow the program without edits here. Later sections lean on earlier ones, so their
 * order matters.
 */
#include "app/command_help.h"

#include <sstream>

#include "bill_of_materials/sheet.h"
#include "form_logic/page_catalogue.h"

namespace {

// Each text is written beside its translation, so that the two helps keep one shape.
struct Say {
  HelpLanguage language;
  // The Russian text comes first at every call. Both parameters are plain const char*, so swapped
  // arguments compile and show up only in the printed help. Any language other than Russian gets
  // the English text.
  const char* operator()(const char* russian, const char* english) const {
    return language == HelpLanguage::Russian ? russian : english;
  }
};

// The usage lines are kept by hand: an option added to a command has to be added to both literals.
// Adjacent string pieces join into one argument, so the single comma between the Russian and the
// English block is what separates the languages.
void Synopsis(std::ostream& text, Say say) {
  text << say("Запуск:\n", "Usage:\n")
       << say("  metal-calculator                  открыть окно\n"
              "  metal-calculator --bom СПИСОК.csv [--out ИТОГ.xlsx|ИТОГ.csv]\n"
              "                   [--vat ПРОЦЕНТ] [--vat-included|--vat-on-top]\n"
              "  metal-calculator --cut ДЕТАЛИ.csv --stock 6000 [--stock 12000[:ЧИСЛО]]\n"
              "                   [--kerf ММ] [--trim ММ] [--min-offcut ММ] [--time-limit С]\n"
              "                   [--out ПЛАН.json|ПЛАН.csv|ПЛАН.xlsx|ПЛАН.pdf]\n"
              "  metal-calculator --cut-sheets ДЕТАЛИ.csv --sheet 1500x3000[:ЧИСЛО] [--sheet ...]\n"
              "                   [--kerf ММ] [--trim ММ] [--stages 2|3] [--rotate yes|no]\n"
              "                   [--time-limit С]\n"
              "                   [--out ПЛАН.json|ПЛАН.csv|ПЛАН.xlsx|ПЛАН.pdf|ПЛАН.dxf]\n",
              "  metal-calculator                  start the window\n"
              "  metal-calculator --bom ITEMS.csv [--out RESULT.xlsx|RESULT.csv]\n"
              "                   [--vat PERCENT] [--vat-included|--vat-on-top]\n"
              "  metal-calculator --cut PIECES.csv --stock 6000 [--stock 12000[:LIMIT]]\n"
              "                   [--kerf MM] [--trim MM] [--min-offcut MM] [--time-limit S]\n"
              "                   [--out PLAN.json|PLAN.csv|PLAN.xlsx|PLAN.pdf]\n"
              "  metal-calculator --cut-sheets PARTS.csv --sheet 1500x3000[:LIMIT] [--sheet ...]\n"
              "                   [--kerf MM] [--trim MM] [--stages 2|3] [--rotate yes|no]\n"
              "                   [--time-limit S]\n"
              "                   [--out PLAN.json|PLAN.csv|PLAN.xlsx|PLAN.pdf|PLAN.dxf]\n")
       << "  metal-calculator --help | -h\n\n";
}

// Joins fixed prose with two generated lists: the columns, whose captions come from
// SheetColumnCaptions, and the pages with their modes and sizes, taken from Catalogue. Captions
// stay as the program has them in both languages, because a user has to match them against the
// headers and cells of the CSV file; only the explanations are translated.
void BillHelp(std::ostream& text, Say say) {
  const auto& captions = SheetColumnCaptions();
  // Prints one column as two spaces, its caption, two spaces and the explanation. The index has to
  // be one of the kColumn constants, the same ones that pick a cell in a SheetRow, as UnreadRows
  // does with kColumnError; nothing here checks its range. The lambda holds references to the
  // locals, so it must not outlive this call.
  auto column = [&](int index, const char* russian, const char* english) {
    text << "  " << captions[static_cast<std::size_t>(index)] << "  " << say(russian, english)
         << "\n";
  };
  // The exit codes promised here are those RunBill returns. With three rows of which one fails, it
  // writes all three, sets failed and returns 1; a file that cannot be read or written returns
  // kUsageError, which is 2; a file without content skips the reader and still ends with 0. The
  // precedence of the VAT options comes from RunBill too: it reads the file's terms first and then
  // replaces just what was given, so --vat 10 alone changes the rate and keeps the file's choice
  // on whether prices include it.
  text << say(
      "\nСписок позиций (--bom)\n\n"
      "--bom читает список позиций в формате CSV программы, считает каждую строку так же, как\n"
      "окно, и записывает посчитанный список с итогами: в файл --out, книгой Excel (.xlsx) или\n"
      "CSV (.csv) по расширению (в любом регистре), а без --out — в CSV на стандартный вывод.\n"
      "Строка с ошибкой сохраняет свой номер и текст ошибки, остальные строки всё равно\n"
      "считаются. Строки с ошибкой перечисляются на стандартном выводе ошибок: посчитанные —\n"
      "по номеру (№), непрочитанные — по строке входного файла (заголовок — строка 1).\n"
      "\n"
      "Ставка НДС и то, включён ли он в цены, читаются из файла, как его пишет программа\n"
      "(заголовок столбца цены и строка НДС под итогами), как и строки поставщика и\n"
      "покупателя; без них цены включают НДС 20 %. --vat, --vat-included и --vat-on-top\n"
      "важнее файла.\n"
      "\n"
      "Коды выхода:\n"
      "  0  посчитаны все строки (также для файла без строк или с одним заголовком)\n"
      "  1  хотя бы одна строка с ошибкой или итог переполнился; результат всё равно записан\n"
      "  2  ошибка в командной строке, входной файл не найден или не читается, результат\n"
      "     не записать\n"
      "\n"
      "Формат CSV: UTF-8 (метка порядка байтов пишется и принимается) или Windows-1251 (как\n"
      "сохраняет русский Excel), ';' между ячейками, десятичная запятая (\"0,735\"), строка\n"
      "списка на строке файла. Текст, начинающийся с = + - @, пишется после апострофа. В\n"
      "первой строке — заголовки столбцов; столбцы находятся по заголовку, в любом порядке.\n"
      "Строки итогов и пустые строки при чтении пропускаются.\n"
      "\n"
      "Входные столбцы (первые четыре обязательны):\n",
      "\nBill of materials (--bom)\n\n"
      "--bom reads a list of items in the program's CSV format, computes every row as the\n"
      "window would, and writes the computed list with its totals: to the --out file, as\n"
      "an Excel workbook (.xlsx) or CSV (.csv) by its extension (any letter case), or\n"
      "without --out as CSV to standard output. A row that fails keeps its number and its\n"
      "error in the output; the other rows are still computed. Failed rows are listed on\n"
      "standard error: computed rows by their number (№), rows that could not be read by\n"
      "their line in the input file (the header is line 1).\n"
      "\n"
      "The VAT rate and whether the prices hold it are read from the file as the program\n"
      "writes it (the price column's caption and the VAT line under the totals), as are\n"
      "the supplier and customer lines; without them the prices hold VAT at 20 %.\n"
      "--vat, --vat-included and --vat-on-top take precedence over the file.\n"
      "\n"
      "Exit codes:\n"
      "  0  every row computed (also for a file with no rows, or only the header)\n"
      "  1  at least one row failed, or a total overflowed; the output is still written\n"
      "  2  usage error, missing or unreadable input file, or output not writable\n"
      "\n"
      "CSV format: UTF-8 (a byte order mark is written and accepted) or Windows-1251 (as\n"
      "Russian Excel saves it), ';' between cells, decimal comma (\"0,735\"), one row per\n"
      "line. Text cells starting with = + - @ are written after an apostrophe. The first\n"
      "line holds the column headers; columns are found by header, in any order. The\n"
      "total lines and blank lines are skipped on input.\n"
      "\n"
      "Input columns (the first four are required):\n");
  // The heading just printed says that the first four columns are required, so page, profile,
  // sizes and count must stay the first four calls. A new optional column belongs after them, or
  // the sentence becomes false.
  column(kColumnPage, "страница (вкладка): заголовок или ключ, см. ниже",
         "page (tab) caption or key, see below");
  column(kColumnProfile, "материал, номер профиля или марка, как в списке страницы",
         "material, bar number or grade, as in the page's list");
  // Only the first line gets its indent from the lambda. Further lines of an explanation carry
  // their own six spaces inside the literal, and nothing rewraps them. The backslash is doubled in
  // the source so that the user sees a single one.
  column(kColumnSizes,
         "размеры режима по заголовку и единице (\"Длина 1 м; Внутренний диаметр 13 мм;\n"
         "      Внешний диаметр 17 мм\") или по имени (\"l=1, d1=13, d2=17\") через ';' или ',';\n"
         "      значения — как на странице; \\ перед знаком берёт его буквально",
         "the mode's sizes by caption and unit (\"Длина 1 м; Внутренний диаметр 13 мм;\n"
         "      Внешний диаметр 17 мм\") or by name (\"l=1, d1=13, d2=17\"), separated by ';' or\n"
         "      ','; values as typed on the page; a \\ before a character takes it literally");
  column(kColumnCount, "число штук, как на странице", "piece count, as typed");
  column(kColumnFamily, "семейство двутавров; на других страницах пусто",
         "I-beam family; empty on other pages");
  column(kColumnMode, "заголовок режима (переключателя); для первого режима пусто",
         "mode caption (radio item); empty for the first mode");
  // The two alternative captions are spelled out in the literal, not taken from the caption table,
  // so a change of those captions has to be repeated here in both languages.
  column(kColumnPrice,
         "цена за тонну в рублях, например \"85000\" или \"1 234,56\" (или \"1234.56\");\n"
         "      может быть пустой\n"
         "      (читается и под заголовками \"Цена за тонну с НДС, руб\", \"... без НДС, руб\")",
         "price per tonne in roubles, e.g. \"85000\" or \"1 234,56\" (or \"1234.56\");\n"
         "      may be empty\n"
         "      (also read under the captions \"Цена за тонну с НДС, руб\", \"... без НДС, руб\")");
  // From here on the columns are results. The split between the two lists exists only in the order
  // of these calls, so a column that changes from input to computed has to be moved across this
  // heading.
  text << say("Вычисляемые столбцы (пишутся при выводе, при чтении пропускаются):\n",
              "Computed columns (written on output, ignored on input):\n");
  // RunBill names a failed row on standard error by its position counted from one: the row at
  // index 0 is reported as № 1.
  column(kColumnNumber, "номер строки", "row number");
  column(kColumnName, "наименование, например \"Труба 17×2, Сталь Ст 3\"",
         "trade name, e.g. \"Труба 17×2, Сталь Ст 3\"");
  column(kColumnLength, "длина штуки, \"L = 2,5 м\" (погонные страницы)",
         "length of a piece, \"L = 2,5 м\" (linear pages)");
  column(kColumnVolume, "объём, см3", "volume, cm3");
  column(kColumnMass, "масса, кг", "mass, kg");
  column(kColumnMassPerMetre, "масса метра, кг (погонные страницы)",
         "mass of one metre, kg (linear pages)");
  column(kColumnMetresPerTonne, "метров в тонне (погонные страницы)",
         "metres in a tonne (linear pages)");
  column(kColumnCost, "стоимость, руб (когда задана цена)", "cost, roubles (when a price is set)");
  // This cell also carries the reader's message for a line that could not be read. UnreadRows
  // makes a row for each such line with this cell alone filled, and those rows follow the computed
  // ones.
  column(kColumnError, "почему у строки нет результата; пусто, когда всё в порядке",
         "why the row has no result; empty when fine");
  // The quoted labels are the words found in the written file, so the English text keeps them in
  // Russian. They are literals and have to be changed by hand along with the sheet's own labels.
  // The 20 % in them is an example of a rate: --vat accepts whole numbers from 0 to
  // kMaxVatPercent.
  text << say(
      "После строк — пустая строка и итоги: \"Итого, кг\" и \"Итого, т\" под массой; под\n"
      "стоимостью \"Итого, руб\", НДС (\"в т. ч. НДС 20 %, руб\", когда цены его включают,\n"
      "\"НДС 20 %, руб\", когда он начисляется сверху) и \"Всего к оплате, руб\"; \"Строк без\n"
      "цены\" и \"Итого строк с ошибкой\" (с непрочитанными строками), когда такие строки есть;\n"
      "\"Поставщик\" и \"Покупатель\", когда они заданы.\n"
      "\n"
      "Страницы (заголовок / ключ), их режимы и имена размеров каждого режима:\n",
      "After the rows come a blank line and the totals: \"Итого, кг\" and \"Итого, т\"\n"
      "under the mass; under the cost \"Итого, руб\", the VAT (\"в т. ч. НДС 20 %, руб\"\n"
      "when the prices hold it, \"НДС 20 %, руб\" when it is added) and \"Всего к оплате,\n"
      "руб\"; \"Строк без цены\" and \"Итого строк с ошибкой\" (unreadable lines included)\n"
      "when there are such rows; \"Поставщик\" and \"Покупатель\" when given.\n"
      "\n"
      "Pages (caption / key), their modes and the size names of each mode:\n");
  // Walks the catalogue in its own order, so a page or mode added there appears in the help by
  // itself. The key is printed beside the caption because the page column accepts either of them.
  for (const PageInfo& page : Catalogue()) {
    text << "  " << page.caption << " / " << page.key << "\n";
    for (const ModeInfo& mode : page.modes) {
      // A mode may have no caption. The test replaces a null pointer with a readable note, since
      // streaming a null const char* is undefined behaviour.
      text << "    " << (mode.caption ? mode.caption : say("(один режим)", "(single mode)")) << ":";
      // These are the names for the short form of the sizes cell, such as "l=1, d1=13". A mode
      // without a caption whose sources are named l, d1 and d2 prints as "(single mode): l d1 d2".
      for (FieldId id : mode.sources) text << ' ' << FieldName(id);
      text << "\n";
    }
  }
  // This note follows the page list because it qualifies the profile column. The number after #
  // counts occurrences from one within a family's list, so "430058 #1" would be the same grade as
  // the plain name, and "#2" the next one with that name.
  text << say(
      "\n"
      "Марка, которая встречается в своём списке не раз (некоторые марки двутавров),\n"
      "называется по порядку: \"430058 #2\" — второе \"430058\" списка своего семейства; имя\n"
      "без номера — первое. Программа пишет такие строки так же.\n",
      "\n"
      "A grade that its list holds more than once (some I-beam grades) is named by its\n"
      "occurrence: \"430058 #2\" is the second \"430058\" of its family's list; the name\n"
      "alone means the first. The program writes such rows the same way.\n");
}

// Has no generated parts, so the headers, the number format and the path of the format description
// are all kept in step by hand. Its exit codes differ from those of --bom: there is no code 1
// here, because bad input is refused as a whole instead of being reported row by row beside a
// result.
void CutHelp(std::ostream& text, Say say) {
  text << say(
      "\nПлан раскроя (--cut)\n\n"
      "--cut читает детали и находит, сколько заготовок купить и как их раскроить: с\n"
      "наименьшей общей длиной заготовок, затем с наименьшим их числом, затем с наименьшим\n"
      "числом разных схем (настроек пилы). План говорит, доказано ли, что его длина\n"
      "наименьшая (она равна нижней границе линейной релаксации, округлённой вверх до\n"
      "суммы, которую дают заготовки данных длин, или это доказал точный поиск), и что\n"
      "заготовок в нём меньше всего. Каждый шаг ограничен объёмом работы, поэтому одна и\n"
      "та же задача даёт один и тот же план на любой машине; длины, количества и суммы за\n"
      "пределами точного счёта отвергаются.\n"
      "Длины — в миллиметрах, не больше одного знака после запятой (\"1450\", \"36,6\").\n"
      "ДЕТАЛИ.csv: UTF-8 (с меткой порядка байтов или без неё) или Windows-1251, ';' между\n"
      "ячейками, десятичная запятая. В первой строке — заголовки \"Длина, мм\" и\n"
      "\"Количество, шт\" (обязательные) и \"Метка\" (по желанию), в любом порядке.\n"
      "План в JSON описан в docs/cutting-plan-format.md.\n"
      "Коды выхода: 0 — план записан; 2 — неверные данные (сообщение на стандартном выводе\n"
      "ошибок), ошибка в командной строке или файл не прочитать или не записать.\n"
      "Недописанный файл не остаётся.\n",
      "\nCutting plan (--cut)\n\n"
      "--cut reads the pieces and finds how many stock bars to buy and how to cut them: the\n"
      "least total stock length, then the fewest bars, then the fewest distinct patterns\n"
      "(saw set-ups). The plan says whether its length is proven optimal (it meets the\n"
      "lower bound of the linear relaxation, rounded up to a total that bars of the stock\n"
      "lengths make, or the exact search proved it) and whether its bars are the fewest.\n"
      "Every step is bounded by an amount of work, so the same job gives the same plan on\n"
      "any machine; lengths, counts and totals past the exact range are refused.\n"
      "Lengths in millimetres with at most one decimal (\"1450\", \"36,6\").\n"
      "PIECES.csv: UTF-8 (with or without a byte order mark) or Windows-1251, ';' between\n"
      "cells, decimal comma. The first line holds the headers \"Длина, мм\" and\n"
      "\"Количество, шт\" (required) and \"Метка\" (optional), in any order.\n"
      "The JSON plan is described in docs/cutting-plan-format.md.\n"
      "Exit codes: 0 the plan was written; 2 bad input (message on standard error), a\n"
      "usage error, or a file that could not be read or written. No partial file is left.\n");
}

// Relies on CutHelp having been printed before it: the parts file, the exit codes and the handling
// of files are described as being like those of --cut. A change to these points in CutHelp
// therefore changes what this section promises as well.
void SheetHelp(std::ostream& text, Say say) {
  // By the rule in this text the order of the two numbers does not matter: 1500x3000 and 3000x1500
  // both mean a sheet 3000 long and 1500 wide, and 1500x3000:10 limits the plan to ten of them.
  text << say(
      "\nРаскрой листов (--cut-sheets)\n\n"
      "--cut-sheets читает прямоугольные детали и находит, какие листы купить и как их\n"
      "раскроить гильотинными резами в 2 или 3 стадии (--stages): полосы во всю длину или\n"
      "ширину листа, куски полос, куски кусков; лишнее у детали снимается ещё одним резом.\n"
      "План берёт наименьшую площадь листов, затем наименьшее их число, затем наименьшее\n"
      "число разных схем, и говорит, доказано ли, что лучше нельзя. --sheet 1500x3000\n"
      "задаёт размер листа (большее число — длина), \":10\" — сколько таких листов есть;\n"
      "--kerf — ширина реза, --trim — обрезка кромки с каждого края листа, --rotate no\n"
      "запрещает поворачивать детали.\n"
      "ДЕТАЛИ.csv — как для --cut, со столбцами \"Длина, мм\", \"Ширина, мм\" и\n"
      "\"Количество, шт\" (обязательные), \"Метка\" и \"Поворот\" (\"да\" или \"нет\", пусто —\n"
      "да; по желанию). План пишется в JSON (docs/sheet-plan-format.md), CSV, Excel, карты\n"
      "раскроя PDF или чертёж DXF (миллиметры; слои листа, деталей, резов с номерами,\n"
      "подписей и \"× N\"), без --out — текстом.\n"
      "Коды выхода и запись файлов — как у --cut: деталь, которая не помещается ни на один\n"
      "лист, названа в сообщении.\n",
      "\nSheet cutting (--cut-sheets)\n\n"
      "--cut-sheets reads rectangular parts and finds which sheets to buy and how to cut\n"
      "them by guillotine cuts in 2 or 3 stages (--stages): strips the sheet's whole length\n"
      "or width, pieces of strips, pieces of those; what is left on a part comes off by one\n"
      "more cut. The plan takes the least sheet area, then the fewest sheets, then the\n"
      "fewest distinct patterns, and says whether it is proven the best. --sheet 1500x3000\n"
      "gives a sheet size (the larger number is the length), \":10\" the sheets of it in\n"
      "stock; --kerf is the cut width, --trim the edge trim off each of the sheet's edges,\n"
      "--rotate no keeps every part as it is given.\n"
      "PARTS.csv as for --cut, with the columns \"Длина, мм\", \"Ширина, мм\" and\n"
      "\"Количество, шт\" (required), \"Метка\" and \"Поворот\" (\"да\" or \"нет\", empty\n"
      "meaning да; optional). The plan is written as JSON (docs/sheet-plan-format.md), CSV,\n"
      "Excel, PDF cutting cards or a DXF drawing (millimetres; layers for the sheets, the\n"
      "parts, the numbered cuts, the labels and \"× N\"), or without --out as text.\n"
      "Exit codes and files as for --cut; a part that fits no sheet is named.\n");
}

// Kept apart from the three commands because each of them takes --out, so the rule is stated once.
// Exit code 2 agrees with RunBill, which returns kUsageError when its write fails.
void OutputFilesHelp(std::ostream& text, Say say) {
  text << say(
      "\nФайлы --out\n\n"
      "Файл --out заменяется целиком или не меняется вовсе. Символическая ссылка ведёт к\n"
      "своему файлу, который и заменяется (ссылка остаётся); права заменённого файла\n"
      "сохраняются. Файл только для чтения не заменяется: код выхода 2.\n",
      "\nFiles of --out\n\n"
      "The --out file is replaced whole or not at all. A symbolic link leads to its file,\n"
      "which is replaced (the link stays); a replaced file keeps its permissions. A read-only\n"
      "file is not replaced: exit code 2.\n");
}

}  // namespace

// Returns the finished text instead of printing it, which leaves the choice of stream and the
// check for a failed write to the caller; RunBill flushes its output and returns 2 if that fails.
std::string CommandLineHelp(HelpLanguage language) {
  const Say say{language};
  std::ostringstream text;
  // Each section after the options opens with its own line break, which makes the blank line
  // before its title. Synopsis ends with an empty line instead, because the options text comes
  // straight after it.
  Synopsis(text, say);
  // OptionsHelp takes the language itself, not the Say, so it must be given the same value for the
  // help to stay in one language.
  text << OptionsHelp(language);
  BillHelp(text, say);
  CutHelp(text, say);
  SheetHelp(text, say);
  OutputFilesHelp(text, say);
  return text.str();
}
