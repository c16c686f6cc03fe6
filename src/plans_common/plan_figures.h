#pragma once

#include <cstdint>
#include <string>

// A plan's figures for people, alike for bars and sheets: "1 234,500 кг", "8,4 %",
// "1 234,56 руб" (digit groups parted by no-break spaces).
std::string KilogramText(std::int64_t grams);
std::string PermilleText(std::int64_t permille);
std::string RoubleText(std::int64_t kopecks);
