#pragma once

#include <string>

#include "bill_of_materials/item_inputs.h"

// What a failing row says, in Russian. The calculation core raises the page's own English
// messages (the calculator's error box shows them as they are); the bill names the field.

// The core's message for the row, translated: "Длина: «abc» — не число". A result too large
// to hold is the count's when `countMakesItTooLarge` (the sizes give a piece with a count of
// one), else the sizes'.
std::string RussianRowError(const ItemInputs& inputs, const std::string& coreMessage,
                            bool countMakesItTooLarge);

// Fails on the first typed size or count (in page order) that reads as a number not above
// zero, naming its field. Texts that are no numbers are left to the core, whose message comes
// first then.
Status CheckPositive(const ItemInputs& inputs);
