#pragma once

#include <array>
#include <string>

#include "bill_of_materials/item_inputs.h"

// The row as a buyer names it, in trade notation: "Труба 17×2, Сталь Ст 3",
// "Труба профильная 80×80×4", "Круг 13", "Лист 15×15" (thickness × width), "Арматура 12",
// "Уголок 25×16×3", "Шестигранник 15", "Швеллер 10П", "Двутавр 20Б1", "Шар 13".

// `sizes` holds the texts of every size of the page (PageInfo::sizes), the derived one included;
// a size left empty is shown as "…".
std::string TradeName(const ItemInputs& inputs, const std::array<std::string, 4>& sizes);

// The name of a bill row: from its typed sizes and the size the page derived for it (a row
// without results is named from what was typed).
struct ItemResult;
std::string RowName(const ItemInputs& inputs, const ItemResult& result);

// The length of a piece on linear pages, "L = 2,5 м"; empty elsewhere.
std::string LengthText(const ItemInputs& inputs);
