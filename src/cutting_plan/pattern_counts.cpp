/*
 * Stores the counts sparsely: entries sorted by item, none of them zero, beside a size that also
 * covers the items not held. Set finds an entry's position through Place and keeps that order,
 * which the binary searches and both comparisons rely on.
 */
#include "cutting_plan/pattern_counts.h"

#include <algorithm>
#include <cstdint>

// Walking the counts by index leaves the entries sorted: {0, 3, 0, 2} gives size 4 and entries (1,
// 3) and (3, 2).
PatternCounts::PatternCounts(const std::vector<std::int64_t>& counts) : size_(counts.size()) {
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] != 0) held_.push_back({i, counts[i]});
  }
}

PatternCounts::PatternCounts(std::initializer_list<std::int64_t> counts)
    : PatternCounts(std::vector<std::int64_t>(counts)) {}

std::vector<PatternCounts::Held>::iterator PatternCounts::Place(std::size_t item) {
  // Patterns are mostly built item by item, in order: the end is the usual place.
  if (held_.empty() || held_.back().item < item) return held_.end();
  return std::lower_bound(held_.begin(), held_.end(), item,
                          [](const Held& held, std::size_t i) { return held.item < i; });
}

std::int64_t PatternCounts::operator[](std::size_t item) const {
  const auto at = std::lower_bound(held_.begin(), held_.end(), item,
                                   [](const Held& held, std::size_t i) { return held.item < i; });
  return at != held_.end() && at->item == item ? at->count : 0;
}

void PatternCounts::Set(std::size_t item, std::int64_t count) {
  // The size never shrinks, and even a zero count past the end raises it, which both comparisons
  // notice.
  if (item >= size_) size_ = item + 1;
  const auto at = Place(item);
  const bool held = at != held_.end() && at->item == item;
  if (count == 0) {
    // A zero entry left here would make equal counts compare as different, since equality matches
    // entry by entry.
    if (held) held_.erase(at);
  } else if (held) {
    at->count = count;
  } else {
    held_.insert(at, {item, count});
  }
}

std::vector<std::int64_t> PatternCounts::Dense() const {
  std::vector<std::int64_t> counts(size_, 0);
  for (const Held& held : held_) counts[held.item] = held.count;
  return counts;
}

bool PatternCounts::operator==(const PatternCounts& other) const {
  if (size_ != other.size_ || held_.size() != other.held_.size()) return false;
  for (std::size_t k = 0; k < held_.size(); ++k) {
    if (held_[k].item != other.held_[k].item || held_[k].count != other.held_[k].count) {
      return false;
    }
  }
  return true;
}

bool PatternCounts::operator<(const PatternCounts& other) const {
  const std::vector<Held>& x = held_;
  const std::vector<Held>& y = other.held_;
  // Items below both sizes compare by count, a missing one counting zero; past the shorter
  // size, as between a vector and a longer one it begins.
  auto ended = [&](std::size_t item) { return item >= size_ || item >= other.size_; };
  std::size_t a = 0, b = 0;
  while (a < x.size() || b < y.size()) {
    // A side that has run out offers SIZE_MAX, so the other side's next item is taken.
    const std::size_t i =
        std::min(a < x.size() ? x[a].item : SIZE_MAX, b < y.size() ? y[b].item : SIZE_MAX);
    // With {1, 0} against {1, 0, 2}, item 2 lies past the shorter size, so the sizes decide and
    // the shorter comes first.
    if (ended(i)) break;
    const std::int64_t left = a < x.size() && x[a].item == i ? x[a++].count : 0;
    const std::int64_t right = b < y.size() && y[b].item == i ? y[b++].count : 0;
    if (left != right) return left < right;
  }
  return size_ < other.size_;
}
