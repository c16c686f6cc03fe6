#pragma once

#include <string>
#include <utility>
#include <vector>

// A Markdown table that also reads as plain aligned text: text to the left, figures to the
// right, each cell padded to its column's width (wider cells push the line on).

struct TableColumn {
  std::string title;
  int width = 0;
  bool left = false;
};

class TextTable {
 public:
  explicit TextTable(std::vector<TableColumn> columns) : columns_(std::move(columns)) {}
  // The titles and the rule under them, with Markdown's mark for right-aligned columns.
  void PrintHeader() const;
  // One row, flushed at once so that a long run shows its progress.
  void PrintRow(const std::vector<std::string>& cells) const;

 private:
  std::vector<TableColumn> columns_;
};

// Width in characters, not bytes, for "Wäscher" and "≤".
int DisplayWidth(const std::string& text);
