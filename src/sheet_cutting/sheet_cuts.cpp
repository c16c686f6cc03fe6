#include "sheet_cutting/sheet_cuts.h"

#include <algorithm>
#include <array>
#include <functional>
#include <queue>
#include <set>
#include <utility>

// Everything below works on parts and regions widened by one kerf towards their far ends: a
// cut is then a line, at c, whose kerf is [c - kerf, c) in the sheet, and a part may touch the
// next one or the region's far end exactly.

namespace {

constexpr int kX = 0;
constexpr int kY = 1;
// Deeper than any real pattern needs; guards the recursion against a runaway staircase.
constexpr int kMostStagesTried = 64;

struct Box {
  std::array<Tenths, 2> lo{};
  std::array<Tenths, 2> hi{};
};

std::string PointText(const PlacedPart& placed) {
  return "(" + MillimetreText(placed.x) + "; " + MillimetreText(placed.y) + ")";
}

class PartNames {
 public:
  PartNames(const SheetJob& job, const SheetPattern& pattern) : job_(job), pattern_(pattern) {}

  // "400 × 200 «косынка» в точке (10; 20)"
  std::string operator()(int member) const {
    const PlacedPart& placed = pattern_.parts[static_cast<std::size_t>(member)];
    const auto index = static_cast<std::size_t>(placed.part);
    return SheetPartText(job_.parts[index], index) + " в точке " + PointText(placed);
  }

 private:
  const SheetJob& job_;
  const SheetPattern& pattern_;
};

// One way round (first cuts along y or x) of splitting the widened parts into slabs, stage by
// stage, at every place a cut can pass.
class Decomposition {
 public:
  Decomposition(const std::vector<Box>& boxes, const SheetSettings& settings, int firstAxis,
                const PartNames& names)
      : boxes_(boxes), settings_(settings), firstAxis_(firstAxis), names_(names) {}

  Status Run(const Box& region) {
    std::vector<int> members(boxes_.size());
    for (std::size_t i = 0; i < members.size(); ++i) members[i] = static_cast<int>(i);
    if (members.empty()) {
      AddWaste(region);
      return Success();
    }
    return Split(region, 1, members, false);
  }

  int StagesUsed() const { return stagesUsed_; }
  std::vector<GuillotineCut>& Cuts() { return cuts_; }
  std::vector<WastePiece>& Waste() { return waste_; }

 private:
  struct Slab {
    Tenths lo = 0;
    Tenths hi = 0;
    std::vector<int> members;  // empty: waste
  };

  int AxisOf(int stage) const { return stage % 2 == 1 ? firstAxis_ : 1 - firstAxis_; }

  // The region cut across `axis` into its slabs, in order; gaps become slabs of waste.
  std::vector<Slab> Slabs(const Box& region, int axis, std::vector<int> members) const {
    std::sort(members.begin(), members.end(), [&](int a, int b) {
      return std::make_pair(boxes_[a].lo[axis], a) < std::make_pair(boxes_[b].lo[axis], b);
    });
    std::vector<Slab> slabs;
    Tenths end = region.lo[axis];
    for (int member : members) {
      const Box& box = boxes_[member];
      if (!slabs.empty() && !slabs.back().members.empty() && box.lo[axis] < end) {
        slabs.back().members.push_back(member);
        end = std::max(end, box.hi[axis]);
        slabs.back().hi = end;
        continue;
      }
      if (box.lo[axis] > end) slabs.push_back({end, box.lo[axis], {}});
      slabs.push_back({box.lo[axis], box.hi[axis], {member}});
      end = box.hi[axis];
    }
    if (end < region.hi[axis]) slabs.push_back({end, region.hi[axis], {}});
    return slabs;
  }

  Status Split(const Box& region, int stage, const std::vector<int>& members,
               bool previousStageCutNothing) {
    if (stage > kMostStagesTried) {
      return Fail("раскрою нужно больше " + std::to_string(kMostStagesTried) + " стадий резки");
    }
    const int axis = AxisOf(stage);
    const std::vector<Slab> slabs = Slabs(region, axis, members);
    const bool cutsNothing = slabs.size() == 1;
    if (cutsNothing && previousStageCutNothing) return Stuck(members);
    if (!cutsNothing) stagesUsed_ = std::max(stagesUsed_, stage);
    for (std::size_t i = 0; i < slabs.size(); ++i) {
      Box piece = region;
      piece.lo[axis] = slabs[i].lo;
      piece.hi[axis] = slabs[i].hi;
      // The saw takes each slab off before cutting it up: depth first, from the origin out.
      if (i + 1 < slabs.size()) AddCut(stage, axis, slabs[i].hi, region);
      if (slabs[i].members.empty()) {
        AddWaste(piece);
      } else if (Status done = Finish(piece, stage, slabs[i].members, cutsNothing); !done) {
        return done;
      }
    }
    return Success();
  }

  // A slab of stage `stage`: one part is done, or trimmed by one cut; more go to the next stage.
  Status Finish(const Box& slab, int stage, const std::vector<int>& members, bool stageCutNothing) {
    if (members.size() > 1) return Split(slab, stage + 1, members, stageCutNothing);
    const Box& part = boxes_[members.front()];
    const int across = AxisOf(stage + 1);
    const bool fromStart = part.lo[across] == slab.lo[across];
    const bool toEnd = part.hi[across] == slab.hi[across];
    if (fromStart && toEnd) return Success();
    if (!fromStart && !toEnd) return Split(slab, stage + 1, members, false);
    Box rest = slab;
    if (fromStart) {
      rest.lo[across] = part.hi[across];
    } else {
      rest.hi[across] = part.lo[across];
    }
    AddCut(settings_.stages + 1, across, fromStart ? part.hi[across] : part.lo[across], slab);
    AddWaste(rest);
    return Success();
  }

  Status Stuck(const std::vector<int>& members) const {
    constexpr std::size_t kNamed = 3;
    std::string list;
    for (std::size_t i = 0; i < members.size() && i < kNamed; ++i) {
      list += (i == 0 ? "" : ", ") + names_(members[i]);
    }
    if (members.size() > kNamed) {
      list += " и ещё " + std::to_string(members.size() - kNamed);
    }
    return Fail("детали " + list +
                " нельзя отделить друг от друга сквозными (гильотинными) резами");
  }

  // A cut whose line lies at widened `line` across `axis`, running the length of `region`.
  void AddCut(int stage, int axis, Tenths line, const Box& region) {
    GuillotineCut cut;
    cut.stage = stage;
    cut.alongLength = axis == kY;
    cut.position = line - settings_.kerf;
    cut.from = region.lo[1 - axis];
    cut.to = region.hi[1 - axis] - settings_.kerf;
    cuts_.push_back(cut);
  }

  void AddWaste(const Box& widened) {
    WastePiece piece;
    piece.x = widened.lo[kX];
    piece.y = widened.lo[kY];
    piece.length = widened.hi[kX] - widened.lo[kX] - settings_.kerf;
    piece.width = widened.hi[kY] - widened.lo[kY] - settings_.kerf;
    // A sliver under a kerf goes with the cut.
    if (piece.length <= 0 || piece.width <= 0) return;
    const Tenths keepLength = settings_.keepLength;
    const Tenths keepWidth = settings_.keepWidth;
    if (keepLength > 0 || keepWidth > 0) {
      piece.kept = (piece.length >= keepLength && piece.width >= keepWidth) ||
                   (piece.length >= keepWidth && piece.width >= keepLength);
    }
    waste_.push_back(piece);
  }

  const std::vector<Box>& boxes_;
  const SheetSettings& settings_;
  const int firstAxis_;
  const PartNames& names_;
  int stagesUsed_ = 0;
  std::vector<GuillotineCut> cuts_;
  std::vector<WastePiece> waste_;
};

// Parts that overlap, or stand closer than a kerf so no cut can pass between them. Sweeps
// along x; the widened parts crossing the sweep line are apart along y, so only the
// neighbours of a new part along y can touch it.
Status CheckApart(const std::vector<Box>& boxes, const std::vector<PlacedPart>& parts,
                  const SheetSettings& settings, const PartNames& names) {
  std::vector<int> order(boxes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::make_pair(boxes[a].lo[kX], a) < std::make_pair(boxes[b].lo[kX], b);
  });
  using Leaving = std::pair<Tenths, int>;
  std::priority_queue<Leaving, std::vector<Leaving>, std::greater<>> leaving;
  std::set<std::pair<Tenths, int>> crossing;  // by the widened part's y
  for (int part : order) {
    const Box& box = boxes[part];
    while (!leaving.empty() && leaving.top().first <= box.lo[kX]) {
      crossing.erase({boxes[leaving.top().second].lo[kY], leaving.top().second});
      leaving.pop();
    }
    // The crossing part starting last below this one's far y is the only one that can meet it.
    auto next = crossing.lower_bound({box.hi[kY], -1});
    if (next != crossing.begin()) {
      const int other = std::prev(next)->second;
      if (boxes[other].hi[kY] > box.lo[kY]) {
        const PlacedPart& a = parts[static_cast<std::size_t>(other)];
        const PlacedPart& b = parts[static_cast<std::size_t>(part)];
        const bool overlap = a.x < b.x + b.length && b.x < a.x + a.length && a.y < b.y + b.width &&
                             b.y < a.y + a.width;
        if (overlap) return Fail("детали " + names(other) + " и " + names(part) + " перекрываются");
        return Fail("между деталями " + names(other) + " и " + names(part) +
                    " меньше ширины реза (" + MillimetreText(settings.kerf) + " мм)");
      }
    }
    crossing.insert({box.lo[kY], part});
    leaving.push({box.hi[kX], part});
  }
  return Success();
}

// The four edge trims, those parallel to the first stage's cuts first: they run the whole
// sheet, the other two run between them. A trim includes its cut, so the kerf ends where the
// trimmed sheet begins; a trim narrower than the kerf is cut from the very edge.
void AddEdgeTrims(const SheetSize& sheet, const SheetSettings& settings, int firstAxis,
                  std::vector<GuillotineCut>& cuts) {
  if (settings.trim <= 0) return;
  const std::array<Tenths, 2> size{sheet.length, sheet.width};
  for (const int axis : {firstAxis, 1 - firstAxis}) {
    const int along = 1 - axis;
    const bool first = axis == firstAxis;
    for (const Tenths position :
         {std::max<Tenths>(0, settings.trim - settings.kerf), size[axis] - settings.trim}) {
      GuillotineCut cut;
      cut.stage = 0;
      cut.alongLength = axis == kY;
      cut.position = position;
      cut.from = first ? 0 : settings.trim;
      cut.to = first ? size[along] : size[along] - settings.trim;
      cuts.push_back(cut);
    }
  }
}

std::string DirectionText(int firstAxis) {
  return firstAxis == kY ? "первых резах вдоль длины листа" : "первых резах поперёк листа";
}

}  // namespace

Expected<PatternCuts> CutPattern(const SheetJob& job, const SheetPattern& pattern) {
  const SheetSettings& settings = job.settings;
  if (pattern.sheet < 0 || static_cast<std::size_t>(pattern.sheet) >= job.sheets.size()) {
    return Fail("раскрой ссылается на лист, которого нет в задании");
  }
  const SheetSize& sheet = job.sheets[static_cast<std::size_t>(pattern.sheet)];
  const Tenths trim = settings.trim;
  const Tenths kerf = settings.kerf;
  for (const PlacedPart& placed : pattern.parts) {
    if (placed.part < 0 || static_cast<std::size_t>(placed.part) >= job.parts.size()) {
      return Fail("деталь в точке " + PointText(placed) + " не из задания");
    }
  }
  const PartNames names(job, pattern);
  std::vector<Box> boxes;
  for (std::size_t i = 0; i < pattern.parts.size(); ++i) {
    const PlacedPart& placed = pattern.parts[i];
    const int member = static_cast<int>(i);
    if (placed.length <= 0 || placed.width <= 0) {
      return Fail("деталь " + names(member) + " положена без размеров");
    }
    if (placed.x < trim || placed.y < trim || placed.x + placed.length > sheet.length - trim ||
        placed.y + placed.width > sheet.width - trim) {
      return Fail("деталь " + names(member) + " выходит за край листа " + SheetSizeText(sheet) +
                  (trim > 0 ? " за вычетом обрезки кромки " + MillimetreText(trim) + " мм" : ""));
    }
    Box box;
    box.lo = {placed.x, placed.y};
    box.hi = {placed.x + placed.length + kerf, placed.y + placed.width + kerf};
    boxes.push_back(box);
  }
  if (Status apart = CheckApart(boxes, pattern.parts, settings, names); !apart) {
    return Fail(apart.Error());
  }

  Box trimmed;
  trimmed.lo = {trim, trim};
  trimmed.hi = {sheet.length - trim + kerf, sheet.width - trim + kerf};
  std::vector<int> tried;
  if (settings.firstCut != FirstCut::AcrossLength) tried.push_back(kY);
  if (settings.firstCut != FirstCut::AlongLength) tried.push_back(kX);
  std::vector<Decomposition> ways;
  ways.reserve(tried.size());
  for (const int firstAxis : tried) {
    ways.emplace_back(boxes, settings, firstAxis, names);
    if (Status cut = ways.back().Run(trimmed); !cut) return Fail(cut.Error());
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < ways.size(); ++i) {
    if (ways[i].StagesUsed() < ways[best].StagesUsed()) best = i;
  }
  Decomposition& way = ways[best];
  if (way.StagesUsed() > settings.stages) {
    std::string message = "раскрою нужно стадий резки: " + std::to_string(way.StagesUsed());
    if (settings.firstCut != FirstCut::Either) {
      const int other = 1 - tried.front();
      Decomposition otherWay(boxes, settings, other, names);
      message += " при " + DirectionText(tried.front());
      if (otherWay.Run(trimmed) && otherWay.StagesUsed() <= settings.stages) {
        message += " (при " + DirectionText(other) + " хватило бы " +
                   std::to_string(otherWay.StagesUsed()) + ")";
      }
    }
    return Fail(message + ", а задано " + std::to_string(settings.stages));
  }

  PatternCuts result;
  AddEdgeTrims(sheet, settings, tried[best], result.cuts);
  result.cuts.insert(result.cuts.end(), way.Cuts().begin(), way.Cuts().end());
  for (std::size_t i = 0; i < result.cuts.size(); ++i) {
    result.cuts[i].number = static_cast<int>(i + 1);
  }
  result.waste = std::move(way.Waste());
  result.stagesUsed = way.StagesUsed();
  return result;
}
