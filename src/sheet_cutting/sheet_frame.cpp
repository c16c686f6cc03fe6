/*
 * Converts between sheet coordinates and frames, in which strips run along one axis and sizes
 * already carry a kerf. SheetFrames builds a frame for each allowed strip direction and lists the
 * part orientations that fit it. A pattern's stacks hold indices into that list, so PartCounts and
 * PlacePattern must be given the same frame the pattern was built on.
 */
#include "sheet_cutting/sheet_frame.h"

std::vector<Frame> SheetFrames(const SheetJob& job, int sheet) {
  const SheetSettings& settings = job.settings;
  const SheetSize& size = job.sheets[sheet];
  // One kerf is added back because the last part in a row needs no cut after it. With length 1000,
  // trim 10 and kerf 4 this gives 984, which two parts of 488, widened to 492, fill exactly.
  const Tenths length = size.length - 2 * settings.trim + settings.kerf;
  const Tenths width = size.width - 2 * settings.trim + settings.kerf;
  std::vector<Frame> frames;
  for (const bool alongLength : {true, false}) {
    if (settings.firstCut == FirstCut::AlongLength && !alongLength) continue;
    if (settings.firstCut == FirstCut::AcrossLength && alongLength) continue;
    Frame frame{sheet, alongLength, alongLength ? length : width, alongLength ? width : length, {}};
    for (std::size_t p = 0; p < job.parts.size(); ++p) {
      const SheetPart& part = job.parts[p];
      for (const bool rotated : {false, true}) {
        // A square turned round would be a second, identical item.
        if (rotated && (!part.mayRotate || part.length == part.width)) continue;
        // Extents along the sheet's length (x) and width (y) as placed.
        const Tenths x = (rotated ? part.width : part.length) + settings.kerf;
        const Tenths y = (rotated ? part.length : part.width) + settings.kerf;
        FrameItem item{static_cast<int>(p), rotated, alongLength ? x : y, alongLength ? y : x};
        if (item.along <= frame.along && item.across <= frame.across) frame.items.push_back(item);
      }
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

std::vector<std::int64_t> PartCounts(const SheetJob& job, const Frame& frame,
                                     const FramePattern& pattern) {
  std::vector<std::int64_t> counts(job.parts.size(), 0);
  for (const FrameStrip& strip : pattern.strips) {
    for (const FrameStack& stack : strip.stacks) {
      for (const int item : stack.items) ++counts[frame.items[item].part];
    }
  }
  return counts;
}

SheetPattern PlacePattern(const SheetJob& job, const Frame& frame, const FramePattern& pattern) {
  const SheetSettings& settings = job.settings;
  SheetPattern placed{frame.sheet, 1, {}};
  Tenths stripStart = 0;
  for (const FrameStrip& strip : pattern.strips) {
    Tenths stackStart = 0;
    for (const FrameStack& stack : strip.stacks) {
      Tenths itemStart = stripStart;
      for (const int index : stack.items) {
        const FrameItem& item = frame.items[index];
        const Tenths along = stackStart, across = itemStart;
        // Extents lose the kerf but starts advance by widened sizes, which leaves the gap for the
        // cut: at kerf 4, an item of 104 across is placed 100 wide and the next begins at 104.
        const Tenths alongExtent = item.along - settings.kerf;
        const Tenths acrossExtent = item.across - settings.kerf;
        PlacedPart part;
        part.part = item.part;
        part.rotated = item.rotated;
        part.x = settings.trim + (frame.stripsAlongLength ? along : across);
        part.y = settings.trim + (frame.stripsAlongLength ? across : along);
        part.length = frame.stripsAlongLength ? alongExtent : acrossExtent;
        part.width = frame.stripsAlongLength ? acrossExtent : alongExtent;
        placed.parts.push_back(part);
        itemStart += item.across;
      }
      stackStart += stack.width;
    }
    stripStart += strip.height;
  }
  return placed;
}
