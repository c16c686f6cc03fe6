#pragma once

#include <string>
#include <vector>

#include "foundation/expected.h"
#include "sheet_cutting/sheet_model.h"

// The benchmark's two-dimensional instances, from a directory laid out as
// ../shared/benchmarks/cutting2d beside the checkout (README.md there): the 500 classic bin-packing
// instances (classes.zip, classes_bounds.csv) and Cintra's gcut1d–gcut12d with three priced sheet
// sizes (guillotine_sets.zip, best_known/).
//
// Orientation: both sources give a sheet's and a part's vertical side first (H W, h w) or as
// HEIGHT, and "first cuts horizontal" means first-stage cut lines that run along the sheet's
// horizontal side W. So W and w become our length (x) and H and h our width (y), and the first
// cuts run along the length: FirstCut::AlongLength.

// A published bound and the best known plan: in sheets for the classes, in cost for gcut.
struct PublishedBounds {
  double lower = 0;
  double bestKnown = 0;
};

struct SheetBenchInstance {
  std::string name;
  int group = 0;             // the class, 1–10; 0 for gcut and our workshop jobs
  SheetJob job;              // its parts may rotate; WithoutRotation gives the other variant
  PublishedBounds rotation;  // parts may turn by 90°; zero for our workshop jobs
  PublishedBounds fixed;     // parts may not
};

// The 500 classic instances, 3-stage, in the order of their files, with LB_R / UB_3NHR and
// LB_O / UB_3NHO from classes_bounds.csv. The message says what could not be read or matched.
Expected<std::vector<SheetBenchInstance>> ReadClassInstances(const std::string& dir);

// gcut1d–gcut12d, 2-stage, as the best-known tables list them, with their best known bound and
// value from data_variable_sized_bin_packing_2nhr_cintra2008.csv (rotation) and _2nho_ (fixed).
Expected<std::vector<SheetBenchInstance>> ReadGcutInstances(const std::string& dir);

// The same job with no part allowed to turn.
SheetJob WithoutRotation(SheetJob job);
