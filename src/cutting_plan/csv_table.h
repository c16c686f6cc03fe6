#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cutting_plan/cut_model.h"
#include "foundation/csv_records.h"
#include "foundation/expected.h"

// A CSV file of named columns with the bill's conventions: UTF-8 with or without a byte order
// mark, or Windows-1251; ";" between cells; decimal comma. The first record that is not blank
// is the header and names the columns, in any order. Shared by the readers of bar pieces and
// of sheet parts, so that both say the same things the same way.
struct CsvTable {
  CsvRecord header;
  std::vector<CsvRecord> rows;  // after the header, blank ones left out

  // The row's cell under this caption without the spaces around it; empty when the file has
  // no such column or the row stops short of it.
  std::string Cell(const CsvRecord& row, std::string_view caption) const;
};

// Fails when the file holds no header or the header lacks a required column.
Expected<CsvTable> ReadCsvTable(std::string_view bytes,
                                std::initializer_list<const char*> required);

// "Строка 7: ", the start of a message about a row; the header is line 1 when it is first.
std::string RowPlace(const CsvRecord& row);

// A length cell in tenths of a millimetre, greater than zero, or why not, the message led by
// the noun that names it ("длина «0» должна быть больше нуля").
Expected<Tenths> PositiveLengthCell(const std::string& text, const std::string& noun);

// A count cell: a whole number greater than zero, or "количество «…» должно быть …".
Expected<std::int64_t> PositiveCountCell(const std::string& text);
