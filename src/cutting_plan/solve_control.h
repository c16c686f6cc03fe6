#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// What a caller (the command line, or a window solving one group at a time) may ask of a
// running solve: a time limit, a cancel flag set from another thread, and progress reports.

struct SolveProgress {
  std::string stage;             // Russian, for a status line
  std::int64_t bestBars = 0;     // bars of the best plan so far (before surplus pieces are
                                 // dropped, which may free a bar), 0 before the first
  std::int64_t boundBars = 0;    // no plan needs fewer bars
};

struct SolveOptions {
  double timeLimitSeconds = 10;
  const std::atomic<bool>* cancel = nullptr;
  std::function<void(const SolveProgress&)> progress;
};

// The clock of one solve.
class SolveClock {
 public:
  explicit SolveClock(const SolveOptions& options);
  double Elapsed() const;
  double Remaining() const;
  bool Cancelled() const;
  // Time is up or the caller cancelled: stop improving, finish what is in hand.
  bool MustStop() const { return Cancelled() || Remaining() <= 0; }
  void Report(const SolveProgress& progress) const;

 private:
  std::chrono::steady_clock::time_point start_;
  const SolveOptions& options_;
};
