/*
 * Prints each row as one Markdown line, padding cells by character count so that columns line up;
 * the header's titles and rule go through PrintRow too.
 */
#include "text_table.h"

#include <algorithm>
#include <cstdio>

int DisplayWidth(const std::string& text) {
  // UTF-8 continuation bytes have the top bits 10 and are not counted: the three bytes of "≤" give
  // 1.
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void TextTable::PrintHeader() const {
  std::vector<std::string> titles, rules;
  for (const TableColumn& column : columns_) {
    titles.push_back(column.title);
    rules.push_back(std::string(std::max(column.width, DisplayWidth(column.title)), '-'));
    if (!column.left) rules.back().back() = ':';
  }
  PrintRow(titles);
  PrintRow(rules);
}

void TextTable::PrintRow(const std::vector<std::string>& cells) const {
  std::string line = "|";
  for (std::size_t k = 0; k < cells.size() && k < columns_.size(); ++k) {
    const int pad = std::max(0, columns_[k].width - DisplayWidth(cells[k]));
    const std::string padding(pad, ' ');
    line += " " + (columns_[k].left ? cells[k] + padding : padding + cells[k]) + " |";
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}
