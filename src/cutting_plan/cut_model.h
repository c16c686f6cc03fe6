#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/expected.h"

// A cutting job and its plan. Every length is a whole number of tenths of a millimetre, so
// "36,6" mm is exact and the pattern arithmetic is integer.
//
// How a bar is cut: the trim comes off the start of every bar (the trim length includes its
// own cut); the pieces follow one after another, each followed by one saw cut of the kerf's
// width, except a piece that ends exactly at the bar's end, which needs no cut. A last cut that
// finds less than a kerf of bar left simply eats the rest. So pieces of total length S and
// number N fit on a bar of usable length U (bar minus trim) when S + (N - 1) * kerf <= U, and
// the offcut is U - S - N * kerf, or 0 when that is negative.
using Tenths = std::int64_t;

struct PieceDemand {
  Tenths length = 0;
  std::int64_t count = 0;
  std::string label;  // may be empty
};

struct StockLength {
  Tenths length = 0;
  std::optional<std::int64_t> limit;  // bars available; none means as many as needed
};

struct CutSettings {
  Tenths kerf = 0;  // width of one saw cut
  Tenths trim = 0;  // cut off the start of every bar
  Tenths minOffcut = 0;  // an offcut at least this long is kept (деловой остаток), else waste
};

struct CutJob {
  std::vector<PieceDemand> pieces;
  std::vector<StockLength> stock;
  CutSettings settings;
};

// The length of a bar left for pieces once trimmed.
Tenths UsableLength(Tenths stock, const CutSettings& settings);
// Whether pieces of total length `piecesLength` and number `pieceCount` fit on the bar.
bool PiecesFit(Tenths stock, Tenths piecesLength, std::int64_t pieceCount,
               const CutSettings& settings);
// What is left of the bar after those pieces (assumed to fit).
Tenths OffcutLength(Tenths stock, Tenths piecesLength, std::int64_t pieceCount,
                    const CutSettings& settings);

// A job's inputs make sense: pieces and stock exist, lengths and counts are positive, the
// settings leave room, every piece fits some stock. Limits are checked by the solver.
Status CheckJob(const CutJob& job);

struct PlanPiece {
  Tenths length = 0;
  std::int64_t count = 0;           // on one bar of the pattern
  std::vector<std::string> labels;  // the job's labels of pieces of this length
};

// One way of cutting a bar, repeated on `repeat` bars.
struct PlanPattern {
  Tenths stock = 0;
  std::int64_t repeat = 0;
  std::vector<PlanPiece> pieces;  // longest first
  Tenths offcut = 0;
};

struct CutPlan {
  std::vector<PlanPattern> patterns;
  std::int64_t barsUsed = 0;
  Tenths stockTotal = 0;            // total length of the bars used
  Tenths lowerBoundLength = 0;      // no plan uses less stock length than this
  std::int64_t lowerBoundBars = 0;  // no plan of the plan's stock length has fewer bars
  bool provenOptimal = false;       // stockTotal == lowerBoundLength
  bool provenFewestBars = false;    // proven optimal, and barsUsed == lowerBoundBars
  bool stoppedByTimeLimit = false;  // the safety time limit cut the search short
  double seconds = 0;               // solve time
};

// Figures a plan's totals from its patterns.
std::int64_t BarsUsed(const std::vector<PlanPattern>& patterns);
Tenths StockTotal(const std::vector<PlanPattern>& patterns);
Tenths KeptOffcutTotal(const CutPlan& plan, const CutSettings& settings);
Tenths WasteTotal(const CutPlan& plan, const CutSettings& settings);

// A length as the user reads it: "1450" or "36,6" (millimetres, decimal comma).
std::string MillimetreText(Tenths length);
// A limit on lengths in its largest whole unit: "100 км", "100 м", "1 000 мм".
std::string LengthLimitText(Tenths most);

// The longest stock, piece, kerf, trim or offcut a job may have (100 km), so that every
// length, count and total the solver forms stays exact.
inline constexpr Tenths kMostJobLength = 1'000'000'000;
