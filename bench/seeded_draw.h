#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// Numbers drawn from a seed, the same on every machine and standard library: std::mt19937_64's
// output is fixed by the standard, the distributions' is not, so draw with plain modulo
// arithmetic (its slight bias does not matter for benchmark jobs).
class SeededDraw {
 public:
  explicit SeededDraw(std::uint64_t seed) : engine_(seed) {}
  // A whole number from `low` to `high`, both included.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(engine_() % static_cast<std::uint64_t>(high - low + 1));
  }
  // `items` in a random order (Fisher–Yates).
  template <class Item>
  void Shuffle(std::vector<Item>& items) {
    for (std::size_t k = items.size(); k > 1; --k) {
      std::swap(items[k - 1], items[Between(0, static_cast<std::int64_t>(k) - 1)]);
    }
  }

 private:
  std::mt19937_64 engine_;
};
