/*
 * Unpacks an xlsx workbook with the unzip program, parses its XML members and returns the cells of
 * the first sheet with shared strings put in place of their indexes. ZipMembers yields the files
 * by name, ReadPart gathers strings and raw cells from them, and ReadWorkbookBack joins the two
 * once all members are read. Faults found on the way are added to the result's list of problems
 * and reading goes on, so a caller has to look at that list as well as at the cells.
 */
#include "support/workbook_reading.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <set>

namespace {

// The attributes of SpreadsheetML that hold a figure, by element.
const std::map<QString, std::set<QString>>& NumberAttributes() {
  // An attribute that is absent is not complained about; the table only says which ones must be
  // numeric when present. Names are matched without their namespace prefix.
  static const std::map<QString, std::set<QString>> attributes = {
      {QStringLiteral("pageMargins"),
       {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"),
        QStringLiteral("bottom"), QStringLiteral("header"), QStringLiteral("footer")}},
      {QStringLiteral("col"),
       {QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("width")}},
      {QStringLiteral("sheetFormatPr"),
       {QStringLiteral("defaultRowHeight"), QStringLiteral("defaultColWidth"),
        QStringLiteral("baseColWidth")}},
      {QStringLiteral("row"), {QStringLiteral("r"), QStringLiteral("ht")}},
      {QStringLiteral("pane"), {QStringLiteral("xSplit"), QStringLiteral("ySplit")}},
      {QStringLiteral("sz"), {QStringLiteral("val")}},
  };
  return attributes;
}

// xsd:double as a reader parses it: a full stop, never a comma.
bool IsNumber(const QString& text) {
  // Anchored at both ends, so the whole text must be a number: "12", ".5" and "1e-3" pass, while
  // "1,5", "12 mm" and an empty text do not.
  static const QRegularExpression number(
      QStringLiteral("^[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][-+]?[0-9]+)?$"));
  return number.match(text).hasMatch();
}

// "BC12" as row 12, column 54.
bool ParseReference(const QString& reference, int& row, int& column) {
  int at = 0;
  column = 0;
  while (at < reference.size() && reference[at] >= QLatin1Char('A') &&
         reference[at] <= QLatin1Char('Z')) {
    // Letters are base 26 digits running from 1 to 26, with no zero. For "BC", B gives 2 and C
    // gives 2 × 26 + 3 = 55, which the decrement below turns into the zero-based column 54. The
    // row stays as written, counted from 1.
    column = column * 26 + (reference[at].unicode() - 'A' + 1);
    ++at;
  }
  bool ok = false;
  row = reference.mid(at).toInt(&ok);
  --column;
  // Both halves are required: "12" has no letters and "BC" no row, so each is refused. The outputs
  // are assigned even then, so a caller must go by the result.
  return at > 0 && ok;
}

// A text as a spreadsheet shows it: "_x000D_" is the character it escapes.
std::string Unescaped(const QString& text) {
  static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
  QString shown;
  // Marks the end of the last escape copied. In "a_x000D_b" the loop adds "a" and the carriage
  // return, and the return statement adds the rest, "b".
  qsizetype at = 0;
  for (auto it = escape.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    shown += text.mid(at, match.capturedStart() - at);
    shown += QChar(static_cast<char16_t>(match.captured(1).toUShort(nullptr, 16)));
    at = match.capturedEnd();
  }
  return (shown + text.mid(at)).toStdString();
}

// A cell as it stands in the XML. Until ReadWorkbookBack resolves it, the value of a cell of type
// "s" is the index of a shared string, not its text.
struct RawCell {
  WorkbookCell cell;
  QString type;
};

// Parses one member, noting what a strict reader refuses; gathers the shared strings and the
// first sheet's cells on the way.
void ReadPart(const std::string& name, const std::string& text, ReadWorkbook& read,
              std::vector<std::string>& shared, std::vector<RawCell>& cells) {
  const auto problem = [&](const QXmlStreamReader& xml, const QString& what) {
    read.problems.push_back(name + ":" + std::to_string(xml.lineNumber()) + ": " +
                            what.toStdString());
  };
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  (void)utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (utf8.hasError()) {
    read.problems.push_back(name + ": not UTF-8");
    return;
  }
  // Only these two members give data; the others are parsed just for the problems they show.
  const bool strings = name == "xl/sharedStrings.xml";
  const bool sheet = name == "xl/worksheets/sheet1.xml";
  QXmlStreamReader xml(QByteArray::fromStdString(text));
  QString item;  // the shared string being read
  // Points into the vector of cells, whose growth may move its elements. It is therefore set anew
  // after each push_back and dropped at the closing tag, before another cell can be added.
  RawCell* cell = nullptr;
  QString element;  // the innermost element whose text is wanted
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QString tag = xml.name().toString();
      const auto numeric = NumberAttributes().find(tag);
      for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        const QString attributeName = attribute.name().toString();
        if (numeric != NumberAttributes().end() && numeric->second.count(attributeName) &&
            !IsNumber(attribute.value().toString())) {
          problem(xml, tag + QLatin1Char('@') + attributeName + QStringLiteral(" is no number: ") +
                           attribute.value().toString());
        }
      }
      if (strings && tag == QLatin1String("si")) item.clear();
      if (sheet && tag == QLatin1String("c")) {
        cells.push_back({});
        cell = &cells.back();
        cell->type = xml.attributes().value(QStringLiteral("t")).toString();
        // A missing reference reads as empty text and fails. The cell is still kept, with row 0
        // and column -1, next to the problem noted.
        if (!ParseReference(xml.attributes().value(QStringLiteral("r")).toString(), cell->cell.row,
                            cell->cell.column)) {
          problem(xml, QStringLiteral("a cell without its place"));
        }
      }
      element = tag;
    } else if (token == QXmlStreamReader::Characters) {
      // Text is appended, not assigned: a parser may deliver it in several pieces, and a formatted
      // string has one "t" for each run.
      if (strings && element == QLatin1String("t")) item += xml.text();
      // "v" holds a plain value or a string index, and "t" the text of a string written inside the
      // cell itself.
      if (cell && (element == QLatin1String("v") || element == QLatin1String("t"))) {
        cell->cell.value += xml.text().toString().toStdString();
      }
    } else if (token == QXmlStreamReader::EndElement) {
      const QString tag = xml.name().toString();
      // Strings are stored in document order, since cells refer to them by position. An entry
      // without text still adds an empty string, or the later indexes would shift.
      if (strings && tag == QLatin1String("si")) shared.push_back(Unescaped(item));
      if (sheet && tag == QLatin1String("c")) cell = nullptr;
      // Clearing the name keeps the white space between elements out of the values.
      element.clear();
    }
  }
  // A syntax error also ends the loop above, so it is reported here, once per member. Strings and
  // cells gathered before it are kept.
  if (xml.hasError()) problem(xml, QStringLiteral("not well-formed: ") + xml.errorString());
}

// Every member of the zip by name, unpacked by unzip into a folder of its own.
std::map<std::string, std::string> ZipMembers(const std::string& path, ReadWorkbook& read) {
  std::map<std::string, std::string> members;
  QTemporaryDir folder;
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-qq"), QFile::decodeName(path.c_str()),
                                        QStringLiteral("-d"), folder.path()});
  // waitForFinished also returns false when the program could not be started, so a missing unzip
  // ends here too. The map returned is then empty, and the workbook comes back with no cells and
  // this problem.
  if (!folder.isValid() || !unzip.waitForFinished(60'000) ||
      unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
    read.problems.push_back(path + ": unzip cannot unpack it (is unzip installed?) " +
                            unzip.readAllStandardError().toStdString());
    return members;
  }
  const QDir root(folder.path());
  // Hidden files must be listed because a workbook keeps its top relationships in "_rels/.rels",
  // whose name starts with a dot.
  for (QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
       it.hasNext();) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) {
      read.problems.push_back(file.fileName().toStdString() + ": unreadable");
      continue;
    }
    // Keys are paths relative to the folder with forward slashes, the form that ReadPart compares
    // with, such as "xl/sharedStrings.xml".
    members[root.relativeFilePath(file.fileName()).toStdString()] = file.readAll().toStdString();
  }
  if (members.empty()) read.problems.push_back(path + ": an empty zip");
  return members;
}

}  // namespace

ReadWorkbook ReadWorkbookBack(const std::string& path) {
  ReadWorkbook read;
  const std::map<std::string, std::string> members = ZipMembers(path, read);
  std::vector<std::string> shared;
  std::vector<RawCell> cells;
  // The strings first, so the cells can be given theirs.
  std::vector<std::string> ordered;
  for (const auto& [name, text] : members) ordered.push_back(name);
  // The partition is stable, so the other members keep the map's sorted order and problems are
  // listed in the same order on every run.
  std::stable_partition(ordered.begin(), ordered.end(),
                        [](const std::string& name) { return name == "xl/sharedStrings.xml"; });
  for (const std::string& name : ordered) {
    // The length is tested before the subtraction, which would wrap round for a name shorter than
    // the ending. Members with other endings are unpacked but not parsed.
    const bool xml = (name.size() > 4 && name.substr(name.size() - 4) == ".xml") ||
                     (name.size() > 5 && name.substr(name.size() - 5) == ".rels");
    if (xml) ReadPart(name, members.at(name), read, shared, cells);
  }
  for (RawCell& raw : cells) {
    WorkbookCell cell = raw.cell;
    // A cell without a type is numeric by the format's default. Its value stays text here, and an
    // empty one counts as no number.
    if (raw.type.isEmpty() || raw.type == QLatin1String("n")) {
      cell.number = true;
      if (!IsNumber(QString::fromStdString(cell.value))) {
        read.problems.push_back("xl/worksheets/sheet1.xml: the value of row " +
                                std::to_string(cell.row) + ", column " +
                                std::to_string(cell.column) + " is no number: " + cell.value);
      }
    } else if (raw.type == QLatin1String("s")) {
      bool ok = false;
      const std::size_t index = QString::fromStdString(cell.value).toULongLong(&ok);
      // With two shared strings, indexes 0 and 1 are accepted; "2", "-1" or an empty value is a
      // problem, and the cell keeps its raw text.
      if (!ok || index >= shared.size()) {
        read.problems.push_back("a cell names no shared string: " + cell.value);
      } else {
        cell.value = shared[index];
      }
    } else {
      // Shared strings were unescaped when they were read, so this is done for the other types
      // only. A second pass would spoil them: "_x005F_x000D_" means the literal text "_x000D_",
      // which would then turn into a carriage return.
      cell.value = Unescaped(QString::fromStdString(cell.value));
    }
    read.cells.push_back(std::move(cell));
  }
  return read;
}
