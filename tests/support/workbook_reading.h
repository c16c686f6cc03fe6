#pragma once

#include <string>
#include <vector>

// A workbook the program wrote, read back the way a strict reader takes it: every member of
// its zip (unpacked by unzip) is UTF-8 and well-formed XML, and every figure in it, the cells'
// values and the sheet's sizes and margins, is a number in the format's own syntax ("0.7",
// never "0,7").

struct WorkbookCell {
  int row = 0;     // from 1, as Excel numbers them
  int column = 0;  // from 0: A is 0
  bool number = false;
  std::string value;  // a number's text as written, or a text cell's text
};

struct ReadWorkbook {
  std::vector<std::string> problems;  // what a strict reader refuses, where; empty when none
  std::vector<WorkbookCell> cells;    // of the first sheet, in the order written
};

ReadWorkbook ReadWorkbookBack(const std::string& path);
