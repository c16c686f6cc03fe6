#pragma once

#include <string>
#include <vector>

#include "bill_of_materials/item_inputs.h"
#include "foundation/expected.h"

// The sizes as a buyer reads them, "Длина 2,5 м; Внутренний диаметр 13 мм; Внешний диаметр
// 17 мм", and a reader that takes them back in that form, in the field-name form the program
// wrote before ("l=2,5, d1=13, d2=17") and as people type either: ";" or "," between sizes, with
// or without spaces, "=" or ":" or a space after a name or caption, a unit after the value.

// A field's caption without its unit: "Внутренний диаметр".
std::string PlainCaption(FieldId field);

// Inside a value, "\", ";" and a "," not followed by a digit are written after a "\", and so are
// edge spaces and a leading "=" or ":", so that every value reads back exactly.
std::string CaptionedSizesText(const ItemInputs& inputs);

// The sizes of a text written for the page, or why it cannot be read.
Expected<std::vector<SizeEntry>> ReadSizes(const PageInfo& page, const std::string& text);
