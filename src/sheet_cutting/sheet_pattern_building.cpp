/*
 * Fills one frame with strips of parts so that their summed value comes out high, taking no part
 * beyond its cap. BuildSheetPattern either hands over to BuildByStripKnapsack or adds strip after
 * strip, trying several heights and keeping the best by its rule. A strip comes from BuildStrip,
 * one knapsack along the frame with stacks topped up afterwards, or from BuildStripByStacks, one
 * knapsack per stack. The strip builders lower the caps they are given, so callers pass a copy and
 * adopt it only with the strip they keep.
 */
#include "sheet_cutting/sheet_pattern_building.h"

#include <algorithm>
#include <set>

#include "sheet_cutting/bounded_knapsack.h"

namespace {

// At most this many strip heights are tried for each strip, the tallest first.
constexpr std::size_t kHeightsTried = 12;
// Of those, the tallest few are also filled stack by stack, which costs a knapsack per stack.
constexpr std::size_t kHeightsByStacks = 3;

// For each part, the orientation that fits the test and is smallest by `size`, or -1.
template <class Fits, class Size>
std::vector<int> BestOrientation(const Frame& frame, std::size_t parts, Fits fits, Size size) {
  // Indexed by part and holding an index into frame.items; -1 marks a part with no orientation
  // that passes. At equal size the earlier item stays.
  std::vector<int> best(parts, -1);
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    const FrameItem& item = frame.items[i];
    if (!fits(item)) continue;
    int& chosen = best[item.part];
    if (chosen < 0 || size(item) < size(frame.items[chosen])) chosen = static_cast<int>(i);
  }
  return best;
}

// Parts over the bottom one of a stack, as valuable as fits in the height left.
void TopUpStack(const Frame& frame, const std::vector<double>& values,
                std::vector<std::int64_t>& caps, Tenths room, FrameStack& stack,
                std::int64_t* work) {
  // A part may go on top only if it is no wider than the stack and no higher than the room left.
  // Of two orientations that qualify, the lower one is used, since it takes less of that room.
  const std::vector<int> orientation = BestOrientation(
      frame, caps.size(),
      [&](const FrameItem& item) {
        return item.along <= stack.width && item.across <= room && caps[item.part] > 0 &&
               values[item.part] > 0;
      },
      [](const FrameItem& item) { return item.across; });
  std::vector<KnapsackEntry> entries;
  std::vector<int> itemOf;
  for (std::size_t part = 0; part < orientation.size(); ++part) {
    if (orientation[part] < 0) continue;
    const FrameItem& item = frame.items[orientation[part]];
    entries.push_back({item.across, values[part], caps[part]});
    itemOf.push_back(orientation[part]);
  }
  const std::vector<std::int64_t> taken = SolveBoundedKnapsack(entries, room, work);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    for (std::int64_t k = 0; k < taken[e]; ++k) stack.items.push_back(itemOf[e]);
    // The caps are shared by the whole strip, so what this stack takes is gone for the stacks
    // topped up after it.
    caps[frame.items[itemOf[e]].part] -= taken[e];
  }
}

// A strip and the summed value of its parts. When nothing could be placed it has no stacks, which
// is what callers test for.
struct BuiltStrip {
  FrameStrip strip;
  double value = 0;
};

// The most valuable strip of the given height: parts side by side, then stacked in three stages.
BuiltStrip BuildStrip(const Frame& frame, const std::vector<double>& values,
                      std::vector<std::int64_t>& caps, Tenths height, int stages,
                      std::int64_t* work) {
  // The orientation that takes least of the strip's length wins. In a strip 300 high, a part of
  // 300 × 200 that may turn fits both ways and is stood up: 200 along, 300 across.
  const std::vector<int> orientation = BestOrientation(
      frame, caps.size(),
      [&](const FrameItem& item) {
        return item.across <= height && caps[item.part] > 0 && values[item.part] > 0;
      },
      [](const FrameItem& item) { return item.along; });
  // One entry per part, so its cap binds directly. Two orientations entered separately could
  // together take more than the cap.
  std::vector<KnapsackEntry> entries;
  std::vector<int> itemOf;
  for (std::size_t part = 0; part < orientation.size(); ++part) {
    if (orientation[part] < 0) continue;
    entries.push_back({frame.items[orientation[part]].along, values[part], caps[part]});
    itemOf.push_back(orientation[part]);
  }
  const std::vector<std::int64_t> taken = SolveBoundedKnapsack(entries, frame.along, work);
  BuiltStrip built;
  built.strip.height = height;
  // Widest stacks first: the offcut gathers at the strip's end.
  std::vector<std::size_t> order;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (taken[e] > 0) order.push_back(e);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return frame.items[itemOf[a]].along > frame.items[itemOf[b]].along;
  });
  for (const std::size_t e : order) {
    const FrameItem& item = frame.items[itemOf[e]];
    caps[item.part] -= taken[e];
    for (std::int64_t k = 0; k < taken[e]; ++k) {
      // Every copy starts a stack of its own with that item at the bottom; the stack's width is
      // fixed by it from here on.
      built.strip.stacks.push_back({item.along, {itemOf[e]}});
    }
  }
  if (stages >= 3) {
    // Stacks are topped up in the order set above, so the widest, which accept the most kinds of
    // part, have first claim on the caps left.
    for (FrameStack& stack : built.strip.stacks) {
      TopUpStack(frame, values, caps, height - frame.items[stack.items.front()].across, stack,
                 work);
    }
  }
  Tenths used = 0;
  for (const FrameStack& stack : built.strip.stacks) {
    Tenths stackHeight = 0;
    for (const int item : stack.items) {
      stackHeight += frame.items[item].across;
      built.value += values[frame.items[item].part];
    }
    used = std::max(used, stackHeight);
  }
  // The strip shrinks to its tallest stack. If 400 was asked for but the stacks chosen reach only
  // 350, the other 50 stay free for further strips.
  built.strip.height = used;
  return built;
}

// The same height filled the other way: stack after stack, each the filling of the most value
// per unit of the strip's length, found for every stack width by one knapsack over the parts
// in order of their extent along the strip.
BuiltStrip BuildStripByStacks(const Frame& frame, const std::vector<double>& values,
                              std::vector<std::int64_t>& caps, Tenths height, std::int64_t* work) {
  BuiltStrip built;
  Tenths room = frame.along;
  Tenths used = 0;
  for (;;) {
    std::vector<int> items;
    // Both orientations of a part may be candidates at once here, unlike in BuildStrip.
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
      const FrameItem& item = frame.items[i];
      if (item.across <= height && item.along <= room && caps[item.part] > 0 &&
          values[item.part] > 0) {
        items.push_back(static_cast<int>(i));
      }
    }
    if (items.empty()) break;
    // After sorting by extent along the strip, the first k items are those that fit a stack as
    // wide as item k, so each prefix stands for one stack width.
    std::stable_sort(items.begin(), items.end(),
                     [&](int a, int b) { return frame.items[a].along < frame.items[b].along; });
    std::vector<KnapsackEntry> entries;
    for (const int i : items) {
      const FrameItem& item = frame.items[i];
      entries.push_back({item.across, values[item.part], caps[item.part]});
    }
    const PrefixKnapsacks stacks(entries, height, work);
    std::size_t bestPrefix = 0;
    double bestDensity = 0;
    for (std::size_t k = 1; k <= items.size(); ++k) {
      const Tenths width = frame.items[items[k - 1]].along;
      // Only the last item of a run of equal widths is scored, as its prefix holds all items of
      // that width. For widths 200, 200, 300 the prefixes tried are 2 and 3.
      if (k < items.size() && frame.items[items[k]].along == width) continue;
      // Value per unit of width, not total value, decides: 90,000 on a width of 300 gives 300 and
      // beats 100,000 on 400, which gives 250. Within the tolerance the narrower stack stays.
      const double density = stacks.Best(k) / static_cast<double>(width);
      if (density > bestDensity + 1e-15) {
        bestDensity = density;
        bestPrefix = k;
      }
    }
    if (bestPrefix == 0) break;
    // The knapsack caps each entry by itself, so two orientations of a part with cap 3 could ask
    // for up to 6. The caps are lowered item by item below, which holds the total to 3.
    const std::vector<std::int64_t> taken = stacks.Choice(bestPrefix);
    FrameStack stack;
    Tenths stackHeight = 0;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const FrameItem& item = frame.items[items[e]];
      // Both ways round of one part share its count.
      const std::int64_t take = std::min(taken[e], caps[item.part]);
      for (std::int64_t k = 0; k < take; ++k) stack.items.push_back(items[e]);
      caps[item.part] -= take;
      // The width comes from the items really taken, so it may be less than that of the prefix.
      stack.width = std::max(stack.width, take > 0 ? item.along : 0);
      stackHeight += take * item.across;
      built.value += static_cast<double>(take) * values[item.part];
    }
    // Each stack kept lowers some cap, so the loop comes to an end; a stack with no items would
    // change nothing and has to stop it.
    if (stack.items.empty()) break;
    room -= stack.width;
    used = std::max(used, stackHeight);
    built.strip.stacks.push_back(std::move(stack));
  }
  built.strip.height = used;
  return built;
}

}  // namespace

// Gilmore and Gomory's way: the best strip for every height with the parts' caps, then a
// knapsack of strips up the sheet, each kind no more often than its parts' caps allow; a strip
// whose parts an earlier one used up is filled again from what is left.
FramePattern BuildByStripKnapsack(const Frame& frame, const std::vector<double>& values,
                                  std::vector<std::int64_t> caps, int stages, std::int64_t* work) {
  std::set<Tenths, std::greater<>> heights;
  for (const FrameItem& item : frame.items) {
    if (caps[item.part] > 0 && values[item.part] > 0) heights.insert(item.across);
  }
  std::vector<FrameStrip> strips;
  std::vector<KnapsackEntry> entries;
  for (const Tenths height : heights) {
    // Each height starts from the full caps, so the strips are alternatives that may count on the
    // same parts.
    std::vector<std::int64_t> left = caps;
    BuiltStrip strip = BuildStrip(frame, values, left, height, stages, work);
    if (strip.strip.stacks.empty()) continue;
    // Copies are bounded by the frame and by the scarcest part. With 1000 across and a strip 300
    // high, 3 copies fit; if each uses 2 of a part with cap 5, only 2 are offered.
    std::int64_t copies = frame.across / strip.strip.height;
    for (std::size_t p = 0; p < caps.size(); ++p) {
      const std::int64_t used = caps[p] - left[p];
      if (used > 0) copies = std::min(copies, caps[p] / used);
    }
    entries.push_back({strip.strip.height, strip.value, std::max<std::int64_t>(copies, 1)});
    strips.push_back(std::move(strip.strip));
  }
  // This knapsack knows each strip's own number of copies but not that different strips compete
  // for parts. The loop below settles that as it places them.
  const std::vector<std::int64_t> taken = SolveBoundedKnapsack(entries, frame.across, work);
  FramePattern pattern;
  Tenths room = frame.across;
  for (std::size_t k = 0; k < strips.size(); ++k) {
    for (std::int64_t copy = 0; copy < taken[k]; ++copy) {
      std::vector<std::int64_t> left = caps;
      bool fits = true;
      for (const FrameStack& stack : strips[k].stacks) {
        // The count goes on after a shortage and may leave negative numbers in `left`, so the
        // refill starts again from `caps`.
        for (const int item : stack.items) fits &= --left[frame.items[item].part] >= 0;
      }
      FrameStrip strip = strips[k];
      if (!fits) {
        left = caps;
        strip = BuildStrip(frame, values, left, strips[k].height, stages, work).strip;
      }
      // A strip that is empty or too high is passed over without stopping, since a later one may
      // still fit. The caps change only for strips placed.
      if (strip.stacks.empty() || strip.height > room) continue;
      room -= strip.height;
      caps = std::move(left);
      pattern.strips.push_back(std::move(strip));
    }
  }
  return pattern;
}

FramePattern BuildSheetPattern(const Frame& frame, const std::vector<double>& values,
                               std::vector<std::int64_t> caps, int stages, StripChoice rule,
                               std::int64_t* work) {
  if (rule == StripChoice::Knapsack) {
    return BuildByStripKnapsack(frame, values, std::move(caps), stages, work);
  }
  FramePattern pattern;
  Tenths room = frame.across;
  for (;;) {
    // The heights are gathered again for every strip, because the room and the caps have shrunk
    // since the last one. The set runs from tallest to lowest.
    std::set<Tenths, std::greater<>> heights;
    for (const FrameItem& item : frame.items) {
      if (item.across <= room && caps[item.part] > 0 && values[item.part] > 0) {
        heights.insert(item.across);
      }
    }
    if (heights.empty()) break;
    BuiltStrip best;
    std::vector<std::int64_t> bestCaps;
    double bestScore = -1;
    std::size_t tried = 0;
    for (const Tenths height : heights) {
      // The comparison uses the old value and the body sees the new one: Tallest tries one height,
      // the other rules up to 12, and `tried` is 1 for the first. So the test against
      // kHeightsByStacks below covers the three tallest.
      if (tried++ == (rule == StripChoice::Tallest ? 1 : kHeightsTried)) break;
      std::vector<std::int64_t> left = caps;
      BuiltStrip strip = BuildStrip(frame, values, left, height, stages, work);
      if (stages >= 3 && tried <= kHeightsByStacks) {
        std::vector<std::int64_t> byStacksLeft = caps;
        BuiltStrip byStacks = BuildStripByStacks(frame, values, byStacksLeft, height, work);
        // The strip and its remaining caps change together; mixing one builder's strip with the
        // other's caps would miscount parts.
        if (byStacks.value > strip.value + 1e-12) {
          strip = std::move(byStacks);
          left = std::move(byStacksLeft);
        }
      }
      if (strip.strip.stacks.empty()) continue;
      // A strip worth 60,000 at height 200 scores 300 under Densest and beats one worth 80,000 at
      // height 400, which scores 200. Under Fullest the second wins.
      const double score = rule == StripChoice::Densest
                               ? strip.value / static_cast<double>(strip.strip.height)
                               : strip.value;
      // Starting from -1 lets the first strip with parts in. Near ties keep the earlier, taller
      // height.
      if (score > bestScore + 1e-12) {
        bestScore = score;
        best = std::move(strip);
        bestCaps = std::move(left);
      }
    }
    if (best.strip.stacks.empty()) break;
    room -= best.strip.height;
    caps = std::move(bestCaps);
    pattern.strips.push_back(std::move(best.strip));
  }
  return pattern;
}
