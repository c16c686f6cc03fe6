#pragma once

#include <string>

#include "reference_data/ibeam.h"
#include "reference_data/materials.h"
#include "reference_data/rebar_channel.h"

// The catalogue tables as the tests walk them: flat cells, row by row.

namespace reference_tables {

struct Table {
  const char* name;
  const char* const* cells;
  int rows;
  int columns;
  int numericColumn;  // the column converted when used
};

inline const Table kTables[] = {
    {"Mat", Mat, MatRows, MatColumns, 1},
    {"Arm", Arm, ArmRows, ArmColumns, 1},
    {"Shvel", Shvel, ShvelRows, ShvelColumns, 1},
    {"DvutavrS", DvutavrS, DvutavrSRows, DvutavrSColumns, 1},
};

inline std::string Cell(const Table& table, int row, int column) {
  return table.cells[row * table.columns + column];
}

}  // namespace reference_tables
