/*
 * Runs the numeric column of each reference table through the text-to-double conversion, then
 * checks one bar's cross-section against the circle formula.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "form_logic/numbers.h"
#include "support/reference_tables.h"

// The catalogue's numbers as the pages read them.

using reference_tables::Cell;
using reference_tables::kTables;
using reference_tables::Table;

TEST(ReferenceTables, EveryNumericCellConverts) {
  for (const Table& table : kTables) {
    SCOPED_TRACE(table.name);
    for (int row = 0; row < table.rows; ++row) {
      const std::string text = Cell(table, row, table.numericColumn);
      SCOPED_TRACE("row " + std::to_string(row) + " \"" + text + "\"");
      double value = 0;
      // A throw leaves value at 0, so that row fails the check below too, and the loop still goes
      // on to the next row.
      EXPECT_NO_THROW(value = StoreDouble(ConvertText(text)));
      EXPECT_GT(value, 0.0);
    }
  }
}

TEST(ReferenceTables, BarTenCarriesItsNominalCrossSection) {
  // The other bars hold pi * d^2 / 4 rounded; for d = 10 that is 78.5398... -> "78,54".
  EXPECT_EQ(Cell(kTables[1], 6, 0), "10");
  EXPECT_EQ(Cell(kTables[1], 6, 1), "78,54");
  // 7853.98... rounds to 7854, and dividing by 100 gives the double nearest to 78.54, so the
  // comparison can be exact.
  const double nominal = std::round(std::acos(-1.0) * 10 * 10 / 4 * 100) / 100;
  EXPECT_EQ(StoreDouble(ConvertText(Cell(kTables[1], 6, 1))), nominal);
}
