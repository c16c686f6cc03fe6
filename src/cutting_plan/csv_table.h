#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cutting_plan/cut_model.h"
#include "foundation/csv_records.h"
#include "foundation/expected.h"

// A CSV file of named columns with the bill's conventions: UTF-8 with or without a byte order
// mark, or Windows-1251 (DecodeTextFile); ";" between cells; decimal comma. The first record
// that is not blank is the header and names the columns, in any order. Shared by the readers
// of bar pieces and of sheet parts, so that both say the same things the same way.
class CsvTable {
 public:
  // The row's cell under this caption without the spaces around it; empty when the file has
  // no such column or the row stops short of it.
  std::string Cell(const CsvRecord& row, std::string_view caption) const;

 private:
  friend class CsvTableReading;
  std::vector<std::string> captions_;                // the known ones, required first
  std::vector<std::optional<std::size_t>> columns_;  // where each is in the file
};

// The columns a reader knows.
struct CsvTableColumns {
  std::initializer_list<const char*> required;
  std::initializer_list<const char*> optional;
};

// Hands each row that is not blank to `onRow` as it is read, so that no more than a row of a
// long file is held beside its text; the first failure of `onRow` is the result. Fails when
// the file is no text (DecodeTextFile), holds no header, lacks a required column or names one
// twice. Gives the warnings: columns of the header it does not know, and columns without a
// caption that hold text, which are not read.
using CsvRowReader = std::function<Status(const CsvTable& table, const CsvRecord& row)>;
Expected<std::vector<std::string>> ReadCsvTable(std::string_view bytes,
                                                const CsvTableColumns& columns,
                                                const CsvRowReader& onRow);

// "Строка 7: ", the start of a message about a row; the header is line 1 when it is first.
std::string RowPlace(const CsvRecord& row);

// A length cell in tenths of a millimetre, greater than zero, or why not, the message led by
// the noun that names it ("длина «0» должна быть больше нуля").
Expected<Tenths> PositiveLengthCell(const std::string& text, const std::string& noun);

// A count cell: a whole number greater than zero, or "количество «…» должно быть …".
Expected<std::int64_t> PositiveCountCell(const std::string& text);
