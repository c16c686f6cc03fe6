/*
 * Turns zipped benchmark data and CSV tables of published bounds into instances that hold a job
 * and its bounds with and without rotation. ReadClassInstances parses the .2bp members first, then
 * pairs them with the rows of the bounds table by name, so that neither side has one left over.
 * ReadGcutInstances works the other way round: the best-known tables decide which instances there
 * are, and their paths name the zip members to read. The first failure ends the whole read and its
 * message is handed up through Expected, so a caller never gets a partial list.
 */
#include "sheet_sets.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "zip_members.h"

namespace {

namespace fs = std::filesystem;

constexpr Tenths kTenthsPerMillimetre = 10;

// Whole tokens only, and never through the locale.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and stops at the first character that doesn't fit, so "12x" leaves
  // stop before end and is refused, as are " 12" and "+12". A value outside the type's range is an
  // error too.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<std::string> FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file gives an empty string, which CommaTable::Parse then reports as empty; nullopt
  // means that the file could not be opened.
  text << in.rdbuf();
  return text.str();
}

// A comma-separated table with a header and no quoting, as the published tables are written.
class CommaTable {
 public:
  static Expected<CommaTable> Parse(const std::string& text, const std::string& where) {
    CommaTable table;
    table.where_ = where;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      // The text comes in as raw bytes, so a CRLF line still carries its CR, which would otherwise
      // stick to the last column's name or cell.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      std::vector<std::string> cells;
      std::istringstream fields(line);
      for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
      // getline yields no cell after a final comma: "a,b," gives only a and b, so the empty third
      // cell is added here to match a header of three.
      if (line.back() == ',') cells.emplace_back();
      if (table.header_.empty()) {
        table.header_ = cells;
      } else if (cells.size() != table.header_.size()) {
        return Fail(where + ": the line \"" + line + "\" has " + std::to_string(cells.size()) +
                    " cells, the header " + std::to_string(table.header_.size()));
      } else {
        table.rows_.push_back(cells);
      }
    }
    if (table.header_.empty()) return Fail(where + " is empty");
    return table;
  }

  bool Has(const std::string& column) const { return Find(column) < header_.size(); }
  // Checks that the named columns exist, so that a row's cells can then be taken by name.
  Status Require(const std::vector<std::string>& columns) const {
    for (const std::string& column : columns) {
      if (!Has(column)) return Fail(where_ + " has no column " + column);
    }
    return Success();
  }
  std::size_t Rows() const { return rows_.size(); }
  // The column must exist: for a missing one Find returns header_.size(), an index past the row's
  // end, so call Require or Has first. Parse keeps only rows as long as the header, so a found
  // column fits them all.
  const std::string& Cell(std::size_t row, const std::string& column) const {
    return rows_[row][Find(column)];
  }
  template <class Number>
  Expected<Number> Value(std::size_t row, const std::string& column) const {
    const auto value = ParseWhole<Number>(Cell(row, column));
    if (!value) {
      return Fail(where_ + ": " + column + " \"" + Cell(row, column) + "\" in data row " +
                  std::to_string(row + 1) + " is not a number");
    }
    return *value;
  }

 private:
  std::size_t Find(const std::string& column) const {
    std::size_t k = 0;
    while (k < header_.size() && header_[k] != column) ++k;
    return k;
  }

  std::string where_;
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};

// The whole numbers that start a line of a .2bp file; its lines end in a description
// ("10 10   HBIN,WBIN").
std::vector<std::int64_t> LeadingNumbers(const std::string& line) {
  std::vector<std::int64_t> numbers;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    // The first word that is not wholly a number ends the list: "10 10   HBIN,WBIN" gives 10 and
    // 10. A line with no leading number gives an empty list, which ParseClassFile skips.
    const auto number = ParseWhole<std::int64_t>(word);
    if (!number) break;
    numbers.push_back(*number);
  }
  return numbers;
}

// Identical parts as one part with a count, in a fixed order.
void AddParts(const std::map<std::pair<Tenths, Tenths>, std::int64_t>& counts, SheetJob& job) {
  // The map sorts by length, then width, so the order of the parts does not depend on the order of
  // the input lines.
  for (const auto& [size, count] : counts) {
    job.parts.push_back({size.first, size.second, count, "", true});
  }
}

// One Class_CC.2bp file: per instance the class, n, the relative and absolute number, H W,
// and n lines h w.
Status ParseClassFile(const std::string& text, const std::string& where,
                      std::vector<SheetBenchInstance>& out) {
  std::istringstream lines(text);
  int lineNumber = 0;
  // The next line that holds numbers, which must start with `count` of them; none at the end.
  const auto next = [&](std::size_t count) -> Expected<std::vector<std::int64_t>> {
    for (std::string line; std::getline(lines, line);) {
      ++lineNumber;
      std::vector<std::int64_t> numbers = LeadingNumbers(line);
      if (numbers.empty()) continue;
      if (numbers.size() != count || numbers[0] <= 0 || numbers.back() <= 0) {
        return Fail(where + ", line " + std::to_string(lineNumber) + ": expected " +
                    std::to_string(count) + " positive numbers");
      }
      return numbers;
    }
    return std::vector<std::int64_t>{};
  };
  while (true) {
    const auto cls = next(1);
    if (!cls) return Fail(cls.Error());
    // Running out of lines is the regular end only here, before a new instance; further down it
    // means that the text broke off.
    if (cls->empty()) return Success();
    const auto n = next(1);
    // An error or an early end is passed along the chain without reading on, so sheet holds the
    // first trouble and the two checks below cover all three lines.
    const auto number = n && !n->empty() ? next(2) : n;
    const auto sheet = number && !number->empty() ? next(2) : number;
    if (!sheet) return Fail(sheet.Error());
    if (sheet->empty()) return Fail(where + " ends inside an instance");
    SheetBenchInstance instance;
    instance.group = static_cast<int>((*cls)[0]);
    char name[64];
    // The name must equal a cell of the instance column in classes_bounds.csv, where
    // ReadClassInstances looks it up: class 1, n 20 and relative number 3 give Class_01.2bp_20_3.
    std::snprintf(name, sizeof name, "Class_%02lld.2bp_%lld_%lld",
                  static_cast<long long>((*cls)[0]), static_cast<long long>((*n)[0]),
                  static_cast<long long>((*number)[0]));
    instance.name = name;
    // The file gives H before W, so index 1 is the length: "20 30" becomes length 300 and width
    // 200 in tenths.
    instance.job.sheets.push_back(
        {(*sheet)[1] * kTenthsPerMillimetre, (*sheet)[0] * kTenthsPerMillimetre, {}, {}});
    instance.job.settings.stages = 3;
    instance.job.settings.firstCut = FirstCut::AlongLength;
    std::map<std::pair<Tenths, Tenths>, std::int64_t> counts;
    // Each of the n lines is one piece, so equal lines add up: three lines "5 8" become one part
    // of 80 × 50 tenths with count 3.
    for (std::int64_t k = 0; k < (*n)[0]; ++k) {
      const auto part = next(2);
      if (!part) return Fail(part.Error());
      if (part->empty()) return Fail(where + " ends inside " + instance.name);
      ++counts[{(*part)[1] * kTenthsPerMillimetre, (*part)[0] * kTenthsPerMillimetre}];
    }
    AddParts(counts, instance.job);
    out.push_back(std::move(instance));
  }
}

Expected<PublishedBounds> RowBounds(const CommaTable& table, std::size_t row,
                                    const std::string& lower, const std::string& best) {
  const auto low = table.Value<double>(row, lower);
  if (!low) return Fail(low.Error());
  const auto known = table.Value<double>(row, best);
  if (!known) return Fail(known.Error());
  // A bound of 7 with a best value of 7 passes; 8 with 7 fails the read. The message uses the
  // instance column, so callers must have checked that one as well.
  if (*low > *known)
    return Fail("the bound is above the best known value at " + table.Cell(row, "instance"));
  return PublishedBounds{*low, *known};
}

// A packingsolver table: rows of ID, WIDTH, HEIGHT and optional columns.
Expected<CommaTable> ZipTable(const std::string& zip, const std::string& member) {
  const auto text = ZipMemberText(zip, member);
  if (!text) return Fail(text.Error());
  auto table = CommaTable::Parse(*text, member);
  if (!table) return table;
  // Checked once here, so that ReadGcutJob can take both columns from each row by name; COST and
  // COPIES stay optional.
  if (Status columns = table->Require({"WIDTH", "HEIGHT"}); !columns) return Fail(columns.Error());
  return table;
}

// Optional integer column: its value, or `absent`.
Expected<std::int64_t> OptionalValue(const CommaTable& table, std::size_t row,
                                     const std::string& column, std::int64_t absent) {
  // Only a missing column gives absent; an empty cell in a column that exists is an error.
  if (!table.Has(column)) return absent;
  return table.Value<std::int64_t>(row, column);
}

Expected<SheetJob> ReadGcutJob(const std::string& zip, const std::string& path) {
  const auto items = ZipTable(zip, path + "_items.csv");
  if (!items) return Fail(items.Error());
  const auto bins = ZipTable(zip, path + "_bins.csv");
  if (!bins) return Fail(bins.Error());
  SheetJob job;
  job.settings.stages = 2;
  job.settings.firstCut = FirstCut::AlongLength;
  for (std::size_t row = 0; row < bins->Rows(); ++row) {
    const auto width = bins->Value<std::int64_t>(row, "WIDTH");
    const auto height = bins->Value<std::int64_t>(row, "HEIGHT");
    if (!width || !height) return Fail(width ? height.Error() : width.Error());
    // Without a COST column a sheet costs its area, as in the tables' own solver.
    const auto cost = OptionalValue(*bins, row, "COST", *width * *height);
    // Here -1 stands for a missing COPIES column and leaves the limit unset, while 0 is a real
    // limit of no sheets.
    const auto copies = OptionalValue(*bins, row, "COPIES", -1);
    if (!cost || !copies) return Fail(cost ? copies.Error() : cost.Error());
    // Only the sides are scaled: without COST, a 100 × 50 sheet costs 5000 although its sides
    // become 1000 and 500.
    SheetSize sheet{*width * kTenthsPerMillimetre, *height * kTenthsPerMillimetre, {}, *cost};
    if (*copies >= 0) sheet.limit = *copies;
    job.sheets.push_back(sheet);
  }
  std::map<std::pair<Tenths, Tenths>, std::int64_t> counts;
  for (std::size_t row = 0; row < items->Rows(); ++row) {
    const auto width = items->Value<std::int64_t>(row, "WIDTH");
    const auto height = items->Value<std::int64_t>(row, "HEIGHT");
    if (!width || !height) return Fail(width ? height.Error() : width.Error());
    const auto copies = OptionalValue(*items, row, "COPIES", 1);
    if (!copies) return Fail(copies.Error());
    // Rows of the same size merge: copies 3 and 2 make a single part with count 5.
    counts[{*width * kTenthsPerMillimetre, *height * kTenthsPerMillimetre}] += *copies;
  }
  AddParts(counts, job);
  return job;
}

// Best known bound and value per instance path ("cintra2008/gcut1d.txt"), in file order.
Expected<std::vector<std::pair<std::string, PublishedBounds>>> ReadBestKnown(
    const std::string& path) {
  const auto text = FileText(path);
  if (!text) return Fail("cannot read " + path);
  const auto table = CommaTable::Parse(*text, path);
  if (!table) return Fail(table.Error());
  const std::vector<std::string> columns = {"Path", "Best known bound",
                                            "Best known solution value"};
  if (Status ok = table->Require(columns); !ok) return Fail(ok.Error());
  std::vector<std::pair<std::string, PublishedBounds>> rows;
  for (std::size_t row = 0; row < table->Rows(); ++row) {
    const auto lower = table->Value<double>(row, columns[1]);
    const auto known = table->Value<double>(row, columns[2]);
    if (!lower || !known) return Fail(lower ? known.Error() : lower.Error());
    rows.emplace_back(table->Cell(row, "Path"), PublishedBounds{*lower, *known});
  }
  return rows;
}

}  // namespace

Expected<std::vector<SheetBenchInstance>> ReadClassInstances(const std::string& dir) {
  const std::string zip = (fs::path(dir) / "classes.zip").string();
  const auto members = ZipMemberNames(zip);
  if (!members) return Fail(members.Error());
  std::vector<SheetBenchInstance> instances;
  for (const std::string& member : *members) {
    if (fs::path(member).extension() != ".2bp") continue;
    const auto text = ZipMemberText(zip, member);
    if (!text) return Fail(text.Error());
    if (Status read = ParseClassFile(*text, member, instances); !read) {
      return Fail(read.Error());
    }
  }
  const std::string boundsPath = (fs::path(dir) / "classes_bounds.csv").string();
  const auto boundsText = FileText(boundsPath);
  if (!boundsText) return Fail("cannot read " + boundsPath);
  const auto table = CommaTable::Parse(*boundsText, boundsPath);
  if (!table) return Fail(table.Error());
  if (Status ok = table->Require({"instance", "W", "H", "LB_O", "LB_R", "UB_3NHO", "UB_3NHR"});
      !ok) {
    return Fail(ok.Error());
  }
  std::map<std::string, std::size_t> rows;
  // An index from name to row; if a name occurs twice, its last row counts.
  for (std::size_t row = 0; row < table->Rows(); ++row) rows[table->Cell(row, "instance")] = row;
  for (SheetBenchInstance& instance : instances) {
    const auto found = rows.find(instance.name);
    if (found == rows.end()) return Fail(boundsPath + " has no row " + instance.name);
    const std::size_t row = found->second;
    // Used rows leave the index, so a second instance of the same name fails as missing, and what
    // remains after the loop are rows without an instance.
    rows.erase(found);
    const auto w = table->Value<std::int64_t>(row, "W");
    const auto h = table->Value<std::int64_t>(row, "H");
    const SheetSize& sheet = instance.job.sheets.front();
    // The table is in millimetres and the sheet in tenths, so a W of 10 must meet a length of 100.
    if (!w || !h || *w * kTenthsPerMillimetre != sheet.length ||
        *h * kTenthsPerMillimetre != sheet.width) {
      return Fail(boundsPath + " gives " + instance.name + " another sheet than classes.zip");
    }
    const auto rotation = RowBounds(*table, row, "LB_R", "UB_3NHR");
    if (!rotation) return Fail(rotation.Error());
    const auto fixed = RowBounds(*table, row, "LB_O", "UB_3NHO");
    if (!fixed) return Fail(fixed.Error());
    instance.rotation = *rotation;
    instance.fixed = *fixed;
  }
  if (!rows.empty()) {
    return Fail(boundsPath + " lists " + rows.begin()->first + " and " +
                std::to_string(rows.size() - 1) + " more that classes.zip lacks");
  }
  return instances;
}

Expected<std::vector<SheetBenchInstance>> ReadGcutInstances(const std::string& dir) {
  const std::string zip = (fs::path(dir) / "guillotine_sets.zip").string();
  const fs::path known = fs::path(dir) / "best_known";
  const auto fixed =
      ReadBestKnown((known / "data_variable_sized_bin_packing_2nho_cintra2008.csv").string());
  if (!fixed) return Fail(fixed.Error());
  const auto rotation =
      ReadBestKnown((known / "data_variable_sized_bin_packing_2nhr_cintra2008.csv").string());
  if (!rotation) return Fail(rotation.Error());
  const std::map<std::string, PublishedBounds> rotationByPath(rotation->begin(), rotation->end());
  // The loop below looks up each fixed path in the rotation table; comparing the sizes first also
  // catches paths that only the rotation table has.
  if (rotationByPath.size() != fixed->size()) {
    return Fail("the 2nho and 2nhr tables of cintra2008 list different instances");
  }
  std::vector<SheetBenchInstance> instances;
  for (const auto& [path, bounds] : *fixed) {
    const auto turned = rotationByPath.find(path);
    if (turned == rotationByPath.end()) return Fail("the 2nhr table of cintra2008 lacks " + path);
    // The path keeps its extension in the member names: cintra2008/gcut1d.txt leads to
    // cintra2008/gcut1d.txt_items.csv and _bins.csv, while the instance is called just gcut1d.
    const auto job = ReadGcutJob(zip, path);
    if (!job) return Fail(job.Error());
    SheetBenchInstance instance;
    instance.name = fs::path(path).stem().string();
    instance.job = *job;
    instance.fixed = bounds;
    instance.rotation = turned->second;
    instances.push_back(std::move(instance));
  }
  return instances;
}

SheetJob WithoutRotation(SheetJob job) {
  // The job was passed by value, so the caller's own parts keep their setting.
  for (SheetPart& part : job.parts) part.mayRotate = false;
  return job;
}
