/*
 * Writes a bill as semicolon-separated text and reads such text back. Writing pushes rows through
 * a sink into a string or a temporary file; both paths start with the byte order mark and format
 * rows with CsvRowText. Reading decodes the bytes, takes the first record with text as the header,
 * and lets RowReader map columns to positions. Later records are either lines under the table,
 * which supply the tax and the parties, or items. A bad item row is noted and reading goes on,
 * while undecodable text, an empty file or an unusable header fails the whole read.
 */
#include "bill_of_materials/csv_format.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>

#include "bill_of_materials/sheet.h"
#include "bill_of_materials/sizes_text.h"
#include "foundation/atomic_file.h"
#include "foundation/csv_cell.h"
#include "foundation/csv_records.h"
#include "foundation/decimal_text.h"
#include "foundation/text_encoding.h"

namespace {

constexpr std::string_view kBom = kCsvByteOrderMark;

// A text cell that a spreadsheet would run as a formula was written after an apostrophe
// (CsvCell), which reading takes off again.
std::string ReadCell(const std::string& cell) {
  // LooksLikeCsvFormula sees the whole cell, apostrophe included; a cell it does not accept keeps
  // its leading apostrophe as ordinary text.
  if (!cell.empty() && cell.front() == '\'' && LooksLikeCsvFormula(cell)) return cell.substr(1);
  return cell;
}

// The trailing blank belongs to each prefix, so the rate starts right after it. Neither prefix
// begins with the other, so the two tests cannot both match.
constexpr std::string_view kVatWithin = "в т. ч. НДС ";
constexpr std::string_view kVatOnTop = "НДС ";

bool StartsWith(const std::string& text, std::string_view start) {
  return text.rfind(start, 0) == 0;
}

// Lines under the table: the totals, the tax, the counts of rows left out and the parties.
bool TotalLine(const std::string& first) {
  // These labels are matched as prefixes because more text, such as the tax rate, may follow them;
  // the party labels below must match whole.
  for (std::string_view label :
       {"Итого", "в т. ч. НДС", "НДС", "Всего к оплате", "Строк без цены"}) {
    if (StartsWith(first, label)) return true;
  }
  return first == kSupplierLabel || first == kCustomerLabel;
}

// The first cell with text after the label.
std::string ValueOf(const CsvRecord& record) {
  for (std::size_t c = 1; c < record.cells.size(); ++c) {
    if (!record.cells[c].empty()) return ReadCell(record.cells[c]);
  }
  return "";
}

// "в т. ч. НДС 10 %, руб" or "НДС 10 %, руб": the rate and whether prices hold the tax.
std::optional<VatSettings> VatOfLine(const std::string& label) {
  const bool within = StartsWith(label, kVatWithin);
  if (!within && !StartsWith(label, kVatOnTop)) return std::nullopt;
  const std::size_t start = within ? kVatWithin.size() : kVatOnTop.size();
  const std::size_t end = label.find(" %", start);
  // At most two characters may stand between prefix and percent sign. In "НДС 10 %, руб" as UTF-8,
  // start is 7 and end is 9, so "10" passes, while "100 %" is turned down.
  if (end == std::string::npos || end == start || end - start > 2) return std::nullopt;
  int percent = 0;
  const auto [last, error] = std::from_chars(label.data() + start, label.data() + end, percent);
  // from_chars stops quietly at the first character it cannot use, so "1x" would give 1; comparing
  // last with the end of the range rejects it.
  if (error != std::errc() || last != label.data() + end || percent > kMaxVatPercent) {
    return std::nullopt;
  }
  return VatSettings{percent, within};
}

void ReadTermsLine(const CsvRecord& record, CsvBillTerms& terms) {
  const std::string& label = record.cells[0];
  if (label == kSupplierLabel) {
    terms.supplier = ValueOf(record);
  } else if (label == kCustomerLabel) {
    terms.customer = ValueOf(record);
  } else if (const std::optional<VatSettings> vat = VatOfLine(label)) {
    // Replaces the whole setting, including the guess about prices that ReadBillCsv made from the
    // header.
    terms.vat = *vat;
  }
}

// Built once from the header, then used for each item row. The constructor only records problems,
// so CheckColumns must succeed before Read is called; otherwise a missing required column would
// just read as empty text.
class RowReader {
 public:
  // Header cells are taken without the blanks and byte order marks around them; one that
  // names no column is noted among the warnings, one that names a column again is refused.
  explicit RowReader(const CsvRecord& header) {
    const auto& captions = SheetColumnCaptions();
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
      const std::string_view caption = CsvHeaderCaption(header.cells[c]);
      // An empty header cell counts as known, so stray blank columns bring no warning.
      bool known = caption.empty();
      for (std::size_t k = 0; k < captions.size(); ++k) {
        const auto& others = AlternativeCaptions(static_cast<SheetColumn>(k));
        const bool named = caption == captions[k] ||
                           std::find(others.begin(), others.end(), caption) != others.end();
        if (!named) continue;
        known = true;
        // Only the first repetition is kept for the message, with positions counted from one: a
        // caption at indexes 2 and 5 is reported as columns 3 and 6.
        if (positions_[k] && twice_.empty()) {
          twice_ = "В первой строке столбец «" + std::string(caption) +
                   "» указан дважды: в столбцах " +
                   IntegerText(static_cast<std::int64_t>(*positions_[k] + 1)) + " и " +
                   IntegerText(static_cast<std::int64_t>(c + 1));
        }
        if (!positions_[k]) positions_[k] = c;
      }
      if (!known) unknown_.emplace_back(caption);
    }
  }

  // Whether the price column's caption says the prices are without the tax.
  static bool PricesWithoutVat(const CsvRecord& header) {
    const std::string without = SheetColumnCaptions(VatSettings{20, false})[kColumnPrice];
    // One matching header cell is enough; ReadBillCsv stores the opposite of this answer as
    // pricesIncludeVat.
    return std::any_of(header.cells.begin(), header.cells.end(),
                       [&](const std::string& cell) { return CsvHeaderCaption(cell) == without; });
  }

  // "столбец «…» не распознан и не прочитан; известны столбцы: …" for each header cell that
  // names no column.
  std::vector<std::string> Warnings() const {
    std::string known;
    for (const std::string& caption : SheetColumnCaptions()) {
      known += (known.empty() ? "«" : ", «") + caption + "»";
    }
    std::vector<std::string> warnings;
    for (const std::string& caption : unknown_) {
      warnings.push_back("столбец «" + caption +
                         "» не распознан и не прочитан; известны столбцы: " + known);
    }
    return warnings;
  }

  // Fails naming a column given twice, or the first required column the header lacks.
  Status CheckColumns() const {
    if (!twice_.empty()) return Fail(twice_);
    // Family, mode and price are not required: without their columns, Cell returns empty text and
    // Read accepts that.
    for (int column : {kColumnPage, kColumnProfile, kColumnSizes, kColumnCount}) {
      if (!positions_[static_cast<std::size_t>(column)]) {
        return Fail("В первой строке нет столбца «" +
                    SheetColumnCaptions()[static_cast<std::size_t>(column)] + "»");
      }
    }
    return Success();
  }

  // The inputs of a row, or why they cannot be read.
  Expected<ItemInputs> Read(const CsvRecord& record) const {
    const std::string pageText = Cell(record, kColumnPage);
    const PageInfo* page = PageByCaption(pageText);
    if (!page) page = PageByKey(pageText);
    if (!page) {
      return Fail("неизвестная страница «" + pageText + "»");
    }
    ItemInputs inputs;
    inputs.page = page->id;
    inputs.family = Cell(record, kColumnFamily);
    const std::string modeText = Cell(record, kColumnMode);
    // An empty mode leaves inputs.mode at its default. On a page without a mode group the loop
    // never runs, so text in this cell is refused.
    bool modeFound = modeText.empty();
    for (int k = 0; k < page->ModeCount() && !modeFound && page->modeGroup; ++k) {
      if (modeText == page->modes[static_cast<std::size_t>(k)].caption) {
        inputs.mode = k;
        modeFound = true;
      }
    }
    if (!modeFound) {
      return Fail("неизвестный способ «" + modeText + "»");
    }
    auto sizes = ReadSizes(*page, Cell(record, kColumnSizes));
    if (!sizes) return Fail(sizes.Error());
    inputs.sizes = std::move(sizes).Value();
    inputs.count = Cell(record, kColumnCount);
    const std::string priceText = Cell(record, kColumnPrice);
    // An empty price means a row without one, which is valid; text that ParsePrice cannot read
    // fails the row.
    if (!priceText.empty()) {
      inputs.pricePerTonneKopecks = ParsePrice(priceText);
      if (!inputs.pricePerTonneKopecks) {
        return Fail("цена «" + priceText + "» не читается");
      }
    }
    // The shape is checked before ReadProfile tries to place the row, the same order ComputeItem
    // follows.
    if (const Status shape = CheckShape(inputs); !shape) return Fail(shape.Error());
    if (Status profile = ReadProfile(Cell(record, kColumnProfile), inputs); !profile) {
      return Fail(profile.Error());
    }
    return inputs;
  }

 private:
  // "text" takes the first item of that text; "text #k" the k-th of the equal ones.
  static Status ReadProfile(const std::string& cell, ItemInputs& inputs) {
    inputs.profile = cell;
    const std::size_t mark = cell.rfind(" #");
    // The suffix must be one to four digits, which also keeps the number within int. "A #12" gives
    // profile "A" and occurrence 12, while "A #" and "A #12345" stay whole as names.
    if (mark != std::string::npos && mark + 2 < cell.size() &&
        cell.find_first_not_of("0123456789", mark + 2) == std::string::npos &&
        cell.size() - mark - 2 <= 4) {
      int occurrence = 0;
      std::from_chars(cell.data() + mark + 2, cell.data() + cell.size(), occurrence);
      inputs.profile = cell.substr(0, mark);
      if (const Status family = PlaceItem(inputs); !family) {
        // The family is wrong or the text unknown: say so as placing by text would.
        return Fail(family.Error());
      }
      // The occurrence was named outright, so ComputeItem must not add its notice about taking the
      // first of several equal rows.
      inputs.firstOfRepeated = false;
      inputs.profileRow =
          RowOfOccurrence(inputs.page, inputs.familyRow, inputs.profile, occurrence);
      if (inputs.profileRow < 0) {
        return Fail("в списке нет " + IntegerText(occurrence) + "-й строки «" + inputs.profile +
                    "»");
      }
      return Success();
    }
    // An unknown name is the row's error when computed, not a reading one.
    ItemInputs placed = inputs;
    // Placing works on a copy, so a failure leaves the inputs as read. The row is still accepted,
    // and ComputeItem places it again and reports the error there.
    if (PlaceItem(placed)) inputs = placed;
    return Success();
  }

  std::string Cell(const CsvRecord& record, int column) const {
    const auto& position = positions_[static_cast<std::size_t>(column)];
    // A record may be shorter than the header, for instance when trailing empty cells were
    // dropped; the absent cells read as empty.
    if (!position || *position >= record.cells.size()) return "";
    return ReadCell(record.cells[*position]);
  }

  // Indexed by SheetColumn; the value is the cell index within a record, unset when the header
  // lacks that column.
  std::optional<std::size_t> positions_[kColumnTotal];
  std::vector<std::string> unknown_;
  std::string twice_;  // the refusal of a column given twice
};

}  // namespace

std::string WriteBillCsv(const BillOfMaterials& bill) {
  return WriteSheetCsv([&bill](const SheetRowSink& sink) { EmitBillSheet(bill, sink); });
}

std::string WriteSheetCsv(const std::vector<SheetRow>& rows) {
  return WriteSheetCsv([&rows](const SheetRowSink& sink) {
    for (const SheetRow& row : rows) sink(row);
  });
}

std::string CsvRowText(const SheetRow& row) {
  std::string line;
  for (std::size_t c = 0; c < row.cells.size(); ++c) {
    if (c > 0) line += ';';
    const SheetCell& cell = row.cells[c];
    // The kind tells CsvCell whether this is text, which may need the apostrophe that ReadCell
    // removes, or a number.
    line += CsvCell(cell.text, cell.IsNumber() ? CsvCellKind::Number : CsvCellKind::Text);
  }
  return line + "\r\n";
}

Status WriteSheetCsvFile(const SheetProducer& rows, const std::string& path) {
  return ReplaceFileAtomically(path, [&](const std::string& temporary) -> Status {
    // Binary mode keeps the "\r\n" of CsvRowText as written on platforms that translate line ends.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << kBom;
    rows([&file](const SheetRow& row) { file << CsvRowText(row); });
    file.close();
    // Stream errors persist, so one check covers every write above. It comes after close because
    // closing flushes the buffer, and a full disk may only show then.
    if (!file) return Fail("Не удалось записать файл «" + path + "» (нет места на диске?)");
    return Success();
  });
}

std::string WriteSheetCsv(const SheetProducer& rows) {
  std::string out(kBom);
  rows([&out](const SheetRow& row) { out += CsvRowText(row); });
  return out;
}

Expected<CsvImport> ReadBillCsv(std::string_view bytes) {
  CsvImport result;
  Expected<CsvReadNotes> notes = ReadBillCsv(
      bytes, [&result](ItemInputs item) { result.items.push_back(std::move(item)); },
      &result.terms);
  if (!notes) return Fail(notes.Error());
  result.rowErrors = std::move(notes->rowErrors);
  result.warnings = std::move(notes->warnings);
  return result;
}

// Every failure returns before the first item is delivered, so on failure onItem has not been
// called and terms is untouched. terms may be null when the caller does not need it.
Expected<CsvReadNotes> ReadBillCsv(std::string_view bytes, const CsvItemSink& onItem,
                                   CsvBillTerms* terms) {
  CsvBillTerms read;
  CsvReadNotes notes;
  const Expected<std::string> decoded = DecodeTextFile(bytes);
  if (!decoded) return Fail(decoded.Error());
  CsvRecordReader records(*decoded);
  CsvRecord record;
  if (!records.NextWithText(record)) return Fail("Файл пуст");
  const RowReader reader(record);
  // This holds for files without a readable tax line; such a line further down overrides it.
  read.vat.pricesIncludeVat = !RowReader::PricesWithoutVat(record);
  if (const Status columns = reader.CheckColumns(); !columns) return Fail(columns.Error());
  notes.warnings = reader.Warnings();
  while (records.NextWithText(record)) {
    if (TotalLine(record.cells[0])) {
      ReadTermsLine(record, read);
      continue;
    }
    // An unclosed quote swallows the rest of the file into this record, so it is reported as one
    // error instead of being parsed as a row.
    Expected<ItemInputs> inputs =
        record.unterminated ? Fail("кавычка не закрыта до конца файла") : reader.Read(record);
    if (inputs) {
      onItem(std::move(inputs).Value());
    } else {
      notes.rowErrors.push_back("Строка " + IntegerText(record.line) + ": " + inputs.Error());
    }
  }
  if (terms) *terms = std::move(read);
  return notes;
}
