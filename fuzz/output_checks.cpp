/*
 * Rereads the finished JSON, CSV, workbook or DXF with a parser or scanner of its own and stops
 * the run at the first broken rule. The four Require functions share no state and return nothing,
 * so coming back means the output passed. Failures go through FuzzFailure with a message and the
 * text at fault, and the code after a check counts on that call not returning. JSON is walked as a
 * tree, CSV cell by cell, a workbook member by member in memory, and DXF in one pass over its
 * lines.
 */
#include "output_checks.h"

#include <zip.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "foundation/csv_records.h"
#include "foundation/text_encoding.h"
#include "text_checks.h"

namespace {

// Recurses through objects and arrays; numbers, booleans and null hold no text and pass. The whole
// document travels along as json only for the failure report.
void RequireUtf8Strings(const char* what, const nlohmann::json& value, const std::string& json) {
  if (value.is_string()) {
    if (!IsValidUtf8(value.get_ref<const std::string&>())) {
      FuzzFailure(std::string(what) + ": a string in the JSON is not UTF-8", json);
    }
  } else if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      if (!IsValidUtf8(key)) FuzzFailure(std::string(what) + ": a JSON key is not UTF-8", json);
      RequireUtf8Strings(what, member, json);
    }
  } else if (value.is_array()) {
    for (const nlohmann::json& element : value) RequireUtf8Strings(what, element, json);
  }
}

// A number as the plan tables write one: "-" (or nothing), digits, maybe digit groups parted by
// spaces or no-break spaces and a decimal comma. No reference or function can be made of it.
bool IsNumberText(const std::string& cell) {
  // The cell must not be empty, since front() is read at once. A lone "-" fails on the next line
  // because no digit follows it.
  std::size_t i = cell.front() == '-' ? 1 : 0;
  if (i >= cell.size() || cell[i] < '0' || cell[i] > '9') return false;
  for (; i < cell.size(); ++i) {
    const char c = cell[i];
    if ((c >= '0' && c <= '9') || c == ',' || c == ' ') continue;
    // A no-break space is two bytes in UTF-8: this step skips the first and the loop's own
    // increment the second.
    if (cell.compare(i, 2, "\xC2\xA0") == 0) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

constexpr std::string_view kFormulaStarts = "=+-@";

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct ZipCloser {
  // Discarding closes the archive without writing anything back, and also releases the source the
  // archive took over.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

// The whole member, or nothing when it does not read back (a bad checksum among them).
std::optional<std::string> MemberText(zip_t* archive, zip_uint64_t index) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (!file) return std::nullopt;
  std::string text;
  char buffer[1 << 14];
  zip_int64_t got = 0;
  // Reading up to the end matters, because libzip can compare the checksum only once all the data
  // has gone by. The loop ends with 0 at the end of the member and with a negative number on an
  // error.
  while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  const bool whole = got == 0;
  zip_fclose(file);
  if (!whole) return std::nullopt;
  return text;
}

void RequireWellFormedXml(const std::string& what, const std::string& xml) {
  if (!IsValidUtf8(xml)) FuzzFailure(what + " is not UTF-8", xml);
  // fromRawData does not copy, so xml has to outlive the reader.
  QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), static_cast<int>(xml.size())));
  bool element = false;
  while (!reader.atEnd()) {
    // atEnd() also turns true after an error, so malformed XML ends the loop and is reported below
    // it.
    if (reader.readNext() == QXmlStreamReader::StartElement) element = true;
  }
  if (reader.hasError()) {
    FuzzFailure(what + " is not well-formed XML: " + reader.errorString().toStdString() +
                    " at line " + std::to_string(reader.lineNumber()) + ", column " +
                    std::to_string(reader.columnNumber()),
                xml);
  }
  if (!element) FuzzFailure(what + " has no element", xml);
}

// The byte Windows-1251 leaves unassigned.
constexpr unsigned char kUnassigned1251 = 0x98;

}  // namespace

void RequireSoundJson(const char* what, const std::string& json) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& error) {
    FuzzFailure(std::string(what) + ": the JSON does not parse: " + error.what(), json);
  }
  RequireUtf8Strings(what, document, json);
}

void RequireSafeCsv(const char* what, const std::string& csv) {
  if (!IsValidUtf8(csv)) FuzzFailure(std::string(what) + ": the CSV is not UTF-8", csv);
  // With the byte order mark left on, the first cell would start with that mark and a formula sign
  // behind it would go unnoticed.
  for (const CsvRecord& record : SplitCsvRecords(StripUtf8Bom(csv))) {
    if (record.unterminated) FuzzFailure(std::string(what) + ": a quote is left open", csv);
    for (const std::string& cell : record.cells) {
      // The empty test comes first because front() and IsNumberText both need a character. "-12,5"
      // passes as a number, while "-A1" and "+5" fail.
      if (!cell.empty() && kFormulaStarts.find(cell.front()) != std::string_view::npos &&
          !IsNumberText(cell)) {
        FuzzFailure(std::string(what) + ": a cell a spreadsheet runs as a formula: " + cell, csv);
      }
    }
  }
}

void RequireSoundWorkbook(const char* what, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no bytes, hence no worksheet, and fails below as well.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string name = std::string(what) + ": the workbook";
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller, so bytes is declared before archive and outlives it.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  std::unique_ptr<zip_t, ZipCloser> archive(
      source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr);
  if (!archive) {
    // An opened archive owns its source; after a failed opening it still belongs to the caller and
    // is freed here.
    if (source) zip_source_free(source);
    // The message is copied before zip_error_fini, which may free the text it points to.
    const std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    FuzzFailure(name + " is no zip: " + why, bytes);
  }
  zip_error_fini(&error);
  bool sheet = false;
  const zip_int64_t members = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < members; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const std::string member = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
    // Members that are not XML are read too, since reading is what tests their checksums.
    const std::optional<std::string> text = MemberText(archive.get(), index);
    if (!text) FuzzFailure(name + "'s member " + member + " does not read back", bytes);
    if (EndsWith(member, ".xml") || EndsWith(member, ".rels")) {
      RequireWellFormedXml(name + "'s " + member, *text);
    }
    sheet = sheet || member == "xl/worksheets/sheet1.xml";
  }
  if (!sheet) FuzzFailure(name + " has no worksheet", bytes);
}

void RequireSoundDxf(const char* what, const std::string& dxf) {
  const std::string name = std::string(what) + ": the DXF";
  // The loop below depends on this: each find then meets a line end. Without one, end would be
  // npos and end + 2 would wrap round to 1.
  if (!EndsWith(dxf, "\r\n")) FuzzFailure(name + " does not end with a line end", dxf);
  bool windows1251 = false;
  std::size_t lines = 0;
  std::string code;
  std::string previous;
  for (std::size_t start = 0; start < dxf.size();) {
    const std::size_t end = dxf.find("\r\n", start);
    const std::string line = dxf.substr(start, end - start);
    start = end + 2;
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      // Lines are split at CRLF only, so a lone CR or LF stays inside its line and is caught here,
      // as is a tab.
      if (byte < 0x20 || byte == 0x7F) FuzzFailure(name + " has a control character", dxf);
    }
    // Lines counted from 0 alternate: even ones are group codes, odd ones the values belonging to
    // them.
    if (lines++ % 2 == 0) {
      // A group code: a right-aligned number of up to four digits.
      const std::size_t digits = line.find_first_not_of(' ');
      if (digits == std::string::npos || line.size() - digits > 4 ||
          line.find_first_not_of("0123456789", digits) != std::string::npos) {
        FuzzFailure(name + " has a line where a group code belongs: " + line, dxf);
      }
      // Kept without its padding, so "  9" compares equal to "9" below.
      code = line.substr(digits);
    } else {
      // A header variable takes two pairs: code 9 with its name, then its value under another
      // code. So 9 / $DWGCODEPAGE followed by 3 / ANSI_1251 sets the flag, and previous keeps the
      // name in between.
      if (previous == "$DWGCODEPAGE" && code == "3") windows1251 = line == "ANSI_1251";
      if (code == "9") previous = line;
    }
  }
  if (lines % 2 != 0) FuzzFailure(name + " ends with a group code without its value", dxf);
  if (!EndsWith(dxf, "  0\r\nEOF\r\n")) FuzzFailure(name + " does not end with EOF", dxf);
  if (windows1251) {
    // Windows-1251 gives every other byte a character, so this search is enough to validate the
    // text.
    if (dxf.find(static_cast<char>(kUnassigned1251)) != std::string::npos) {
      FuzzFailure(name + " says Windows-1251 but holds a byte it leaves unassigned", dxf);
    }
  } else if (!IsValidUtf8(dxf)) {
    FuzzFailure(name + " names no Windows-1251 and is not UTF-8", dxf);
  }
}
