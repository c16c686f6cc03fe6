/*
 * Joins whichever figures are known, each led by its own comma so the result can follow other
 * text.
 */
#include "plans_common/group_summary_texts.h"

#include "plans_common/plan_figures.h"

std::string MassAndCostText(std::optional<std::int64_t> grams,
                            std::optional<std::int64_t> kopecks) {
  std::string text;
  if (grams) text += ", " + KilogramText(*grams);
  if (kopecks) text += ", " + RoubleText(*kopecks);
  return text;
}
