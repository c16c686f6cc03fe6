#pragma once

#include <string_view>
#include <vector>

#include "cutting_plan/cut_model.h"

// The pieces of a cutting job from a CSV file with the bill's conventions: UTF-8 with or
// without a byte order mark, or Windows-1251; ";" between cells; decimal comma. The header
// names the columns "Длина, мм" and "Количество, шт" (required) and "Метка" (optional), in any
// order; blank lines are skipped. Any bad row fails the whole file, naming its line.
Expected<std::vector<PieceDemand>> ReadPiecesCsv(std::string_view bytes);

extern const char kLengthColumn[];
extern const char kCountColumn[];
extern const char kLabelColumn[];
