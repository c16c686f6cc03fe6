#pragma once

#include <cstdint>
#include <vector>

#include "sheet_cutting/sheet_model.h"

// A sheet seen the way a staged pattern is built: strips run along the frame's `along`
// dimension and are stacked across it. A strip holds stacks side by side; a stack holds parts
// one above another (the third stage; in two stages a stack holds one part). Every size here
// is widened by one kerf and the sheet is trimmed, so parts simply abut.

struct FrameItem {
  int part = 0;
  bool rotated = false;
  Tenths along = 0;   // extent along the strip
  Tenths across = 0;  // extent across it
};

struct Frame {
  int sheet = 0;
  bool stripsAlongLength = true;  // strips run along the sheet's length (first cuts y = const)
  Tenths along = 0;
  Tenths across = 0;
  std::vector<FrameItem> items;  // each part in each orientation that fits
};

struct FrameStack {
  Tenths width = 0;        // along the strip
  std::vector<int> items;  // frame item indices, bottom to top
};

struct FrameStrip {
  Tenths height = 0;  // across
  std::vector<FrameStack> stacks;
};

struct FramePattern {
  std::vector<FrameStrip> strips;
};

// The frames of a sheet size the job's first-cut direction allows.
std::vector<Frame> SheetFrames(const SheetJob& job, int sheet);

// How many of each part a frame pattern holds.
std::vector<std::int64_t> PartCounts(const SheetJob& job, const Frame& frame,
                                     const FramePattern& pattern);

// The pattern placed on the sheet, in millimetre tenths from its corner.
SheetPattern PlacePattern(const SheetJob& job, const Frame& frame, const FramePattern& pattern);
