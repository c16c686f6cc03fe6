#include "cutting_plan/pattern_pricing.h"

#include <emmintrin.h>

#include <algorithm>
#include <numeric>

namespace {

constexpr double kValueTolerance = 1e-9;
// Beyond this many nodes the branch and bound stops and says so.
constexpr std::int64_t kNodeBudget = 5'000'000;
// Tables this small (cells of capacity times split items) are filled at once, since they also
// give other good fillings; before a larger one the branch and bound gets this many nodes, and
// no more than the table would cost (a node costs about as much as kCellsPerNode cells).
constexpr std::int64_t kSmallTable = 250'000;
constexpr std::int64_t kSearchBeforeTable = 20'000;
constexpr std::int64_t kCellsPerNode = 20;
constexpr std::int64_t kLargeTable = 40'000'000;
// Fillings a table gives besides its best.
constexpr std::size_t kOtherFillings = 4;
// Work in the solve's units (SolveClock), each about a tenth of a microsecond: a search sorts
// its items, then a node costs about a tenth of a unit and a cell of the table a two-hundredth.
constexpr std::int64_t kNodesPerUnit = 10;
constexpr std::int64_t kCellsPerUnit = 200;

std::int64_t Fits(const KnapsackItem& item, std::int64_t capacity) {
  return std::min(item.bound, capacity / item.weight);
}

// Depth-first search over items in falling value density, bounded by the fractional filling.
class BranchAndBound {
 public:
  BranchAndBound(const std::vector<KnapsackItem>& items, std::int64_t capacity)
      : items_(items), capacity_(capacity), counts_(items.size(), 0) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].value > kValueTolerance && items[i].bound > 0 && items[i].weight <= capacity) {
        order_.push_back(i);
      }
    }
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
      return items[a].value * static_cast<double>(items[b].weight) >
             items[b].value * static_cast<double>(items[a].weight);
    });
  }

  KnapsackSolution Best(std::int64_t nodeBudget) {
    best_.counts.assign(items_.size(), 0);
    mode_ = Mode::Best;
    nodeBudget_ = nodeBudget;
    Search(0, capacity_, 0.0);
    best_.proven = nodes_ <= nodeBudget_;
    best_.work =
        static_cast<std::int64_t>(items_.size()) + std::min(nodes_, nodeBudget_) / kNodesPerUnit;
    return best_;
  }

  Fillings AtLeast(double threshold, std::size_t maxCount) {
    mode_ = Mode::Enumerate;
    threshold_ = threshold;
    maxCount_ = maxCount;
    Search(0, capacity_, 0.0);
    return {found_, nodes_ <= nodeBudget_ && found_.size() < maxCount};
  }

 private:
  enum class Mode { Best, Enumerate };

  double Bound(std::size_t depth, std::int64_t room, double value) const {
    for (std::size_t k = depth; k < order_.size() && room > 0; ++k) {
      const KnapsackItem& item = items_[order_[k]];
      const std::int64_t whole = std::min(item.bound, room / item.weight);
      value += static_cast<double>(whole) * item.value;
      room -= whole * item.weight;
      if (whole < item.bound && room > 0) {
        return value + item.value * static_cast<double>(room) / static_cast<double>(item.weight);
      }
    }
    return value;
  }

  bool Pruned(std::size_t depth, std::int64_t room, double value) const {
    const double bound = Bound(depth, room, value);
    if (mode_ == Mode::Best) return bound <= best_.value + kValueTolerance;
    return bound < threshold_ - kValueTolerance;
  }

  bool Maximal(std::int64_t room) const {
    for (std::size_t k = 0; k < order_.size(); ++k) {
      const std::size_t i = order_[k];
      if (counts_[i] < items_[i].bound && items_[i].weight <= room) return false;
    }
    return true;
  }

  void Search(std::size_t depth, std::int64_t room, double value) {
    if (++nodes_ > nodeBudget_ || found_.size() >= maxCount_) return;
    // Items that no longer fit are skipped at once rather than branched on.
    while (depth < order_.size() && items_[order_[depth]].weight > room) ++depth;
    if (mode_ == Mode::Best && value > best_.value + kValueTolerance) {
      best_.value = value;
      best_.counts = counts_;
    }
    if (depth == order_.size()) {
      if (mode_ == Mode::Enumerate && value >= threshold_ - kValueTolerance && Maximal(room)) {
        found_.push_back(counts_);
      }
      return;
    }
    if (Pruned(depth, room, value)) return;
    const std::size_t i = order_[depth];
    const KnapsackItem& item = items_[i];
    for (std::int64_t n = Fits(item, room); n >= 0; --n) {
      counts_[i] = n;
      Search(depth + 1, room - n * item.weight, value + static_cast<double>(n) * item.value);
    }
    counts_[i] = 0;
  }

  const std::vector<KnapsackItem>& items_;
  std::int64_t capacity_;
  std::vector<std::size_t> order_;
  std::vector<std::int64_t> counts_;
  Mode mode_ = Mode::Best;
  KnapsackSolution best_;
  double threshold_ = 0;
  std::size_t maxCount_ = SIZE_MAX;
  std::vector<PatternCounts> found_;
  std::int64_t nodes_ = 0;
  std::int64_t nodeBudget_ = kNodeBudget;
};

struct SplitItem {
  std::size_t item;
  std::int64_t copies;
};

// Each bounded item becomes 0/1 items of 1, 2, 4, ... copies.
std::vector<SplitItem> SplitBounds(const std::vector<KnapsackItem>& items, std::int64_t capacity) {
  std::vector<SplitItem> split;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].value <= kValueTolerance) continue;
    std::int64_t left = Fits(items[i], capacity);
    for (std::int64_t part = 1; left > 0; part *= 2) {
      const std::int64_t copies = std::min(part, left);
      split.push_back({i, copies});
      left -= copies;
    }
  }
  return split;
}

std::int64_t WeightDivisor(const std::vector<KnapsackItem>& items) {
  std::int64_t divisor = 0;
  for (const KnapsackItem& item : items) divisor = std::gcd(divisor, item.weight);
  return std::max<std::int64_t>(divisor, 1);
}

std::int64_t TableCells(const std::vector<KnapsackItem>& items, std::int64_t capacity) {
  const std::int64_t divisor = WeightDivisor(items);
  return static_cast<std::int64_t>(SplitBounds(items, capacity).size()) * (capacity / divisor + 1);
}

void MarkTaken(std::uint64_t* taken, std::size_t cell) { taken[cell / 64] |= 1ULL << (cell % 64); }

bool IsTaken(const std::uint64_t* taken, std::size_t cell) {
  return (taken[cell / 64] >> (cell % 64)) & 1U;
}

// One 0/1 item joins the table: a cell takes it where that is worth more, and its bit says so.
// Cells go from the top down, so each reads the table as it was before this item. Eight cells
// at a time, two to a register (SSE2 is part of every x86-64), as most take nothing: an item
// of at least eight cells reads only cells below the block, not yet changed. The sums and
// comparisons are the same as one by one, so are the fillings.
void AddToTable(std::vector<double>& best, std::size_t weight, double value, std::uint64_t* taken) {
  constexpr std::size_t kBlock = 8;
  double* const cells = best.data();
  const __m128d add = _mm_set1_pd(value);
  const __m128d tolerance = _mm_set1_pd(kValueTolerance);
  std::size_t c = best.size();
  while (weight >= kBlock && c >= weight + kBlock) {
    c -= kBlock;
    __m128d with[kBlock / 2];
    __m128d without[kBlock / 2];
    __m128d better[kBlock / 2];
    int any = 0;
    for (std::size_t pair = 0; pair < kBlock / 2; ++pair) {
      with[pair] = _mm_add_pd(_mm_loadu_pd(cells + c + 2 * pair - weight), add);
      without[pair] = _mm_loadu_pd(cells + c + 2 * pair);
      better[pair] = _mm_cmpgt_pd(with[pair], _mm_add_pd(without[pair], tolerance));
      any |= _mm_movemask_pd(better[pair]);
    }
    if (any == 0) continue;
    for (std::size_t pair = 0; pair < kBlock / 2; ++pair) {
      const int mask = _mm_movemask_pd(better[pair]);
      if (mask == 0) continue;
      _mm_storeu_pd(cells + c + 2 * pair, _mm_or_pd(_mm_and_pd(better[pair], with[pair]),
                                                    _mm_andnot_pd(better[pair], without[pair])));
      if (mask & 1) MarkTaken(taken, c + 2 * pair);
      if (mask & 2) MarkTaken(taken, c + 2 * pair + 1);
    }
  }
  while (c-- > weight) {
    if (cells[c - weight] + value > cells[c] + kValueTolerance) {
      cells[c] = cells[c - weight] + value;
      MarkTaken(taken, c);
    }
  }
}

}  // namespace

KnapsackSolution BestFillingByTable(const std::vector<KnapsackItem>& items, std::int64_t capacity) {
  // Weights share a divisor (whole millimetres, say): the table counts in its units.
  const std::int64_t divisor = WeightDivisor(items);
  const auto cells = static_cast<std::size_t>(capacity / divisor + 1);
  const std::vector<SplitItem> split = SplitBounds(items, capacity);
  std::vector<double> best(cells, 0.0);
  const std::size_t words = (cells + 63) / 64;
  std::vector<std::uint64_t> taken(split.size() * words, 0);
  for (std::size_t k = 0; k < split.size(); ++k) {
    const KnapsackItem& item = items[split[k].item];
    const auto weight = static_cast<std::size_t>(item.weight / divisor * split[k].copies);
    AddToTable(best, weight, item.value * static_cast<double>(split[k].copies),
               taken.data() + k * words);
  }
  // The filling of each cell, traced back; returns the cells it takes.
  auto trace = [&](std::size_t cell, std::vector<std::int64_t>& counts) {
    counts.assign(items.size(), 0);
    std::size_t c = cell;
    for (std::size_t k = split.size(); k-- > 0;) {
      if (!IsTaken(taken.data() + k * words, c)) continue;
      counts[split[k].item] += split[k].copies;
      c -= static_cast<std::size_t>(items[split[k].item].weight / divisor * split[k].copies);
    }
    return cell - c;
  };
  KnapsackSolution solution;
  solution.value = best[cells - 1];
  solution.work = static_cast<std::int64_t>(split.size() * cells) / kCellsPerUnit;
  std::size_t used = trace(cells - 1, solution.counts);
  // The best fillings lighter than the one before: other columns for the same table.
  for (std::size_t more = 0; more < kOtherFillings && used > 0; ++more) {
    if (best[used - 1] <= kValueTolerance) break;
    std::vector<std::int64_t> counts;
    used = trace(used - 1, counts);
    solution.others.push_back(std::move(counts));
  }
  return solution;
}

KnapsackSolution BestFillingByBranchAndBound(const std::vector<KnapsackItem>& items,
                                             std::int64_t capacity) {
  return BranchAndBound(items, capacity).Best(kNodeBudget);
}

KnapsackSolution FillingWithin(const std::vector<KnapsackItem>& items, std::int64_t capacity,
                               std::int64_t nodes) {
  return BranchAndBound(items, capacity).Best(nodes);
}

KnapsackSolution BestFilling(const std::vector<KnapsackItem>& items, std::int64_t capacity) {
  // Few pieces to a bar make the search short whatever the lengths; many pieces of nearly
  // equal worth make it long, and then a table, whose size is the bar in the lengths' divisor,
  // is the surer way.
  const std::int64_t cells = TableCells(items, capacity);
  if (cells <= kSmallTable) return BestFillingByTable(items, capacity);
  const std::int64_t search = std::min(kSearchBeforeTable, cells / kCellsPerNode);
  KnapsackSolution searched = BranchAndBound(items, capacity).Best(search);
  if (searched.proven || cells > kLargeTable) return searched;
  KnapsackSolution table = BestFillingByTable(items, capacity);
  table.work += searched.work;
  return table;
}

Fillings FillingsWorthAtLeast(const std::vector<KnapsackItem>& items, std::int64_t capacity,
                              double threshold, std::size_t maxCount) {
  Fillings fillings = BranchAndBound(items, capacity).AtLeast(threshold, maxCount);
  // Items worth nothing are left out of the fillings, so a plan that cuts them beside others
  // may use a filling not listed.
  for (const KnapsackItem& item : items) {
    if (item.value <= kValueTolerance && item.bound > 0 && item.weight <= capacity) {
      fillings.complete = false;
    }
  }
  return fillings;
}
