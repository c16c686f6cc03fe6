/*
 * Parses the command line and prints the option list, both from the one table kOptions, so the
 * parser and the help use the same names and texts. ParseCommandLine gives Qt's parser only the
 * options a command names plus help, then examines what it found and words each failure in
 * Russian. Its checks run in a fixed order, the later ones relying on the earlier having passed.
 * Argument bytes enter Qt as Latin-1 and leave the same way, while the table's own texts are
 * UTF-8.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdlib>
#include <iterator>

namespace {

// A null whenMissing alone decides that an option is a switch, for QtOption, for the missing-value
// check and for SwitchWithValue; value is then not read.
struct OptionText {
  // Without dashes and in ASCII; it is also the key GivenOptions stores the values under.
  const char* name;
  const char* alias;        // a one-letter name, or null
  const char* whenMissing;  // said after "после --name" when the value is missing; null: a switch
  // Index 0 is Russian and 1 English, so both pairs must keep the order of the HelpLanguage
  // enumerators.
  const char* value[2];     // the value's name in the help, by HelpLanguage
  const char* about[2];
};

// Every option of both modes, in the order the help lists them.
const OptionText kOptions[] = {
    {"help",
     "h",
     nullptr,
     {},
     {"Показать эту справку и выйти.",
      "Show this help and exit (in Russian under a Russian locale)."}},
    {"bom",
     nullptr,
     "нужно имя файла",
     {"СПИСОК.csv", "ITEMS.csv"},
     {"Посчитать список позиций из файла CSV и записать его с итогами.",
      "Compute the list of items in the CSV file and write it with its totals."}},
    {"out",
     nullptr,
     "нужно имя файла",
     {"ФАЙЛ", "FILE"},
     {"Куда записать список --bom (.xlsx или .csv) или план --cut (.json, .csv, .xlsx или "
      "карты раскроя .pdf) либо --cut-sheets (то же или чертёж .dxf); вид файла — по "
      "расширению, в любом регистре. Без --out список выводится на стандартный вывод в CSV, "
      "а план — текстом.",
      "Where to write the list of --bom (.xlsx or .csv) or the plan of --cut (.json, .csv, "
      ".xlsx or PDF cutting cards, .pdf) or of --cut-sheets (the same or a .dxf drawing); "
      "the kind of file follows the extension, in any letter case. Without --out the list "
      "goes to standard output as CSV, the plan as readable text."}},
    {"vat",
     nullptr,
     "нужна ставка в процентах",
     {"ПРОЦЕНТ", "PERCENT"},
     {"Ставка НДС, целое число процентов от 0 до 99; важнее ставки из файла.",
      "The VAT rate, whole per cent from 0 to 99; takes precedence over the file."}},
    {"vat-included",
     nullptr,
     nullptr,
     {},
     {"Цены включают НДС; важнее указанного в файле.",
      "The prices hold VAT; takes precedence over the file."}},
    {"vat-on-top",
     nullptr,
     nullptr,
     {},
     {"НДС начисляется сверх цен; важнее указанного в файле.",
      "VAT is added to the prices; takes precedence over the file."}},
    {"cut",
     nullptr,
     "нужно значение",
     {"ДЕТАЛИ.csv", "PIECES.csv"},
     {"Составить план раскроя деталей из файла CSV.",
      "Find the cutting plan for the pieces in the CSV file."}},
    {"stock",
     nullptr,
     "нужно значение",
     {"ДЛИНА[:ЧИСЛО]", "LEN[:LIMIT]"},
     {"Длина заготовки в мм, через двоеточие — сколько таких заготовок есть; повторите для "
      "нескольких длин.",
      "A stock length in mm, optionally with the number of bars in stock; repeat for several "
      "lengths."}},
    {"kerf",
     nullptr,
     "нужно значение",
     {"ММ", "MM"},
     {"Ширина реза (по умолчанию 0); детали, которая кончается ровно в конце заготовки, рез "
      "не нужен.",
      "Saw cut width (default 0); a piece that ends exactly at the bar's end needs no cut."}},
    {"trim",
     nullptr,
     "нужно значение",
     {"ММ", "MM"},
     {"Торцовка: сколько отрезать от начала каждой заготовки, вместе с резом (по умолчанию "
      "0); для --cut-sheets — обрезка кромки с каждого из четырёх краёв листа.",
      "Cut off the start of every bar, its cut included (default 0); for --cut-sheets, the "
      "edge trim off each of the sheet's four edges."}},
    {"min-offcut",
     nullptr,
     "нужно значение",
     {"ММ", "MM"},
     {"Наименьший остаток, который стоит хранить (по умолчанию 0: любой).",
      "The least offcut worth keeping (default 0: any offcut)."}},
    {"time-limit",
     nullptr,
     "нужно значение",
     {"С", "S"},
     {"Предохранитель: поиск, который идёт дольше С секунд (от 0,1 до 1 000 000 000, по "
      "умолчанию 10), останавливается, и план говорит, что он прерван.",
      "A safety stop: a search still running after S seconds (from 0,1 to 1 000 000 000, "
      "default 10) ends, and the plan says it was cut short."}},
    {"cut-sheets",
     nullptr,
     "нужно значение",
     {"ДЕТАЛИ.csv", "PARTS.csv"},
     {"Составить план раскроя листов для деталей из файла CSV.",
      "Find the sheet cutting plan for the parts in the CSV file."}},
    {"sheet",
     nullptr,
     "нужно значение",
     {"ШxД[:ЧИСЛО]", "WxL[:LIMIT]"},
     {"Размер листа в мм, например 1500x3000 (× или русская х тоже подходят; большее число — "
      "длина), через двоеточие — сколько таких листов есть; повторите для нескольких размеров.",
      "A sheet size in mm, e.g. 1500x3000 (× or the Cyrillic х also do; the larger number is "
      "the length), optionally with the number of sheets in stock; repeat for several sizes."}},
    {"stages",
     nullptr,
     "нужно значение",
     {"2|3", "2|3"},
     {"Стадий гильотинной резки листа (по умолчанию 3): полосы, куски полос, куски кусков.",
      "Stages of guillotine cutting of a sheet (default 3): strips, pieces of strips, pieces "
      "of those."}},
    {"rotate",
     nullptr,
     "нужно значение",
     {"yes|no", "yes|no"},
     {"Можно ли поворачивать детали на листе: yes или no, да или нет, в любом регистре (по "
      "умолчанию yes); no запрещает всем, столбец «Поворот» — отдельным деталям.",
      "Whether parts may turn on the sheet: yes or no (or да, нет), in any letter case "
      "(default yes); no forbids it for all, the \"Поворот\" column for single parts."}},
};

// Looks up full names only, not aliases. The reference points into the static table, so
// ParseCommandLine may keep its address.
const OptionText& Find(const std::string& name) {
  for (const OptionText& option : kOptions) {
    if (name == option.name) return option;
  }
  std::abort();  // a command asked for an option the table lacks: a programming error
}

// Builds the parser's form of a table row. Qt decides by the value name whether an option takes a
// value, so a row with whenMissing needs a non-empty value text in both languages.
QCommandLineOption QtOption(const OptionText& option, HelpLanguage language) {
  const auto i = static_cast<std::size_t>(language);
  QStringList names = {QString::fromLatin1(option.name)};
  // Put first so that the help shows "-h, --help".
  if (option.alias) names.prepend(QString::fromLatin1(option.alias));
  const QString about = QString::fromUtf8(option.about[i]);
  if (!option.whenMissing) return QCommandLineOption(names, about);
  return QCommandLineOption(names, about, QString::fromUtf8(option.value[i]));
}

// Arguments pass through the parser a byte per character, so that a file name that is not
// UTF-8 comes back byte for byte; option names are ASCII either way.
QString FromBytes(const std::string& bytes) {
  // For example "я", the bytes D1 8F, becomes the two characters U+00D1 and U+008F, which ToBytes
  // turns back into D1 8F. Reading it as UTF-8 instead would replace invalid sequences and lose
  // the file's real name.
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Exact only for text that came in through FromBytes: Latin-1 has no place for characters above
// U+00FF.
std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

std::string Unknown(const std::string& arg) { return "неизвестный параметр «" + arg + "»"; }

// The argument as typed that held the unknown option name: "--name", "--name=value", or a
// group of one-letter options ("-hx").
std::string ArgumentNaming(const std::vector<std::string>& args, const std::string& name) {
  // Long forms are searched first, as a whole name or up to "=", so that "--foo" is not taken for
  // "--foobar".
  for (const std::string& arg : args) {
    if (arg == "--" + name || arg.rfind("--" + name + "=", 0) == 0) return arg;
  }
  for (const std::string& arg : args) {
    // The letters end at "=" if there is one: "-x=1" has it at 2, so substr(1, 1) gives "x".
    // Without it, npos - 1 is still huge and substr stops at the end, giving "hx" for "-hx". A
    // lone "-" and long options are passed over.
    if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-' &&
        arg.substr(1, arg.find('=') - 1).find(name) != std::string::npos) {
      return arg;
    }
  }
  // No argument matched, so the name is given back with the dashes its length suggests.
  return (name.size() == 1 ? "-" : "--") + name;
}

// The switch given a value ("--vat-included=1"), the one error left when no name is unknown
// and no value missing.
std::string SwitchWithValue(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    const std::size_t equals = arg.find('=');
    // Past this line "=" stands after the dashes, so the subtraction below cannot wrap around.
    if (arg.size() < 2 || arg[0] != '-' || equals == std::string::npos) continue;
    // In "--vat-included=1" the "=" is at 14 and there are two dashes, so the name is the 12
    // characters from position 2, "vat-included".
    const std::size_t dashes = arg[1] == '-' ? 2 : 1;
    const std::string name = arg.substr(dashes, equals - dashes);
    for (const OptionText& option : kOptions) {
      if (!option.whenMissing && (name == option.name || (option.alias && name == option.alias))) {
        return arg;
      }
    }
  }
  // Falls back to the first argument so that the message still quotes something; front() on an
  // empty list would be undefined.
  return args.empty() ? std::string() : args.front();
}

}  // namespace

// The first variable that is neither null nor empty decides alone: with LC_ALL "C" and LANG
// "ru_RU.UTF-8" the help is English.
HelpLanguage HelpLanguageOf(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value && *value) {
      return value[0] == 'r' && value[1] == 'u' ? HelpLanguage::Russian : HelpLanguage::English;
    }
  }
  return HelpLanguage::English;
}

HelpLanguage HelpLanguageFromEnvironment() {
  return HelpLanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Returns a reference, so an absent option needs a vector that outlives the call: the shared
// static one. A given switch also yields an empty vector; only Has tells the two apart.
const std::vector<std::string>& GivenOptions::Values(const std::string& name) const {
  static const std::vector<std::string> kNone;
  const auto found = given_.find(name);
  return found == given_.end() ? kNone : found->second;
}

Expected<GivenOptions> ParseCommandLine(const std::vector<std::string>& args,
                                        std::initializer_list<const char*> names) {
  // help is accepted by every command without being named. Pointers are enough, since the table
  // lives as long as the program.
  std::vector<const OptionText*> taken = {&Find("help")};
  for (const char* name : names) taken.push_back(&Find(name));
  QCommandLineParser parser;
  // The language affects only help texts, which this parser does not print.
  for (const OptionText* option : taken) parser.addOption(QtOption(*option, HelpLanguage::English));
  // Qt skips the first entry as the program name; without it the first real argument would be
  // lost.
  QStringList list = {QStringLiteral("metal-calculator")};
  for (const std::string& arg : args) list.append(FromBytes(arg));
  // Qt's own error texts are English: each case is told again in Russian from what it found.
  const bool parsed = parser.parse(list);

  const QStringList unknown = parser.unknownOptionNames();
  // Comes first because the parser cannot tell whether an unknown option takes a value, so what
  // follows it may be misread as a stray argument.
  if (!unknown.isEmpty()) return Fail(Unknown(ArgumentNaming(args, ToBytes(unknown.front()))));
  const QStringList found = parser.optionNames();
  // Compares how often an option was met with how many values it got: "--stock 6000 --stock" is
  // met twice with one value, so it fails. Qt records names as typed and only the full name is
  // counted, which relies on options with values having no alias.
  for (const OptionText* option : taken) {
    if (!option->whenMissing) continue;
    const QString name = QString::fromLatin1(option->name);
    // An empty value, as in "--out=", is caught by the same test, since QString() compares equal
    // to any empty string.
    const QStringList values = parser.values(name);
    // The last option on the line may have been left without its value.
    if (values.size() < found.count(name) || values.contains(QString())) {
      return Fail(std::string("после --") + option->name + " " + option->whenMissing);
    }
  }
  // Must stay below the checks above: unknown names and missing values make parse() fail too, and
  // SwitchWithValue would then blame the wrong argument.
  if (!parsed) return Fail(Unknown(SwitchWithValue(args)));
  if (!parser.positionalArguments().isEmpty()) {
    return Fail(Unknown(ToBytes(parser.positionalArguments().front())));
  }

  GivenOptions given;
  for (const OptionText* option : taken) {
    const QString name = QString::fromLatin1(option->name);
    if (!parser.isSet(name)) continue;
    // Indexing creates the entry even for a switch, which has no values to add; that entry is what
    // makes Has true.
    std::vector<std::string>& values = given.given_[option->name];
    for (const QString& value : parser.values(name)) values.push_back(ToBytes(value));
  }
  return given;
}

// Compares the raw text without parsing, so a command can be chosen before its options are known.
// The "=" form counts for long options only: "--bom=x.csv" matches "--bom", while "--bomb" and
// "-h=1" match nothing.
bool IsOneOf(const std::string& arg, std::initializer_list<const char*> options) {
  for (const std::string option : options) {
    if (arg == option) return true;
    if (option.rfind("--", 0) == 0 && arg.rfind(option + "=", 0) == 0) return true;
  }
  return false;
}

std::string OptionsHelp(HelpLanguage language) {
  QCommandLineParser parser;
  // Lists the whole table, whichever command asked.
  for (const OptionText& option : kOptions) parser.addOption(QtOption(option, language));
  const std::string text = parser.helpText().toStdString();
  // Qt begins with a usage line and a heading of its own, in English: only the list is kept.
  const std::size_t list = text.find("\n  -");
  // The marker is the line break before the first option; list + 1 drops that break but keeps the
  // two-space indent. Should the marker be absent, Qt's whole text is shown rather than nothing.
  return (language == HelpLanguage::Russian ? "Параметры:\n" : "Options:\n") +
         (list == std::string::npos ? text : text.substr(list + 1));
}
