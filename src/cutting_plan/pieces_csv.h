#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cutting_plan/cut_model.h"

// The pieces of a cutting job from a CSV file with the bill's conventions: UTF-8 with or
// without a byte order mark, or Windows-1251; ";" between cells; decimal comma. The header
// names the columns "Длина, мм" and "Количество, шт" (required) and "Метка" (optional), in any
// order; blank lines are skipped. Any bad row fails the whole file, naming its line.
//
// Rows of the same length and label are one piece whose count is theirs together, in the
// order each first appears: a file of millions of rows of a few lengths is held as those few.
// A job of more than `maxPieces` such pieces is refused.
struct PiecesFile {
  std::vector<PieceDemand> pieces;
  std::vector<std::string> warnings;  // columns not read, say
};

inline constexpr std::size_t kMostDistinctPieces = 100'000;

Expected<PiecesFile> ReadPiecesCsv(std::string_view bytes,
                                   std::size_t maxPieces = kMostDistinctPieces);

extern const char kLengthColumn[];
extern const char kCountColumn[];
extern const char kLabelColumn[];
