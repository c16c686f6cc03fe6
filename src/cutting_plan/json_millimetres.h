#pragma once

#include <nlohmann/json.hpp>

#include "cutting_plan/cut_model.h"

// Whole millimetres as integers, tenths as the nearest double (36.6), which JSON writes back
// as the shortest text that reads as it: exact, whatever the locale.
inline nlohmann::ordered_json JsonMillimetres(Tenths length) {
  if (length % 10 == 0) return length / 10;
  return static_cast<double>(length) / 10.0;
}
