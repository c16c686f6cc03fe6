#pragma once

#include <vector>

#include "sheet_cutting/sheet_model.h"

// How a pattern's parts come off the sheet: its guillotine cuts in the order the saw makes
// them, and the pieces of waste between them. Found from the placed parts alone, so it serves
// the cards, the maps, the exports and the plan checker alike.

struct GuillotineCut {
  int number = 0;            // 1, 2, ... in saw order
  int stage = 0;             // 0: edge trim; 1, 2, 3: the stage; stages + 1: a part's own trim
  bool alongLength = false;  // the cut line runs along the sheet's length (y = position)
  Tenths position = 0;       // where the kerf starts: y (along length) or x (across)
  Tenths from = 0;           // the cut line's extent: x (along length) or y (across)
  Tenths to = 0;
};

struct WastePiece {
  Tenths x = 0, y = 0, length = 0, width = 0;
  bool kept = false;  // at least the job's least offcut worth keeping
};

struct PatternCuts {
  std::vector<GuillotineCut> cuts;
  std::vector<WastePiece> waste;
  int stagesUsed = 0;  // stages the parts need, besides the trim of single parts
};

// Fails, saying why, when the parts overlap, leave the trimmed sheet, stand closer than a kerf
// where a cut must pass, or cannot be separated by guillotine cuts in the job's stages and
// first-cut direction.
Expected<PatternCuts> CutPattern(const SheetJob& job, const SheetPattern& pattern);
