#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// How many pieces of each of a job's items one bar holds. Only the items it holds are kept: a
// bar holds a few of the job's lengths, a job may have thousands, and a plan thousands of bars,
// so a count for every item on every bar would take lengths times bars.
class PatternCounts {
 public:
  struct Held {
    std::size_t item = 0;
    std::int64_t count = 0;  // above zero
  };

  PatternCounts() = default;
  // None of `items` items.
  explicit PatternCounts(std::size_t items) : size_(items) {}
  // From a count per item.
  PatternCounts(
      const std::vector<std::int64_t>& counts);  // NOLINT: a plain count list reads as one
  PatternCounts(std::initializer_list<std::int64_t> counts);

  // The number of items, held or not.
  std::size_t size() const { return size_; }
  std::int64_t operator[](std::size_t item) const;
  void Set(std::size_t item, std::int64_t count);
  void Add(std::size_t item, std::int64_t delta) { Set(item, (*this)[item] + delta); }

  // The items held, in item order.
  const std::vector<Held>& HeldItems() const { return held_; }
  std::vector<Held>::const_iterator begin() const { return held_.begin(); }
  std::vector<Held>::const_iterator end() const { return held_.end(); }
  bool Empty() const { return held_.empty(); }

  std::vector<std::int64_t> Dense() const;

  bool operator==(const PatternCounts& other) const;
  bool operator!=(const PatternCounts& other) const { return !(*this == other); }
  // The order of the counts written out item by item, as a vector of them would compare: the
  // solver's maps of patterns keep the order they always had.
  bool operator<(const PatternCounts& other) const;

 private:
  std::vector<Held>::iterator Place(std::size_t item);

  std::size_t size_ = 0;
  std::vector<Held> held_;
};
