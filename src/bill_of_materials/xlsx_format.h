#pragma once

#include <string>
#include <vector>

#include "bill_of_materials/bill.h"
#include "bill_of_materials/sheet.h"
#include "foundation/expected.h"

// An .xlsx workbook of one worksheet: the rows of BillSheet with a bold, frozen header and an
// autofilter over the item rows, numbers stored as numbers with as many decimals as the cell
// carries (counts whole, money in digit groups), and the sums as SUM formulas over the item
// rows (with the computed value cached, for readers that do not recalculate).

// Replaces the file whole, or leaves it untouched and says why it could not be written.
Status WriteBillXlsx(const BillOfMaterials& bill, const std::string& path);

// The same for rows already laid out as BillSheet lays them out.
Status WriteSheetXlsx(const std::vector<SheetRow>& rows, const std::string& path);
Status WriteSheetXlsx(const SheetProducer& rows, const std::string& path);
