#pragma once

#include <string>
#include <utility>

#include "bill_of_materials/item_inputs.h"

// Rows the plan windows' tests put into a bill: a steel tube 20×5 at 85 000 руб/т, and a
// strip/sheet row at 90 000 руб/т (length in metres, width and thickness in millimetres).

inline ItemInputs SteelTube(std::string length, std::string count) {
  return {PageId::RoundTube,
          "Сталь Ст 3",
          "",
          0,
          {{FieldId::l, std::move(length)}, {FieldId::d1, "10"}, {FieldId::d2, "20"}},
          std::move(count),
          8'500'000};
}

inline ItemInputs Sheet(std::string material, std::string length, std::string width,
                        std::string thickness, std::string count) {
  return {PageId::Strip,
          std::move(material),
          "",
          0,
          {{FieldId::ll, std::move(length)},
           {FieldId::al, std::move(width)},
           {FieldId::bl, std::move(thickness)}},
          std::move(count),
          9'000'000};
}
