/*
 * Puts units after numbers formatted by the foundation helpers; 84 permille, with one decimal,
 * reads "8,4 %".
 */
#include "plans_common/plan_figures.h"

#include "foundation/decimal_text.h"

std::string KilogramText(std::int64_t grams) { return MassText(grams) + " кг"; }
std::string PermilleText(std::int64_t permille) { return FixedText(permille, 1) + " %"; }
std::string RoubleText(std::int64_t kopecks) { return GroupedMoneyText(kopecks) + " руб"; }
