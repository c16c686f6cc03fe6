/*
 * Runs one fixed job and its hand-placed plan through the JSON, CSV, text, DXF and workbook
 * writers and checks what comes out. JSON is parsed back and DXF is split into pairs and entities,
 * while the tables are searched for expected lines. Cuts and waste are compared with what
 * CutPattern gives for the same pattern, so these tests show that the writers agree with it, not
 * that its cuts are right. Job and Plan build fresh values on each call, so a test may change its
 * copy, but their part indexes, counts and sizes must be kept in step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/text_encoding.h"
#include "sheet_cutting/sheet_cuts.h"
#include "sheet_cutting/sheet_plan_dxf.h"
#include "sheet_cutting/sheet_plan_json.h"
#include "sheet_cutting/sheet_plan_table.h"
#include "sheet_cutting/sheet_plan_xlsx.h"

namespace {

namespace fs = std::filesystem;

// A 1500 × 3000 sheet, trim 10 mm, kerf 3 mm. Two sheets of two gussets each, and one sheet
// with two strips stacked beside a rib turned crosswise: sizes in tenths, some not whole mm.
SheetJob Job() {
  SheetJob job;
  // Each part gives length, width, count, label and whether it may turn. The counts equal what
  // Plan cuts: two gussets on each of two sheets make 4, then 2 strips and 1 rib. The area balance
  // in the JSON test relies on this.
  job.parts = {
      {6000, 4000, 4, "Косынка", true}, {12505, 805, 2, "", false}, {3000, 2000, 1, "Ребро", true}};
  // The two empty values are the stock limit and the price. Without a price the plan's cost is
  // counted as sheet area.
  job.sheets = {{30000, 15000, std::nullopt, std::nullopt}};
  job.settings.kerf = 30;
  job.settings.trim = 100;
  // An offcut is kept from 1000 by 500 mm. The DXF test asserts that at least one piece is kept,
  // so raising these sizes can break it.
  job.settings.keepLength = 10000;
  job.settings.keepWidth = 5000;
  return job;
}

SheetPlan Plan() {
  // Each placement gives part index, x, y, length, width and rotation, with sizes as they lie on
  // the sheet. Positions start at the trim and step by size plus kerf: 100 + 6000 + 30 = 6130, 100
  // + 805 + 30 = 935 and 100 + 12505 + 30 = 12635. The rib, 3000 by 2000, therefore lies as 2000
  // by 3000.
  SheetPlan plan;
  plan.patterns.push_back(
      {0, 2, {{0, 100, 100, 6000, 4000, false}, {0, 6130, 100, 6000, 4000, false}}});
  plan.patterns.push_back({0,
                           1,
                           {{1, 100, 100, 12505, 805, false},
                            {1, 100, 935, 12505, 805, false},
                            {2, 12635, 100, 2000, 3000, true}}});
  plan.sheetsUsed = SheetsUsed(plan.patterns);
  // Priced with a fresh unpriced Job, so this is an area in square tenths. A test that sets a
  // price must work the cost out again.
  plan.cost = PlanCost(Job(), plan.patterns);
  // Set by hand below the 3 sheets used, so the plan has a gap to its bound and the outputs must
  // say it is not proven optimal.
  plan.lowerBoundSheets = 2;
  plan.lowerBoundCost = 2 * 30000 * 15000;
  // A quarter has an exact binary form, so the JSON test can compare it for equality.
  plan.seconds = 0.25;
  return plan;
}

// Tenths from a JSON number of millimetres, which must hold them exactly.
std::int64_t Tenths(const nlohmann::json& millimetres) {
  // Multiplying by ten must give a whole number: 93.5 gives 935, while 93.55 would give 935.5 and
  // fail the check below instead of being rounded away.
  const double tenths = millimetres.get<double>() * 10;
  EXPECT_EQ(tenths, std::round(tenths)) << millimetres;
  return std::llround(tenths);
}

TEST(SheetPlanJson, SaysThePlanInExactMillimetres) {
  const SheetJob job = Job();
  const SheetPlan plan = Plan();
  const Expected<std::string> text = WriteSheetPlanJson(job, plan);
  ASSERT_TRUE(text.Ok()) << text.Error();
  // Tenths come out as one decimal, whole millimetres as integers, whatever the locale.
  for (const char* exact : {"\"length_mm\": 1250.5", "\"y_mm\": 93.5", "\"x_mm\": 1263.5",
                            "\"x_mm\": 613,", "\"kerf_mm\": 3,", "\"trim_mm\": 10,"}) {
    EXPECT_NE(text->find(exact), std::string::npos) << exact;
  }
  const nlohmann::json json = nlohmann::json::parse(*text);
  EXPECT_EQ(json["sheets_used"], 3);
  EXPECT_EQ(json["lower_bound"], 2);
  EXPECT_EQ(json["proven_optimal"], false);
  EXPECT_EQ(json["stopped_by_time_limit"], false);
  EXPECT_EQ(json["seconds"], 0.25);
  // Job sets neither the stages nor the first cut, so these two lines pin the defaults of the
  // settings.
  EXPECT_EQ(json["stages"], 3);
  EXPECT_EQ(json["first_cut"], "either");
  // Unpriced sheets: the plan buys area, which its bound is in.
  EXPECT_TRUE(json["cost"].is_null());
  EXPECT_TRUE(json["lower_bound_cost"].is_null());
  EXPECT_EQ(json["area_mm2"], 3 * 3000 * 1500);
  EXPECT_EQ(json["lower_bound_area_mm2"], 2 * 3000 * 1500);
  std::int64_t partsArea = 0;
  // This sum is in square tenths, 100 to the square millimetre. The two strips take 2 × 12505 ×
  // 805 = 20133050, or 201330.5 mm², so the JSON area is scaled by 100 before rounding to keep the
  // half.
  for (const SheetPart& part : job.parts) partsArea += part.count * part.length * part.width;
  EXPECT_EQ(std::llround(json["parts_area_mm2"].get<double>() * 100), partsArea);
  // Parts, kept offcuts and waste must add up to the three whole sheets, so the trimmed edges and
  // the kerf have to be counted within these figures.
  EXPECT_EQ(
      std::llround((json["parts_area_mm2"].get<double>() + json["kept_area_mm2"].get<double>() +
                    json["waste_area_mm2"].get<double>()) *
                   100),
      3LL * 30000 * 15000);

  ASSERT_EQ(json["parts"].size(), job.parts.size());
  EXPECT_EQ(json["parts"][1]["row"], 2);
  EXPECT_EQ(json["parts"][1]["may_rotate"], false);
  EXPECT_EQ(json["parts"][0]["label"], "Косынка");
  ASSERT_EQ(json["sheets"].size(), 1u);
  EXPECT_EQ(json["sheets"][0]["length_mm"], 3000);
  EXPECT_EQ(json["sheets"][0]["width_mm"], 1500);
  EXPECT_TRUE(json["sheets"][0]["limit"].is_null());
  EXPECT_EQ(json["sheets"][0]["sheets_used"], 3);

  ASSERT_EQ(json["patterns"].size(), plan.patterns.size());
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    // Adds the pattern's index to failures inside the loop, which would otherwise look the same
    // for both patterns.
    SCOPED_TRACE(p);
    const SheetPattern& pattern = plan.patterns[p];
    const nlohmann::json& shown = json["patterns"][p];
    EXPECT_EQ(shown["sheet_length_mm"], 3000);
    EXPECT_EQ(shown["sheet_width_mm"], 1500);
    EXPECT_EQ(shown["repeat"], pattern.repeat);
    ASSERT_EQ(shown["parts"].size(), pattern.parts.size());
    for (std::size_t i = 0; i < pattern.parts.size(); ++i) {
      const PlacedPart& placed = pattern.parts[i];
      const nlohmann::json& part = shown["parts"][i];
      // Rows count from 1, as in the parts list, while the plan's part index counts from 0.
      EXPECT_EQ(part["row"], placed.part + 1);
      EXPECT_EQ(part["label"], job.parts[placed.part].label);
      EXPECT_EQ(Tenths(part["x_mm"]), placed.x);
      EXPECT_EQ(Tenths(part["y_mm"]), placed.y);
      EXPECT_EQ(Tenths(part["length_mm"]), placed.length);
      EXPECT_EQ(Tenths(part["width_mm"]), placed.width);
      EXPECT_EQ(part["rotated"], placed.rotated);
    }
    // The cuts and the waste are the pattern's own, field for field.
    const Expected<PatternCuts> cuts = CutPattern(job, pattern);
    ASSERT_TRUE(cuts.Ok()) << cuts.Error();
    // Without this, a pattern with no cuts would pass the loop below without comparing anything.
    ASSERT_FALSE(cuts->cuts.empty());
    EXPECT_EQ(shown["stages_used"], cuts->stagesUsed);
    ASSERT_EQ(shown["cuts"].size(), cuts->cuts.size());
    for (std::size_t c = 0; c < cuts->cuts.size(); ++c) {
      const GuillotineCut& cut = cuts->cuts[c];
      const nlohmann::json& line = shown["cuts"][c];
      EXPECT_EQ(line["number"], cut.number);
      EXPECT_EQ(line["stage"], cut.stage);
      EXPECT_EQ(line["direction"], cut.alongLength ? "along" : "across");
      EXPECT_EQ(Tenths(line["position_mm"]), cut.position);
      EXPECT_EQ(Tenths(line["from_mm"]), cut.from);
      EXPECT_EQ(Tenths(line["to_mm"]), cut.to);
    }
    ASSERT_EQ(shown["waste"].size(), cuts->waste.size());
    for (std::size_t w = 0; w < cuts->waste.size(); ++w) {
      const WastePiece& piece = cuts->waste[w];
      const nlohmann::json& waste = shown["waste"][w];
      EXPECT_EQ(Tenths(waste["x_mm"]), piece.x);
      EXPECT_EQ(Tenths(waste["y_mm"]), piece.y);
      EXPECT_EQ(Tenths(waste["length_mm"]), piece.length);
      EXPECT_EQ(Tenths(waste["width_mm"]), piece.width);
      EXPECT_EQ(waste["kept"], piece.kept);
    }
  }
}

TEST(SheetPlanJson, PricedSheetsGiveTheCostAndItsBound) {
  SheetJob job = Job();
  job.sheets[0].cost = 1'250'000;
  job.sheets[0].limit = 5;
  SheetPlan plan = Plan();
  // Plan worked out its cost from an unpriced job, so cost and bound are both replaced here to be
  // in the price's units: 3 × 1250000 against 2 × 1250000.
  plan.cost = PlanCost(job, plan.patterns);
  plan.lowerBoundCost = 2 * 1'250'000;
  const Expected<std::string> text = WriteSheetPlanJson(job, plan);
  ASSERT_TRUE(text.Ok()) << text.Error();
  const nlohmann::json json = nlohmann::json::parse(*text);
  EXPECT_EQ(json["cost"], 3 * 1'250'000);
  EXPECT_EQ(json["lower_bound_cost"], 2 * 1'250'000);
  // The reverse of the unpriced case: the bound is now a cost, so the area bound is null, while
  // the area bought is still given.
  EXPECT_TRUE(json["lower_bound_area_mm2"].is_null());
  EXPECT_EQ(json["area_mm2"], 3 * 3000 * 1500);
  EXPECT_EQ(json["sheets"][0]["limit"], 5);
  EXPECT_EQ(json["sheets"][0]["cost"], 1'250'000);
}

TEST(SheetPlanTable, ListsTheSheetsToBuyAndEveryPattern) {
  const Expected<std::string> csv = WriteSheetPlanCsv(Job(), Plan());
  ASSERT_TRUE(csv.Ok()) << csv.Error();
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // file opens with the byte order mark and the heading.
  EXPECT_EQ(csv->rfind("\xEF\xBB\xBF"
                       "Листы к покупке\r\n",
                       0),
            0u)
      << *csv;
  // Most fragments begin with a line break to pin the start of a row. A sheet is 4.5 m², giving
  // 13,50 for the three bought and 9,00 for the bound of two. The strips have no label, so no
  // quotes may follow their size.
  for (const char* line :
       {"\r\n1500;3000;3;13,50\r\n", "\r\n1;1500;3000;2;2;600 × 400 «Косынка» — 2 шт;",
        "\r\n2;1500;3000;1;3;1250,5 × 80,5 — 2 шт, 300 × 200 «Ребро» — 1 шт;",
        "\r\nЛистов: 3 шт, площадью 13,50 м²\r\n",
        "\r\nНижняя оценка: не меньше 2 шт, площадь не меньше 9,00 м²\r\n",
        "Оптимальность не доказана"}) {
    EXPECT_NE(csv->find(line), std::string::npos) << line << "\n" << *csv;
  }

  const Expected<std::string> text = WriteSheetPlanText(Job(), Plan());
  ASSERT_TRUE(text.Ok()) << text.Error();
  // The plain text ends its lines with LF, unlike the CSV. The pattern lines stop at the word for
  // waste, so its figure is not pinned here.
  for (const char* line :
       {"  1500 × 3000 мм — 3 шт\n",
        "\n1. Лист 1500 × 3000 мм × 2 шт: 600 × 400 «Косынка» — 2 шт; отход ",
        "\n2. Лист 1500 × 3000 мм × 1 шт: 1250,5 × 80,5 — 2 шт, 300 × 200 «Ребро» — 1 шт; отход ",
        "Время расчёта: 0,250 с\n"}) {
    EXPECT_NE(text->find(line), std::string::npos) << line << "\n" << *text;
  }
}

// The DXF file as its group code and value pairs.
std::vector<std::pair<int, std::string>> Pairs(const std::string& dxf) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < dxf.size()) {
    const std::size_t end = dxf.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends in CRLF";
    // The check above only records a failure. Without leaving the loop, adding 2 to npos would
    // wrap round to 1 and the scan would never end.
    if (end == std::string::npos) break;
    lines.push_back(dxf.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(lines.size() % 2, 0u);
  std::vector<std::pair<int, std::string>> pairs;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    // A group code that is not a number makes stoi throw, which fails the test.
    pairs.emplace_back(std::stoi(lines[i]), lines[i + 1]);
  }
  return pairs;
}

struct Entity {
  std::string type;
  // A list for each code, because a code may come more than once in an entity and a plain map
  // would keep just one of the values.
  std::map<int, std::vector<std::string>> values;
  std::string Layer() const { return values.count(8) ? values.at(8).front() : ""; }
};

TEST(SheetPlanDxf, DrawsEveryPatternOnItsLayers) {
  const SheetJob job = Job();
  const SheetPlan plan = Plan();
  const Expected<std::string> dxf = WriteSheetPlanDxf(job, plan);
  ASSERT_TRUE(dxf.Ok()) << dxf.Error();
  const auto pairs = Pairs(*dxf);
  ASSERT_FALSE(pairs.empty());
  EXPECT_EQ(pairs.back(), (std::pair<int, std::string>{0, "EOF"}));

  std::vector<std::string> sections;
  std::vector<std::string> layers;
  std::vector<Entity> entities;
  std::string section;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto& [code, value] = pairs[i];
    if (code == 0 && value == "SECTION") {
      // The section's name is taken from the pair right after its start, and at() throws if the
      // file ends there. The name is cleared at ENDSEC, so pairs between sections belong to none.
      section = pairs.at(i + 1).second;
      sections.push_back(section);
    } else if (code == 0 && value == "LAYER" && section == "TABLES") {
      layers.push_back(pairs.at(i + 1).second);
    } else if (code == 0 && value == "ENDSEC") {
      section.clear();
    } else if (section == "ENTITIES" && code == 0) {
      // Each code 0 opens a new entry, so the vertices and the end mark of a polyline are entries
      // of their own, following it in file order.
      entities.push_back({value, {}});
    } else if (section == "ENTITIES" && !entities.empty()) {
      // The section's own name pair also arrives here before the first entity, which is why the
      // list must not be empty.
      entities.back().values[code].push_back(value);
    }
    // Every coordinate and height is a plain number with a full stop.
    if (code == 10 || code == 20 || code == 11 || code == 21 || code == 40) {
      EXPECT_EQ(value.find_first_not_of("-0123456789."), std::string::npos) << value;
      EXPECT_NE(value.find('.'), std::string::npos) << value;
    }
  }
  EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "TABLES", "ENTITIES"}));
  std::map<std::string, int> count;
  std::size_t vertices = 0;
  for (const Entity& entity : entities) {
    EXPECT_NE(std::find(layers.begin(), layers.end(), entity.Layer()), layers.end())
        << entity.type << " on an undeclared layer " << entity.Layer();
    ++count[entity.type + "/" + entity.Layer()];
    if (entity.type == "VERTEX") ++vertices;
  }
  // The expected counts come from the plan. A pattern is drawn once however often it repeats, so
  // the two patterns give 2 sheet outlines and 2 + 3 = 5 part outlines.
  std::size_t parts = 0;
  std::size_t cuts = 0;
  std::size_t kept = 0;
  for (const SheetPattern& pattern : plan.patterns) {
    parts += pattern.parts.size();
    const Expected<PatternCuts> cut = CutPattern(job, pattern);
    ASSERT_TRUE(cut.Ok()) << cut.Error();
    cuts += cut->cuts.size();
    for (const WastePiece& piece : cut->waste) kept += piece.kept ? 1 : 0;
  }
  ASSERT_GT(kept, 0u) << "the fixture keeps an offcut";
  const std::size_t outlines = plan.patterns.size() + parts + kept;
  // Indexing the map gives 0 for an entity that was not drawn, so a missing kind shows up as a
  // wrong count.
  EXPECT_EQ(count["POLYLINE/SHEET"], static_cast<int>(plan.patterns.size()));
  EXPECT_EQ(count["POLYLINE/PARTS"], static_cast<int>(parts));
  EXPECT_EQ(count["POLYLINE/OFFCUTS"], static_cast<int>(kept));
  EXPECT_EQ(count["SEQEND/SHEET"] + count["SEQEND/PARTS"] + count["SEQEND/OFFCUTS"],
            static_cast<int>(outlines));
  // Sheets, parts and kept offcuts are rectangles, hence four vertices to an outline.
  EXPECT_EQ(vertices, 4 * outlines);
  EXPECT_EQ(count["LINE/CUTS"], static_cast<int>(cuts));
  EXPECT_EQ(count["TEXT/CUT_NUMBERS"], static_cast<int>(cuts));
  EXPECT_EQ(count["TEXT/COUNTS"], static_cast<int>(plan.patterns.size()));

  // Texts in the drawing's code page: Cyrillic as Windows-1251, "×" as its Unicode escape.
  std::vector<std::string> texts;
  for (const Entity& entity : entities) {
    // Code 1 holds the text itself. It is turned back to UTF-8 to match the literals below, and
    // the escape for "×" is plain ASCII, so it comes through unchanged.
    if (entity.type == "TEXT") texts.push_back(Windows1251ToUtf8(entity.values.at(1).front()));
  }
  for (const char* expected : {"\\U+00D7 2", "\\U+00D7 1", "600 \\U+00D7 400", "Косынка",
                               "1250,5 \\U+00D7 80,5", "Схема 2: лист 1500 \\U+00D7 3000 мм"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  // The first pattern's sheet and its first part, drawn where the plan puts them.
  const Entity* sheet = nullptr;
  const Entity* firstPart = nullptr;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (entities[i].type != "POLYLINE") continue;
    // The entry after a polyline is its first vertex, which carries the corner's coordinates. The
    // pointers stay valid because nothing is added to the list after parsing.
    const Entity* corner = &entities[i + 1];
    if (!sheet && entities[i].Layer() == "SHEET") sheet = corner;
    if (!firstPart && entities[i].Layer() == "PARTS") firstPart = corner;
  }
  ASSERT_TRUE(sheet && firstPart);
  // Heights are compared relative to the sheet's corner, so the test does not fix where the sheet
  // stands vertically. The part must sit 10 mm in on both axes, which is the trim of 100 tenths.
  const double bottom = std::stod(sheet->values.at(20).front());
  EXPECT_EQ(sheet->values.at(10).front(), "0.0");
  EXPECT_EQ(firstPart->values.at(10).front(), "10.0");
  EXPECT_EQ(std::stod(firstPart->values.at(20).front()) - bottom, 10.0);
  EXPECT_EQ(dxf->find("ANSI_1251") != std::string::npos, true);
}

// A pattern whose parts overlap cannot be cut: every output refuses, naming it, and the
// workbook is not written.
TEST(SheetPlanFormats, APatternThatCannotBeCutIsNamed) {
  SheetPlan plan = Plan();
  // Moves the second strip up from 935 to 500, into the first one, which spans 100 to 905. Index 1
  // is the pattern the messages call number 2.
  plan.patterns[1].parts[1].y = 500;
  for (const Expected<std::string>& written :
       {WriteSheetPlanJson(Job(), plan), WriteSheetPlanCsv(Job(), plan),
        WriteSheetPlanText(Job(), plan), WriteSheetPlanDxf(Job(), plan)}) {
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Error().rfind("Схема 2 не режется: ", 0), 0u) << written.Error();
  }
  // The process number keeps test runs going on at the same time from sharing one file.
  const fs::path path =
      fs::temp_directory_path() / (std::to_string(::getpid()) + "-sheet-plan.xlsx");
  // A file left by an earlier run would make the check that nothing was written fail for the wrong
  // reason.
  fs::remove(path);
  EXPECT_FALSE(WriteSheetPlanXlsx(Job(), plan, path.string()).Ok());
  EXPECT_FALSE(fs::exists(path));
  // Writing the good plan to the same path shows that the path can be written to, so the missing
  // file above was due to the refused plan.
  ASSERT_TRUE(WriteSheetPlanXlsx(Job(), Plan(), path.string()).Ok());
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses round the first iterator keep this from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.rfind("PK", 0), 0u) << "a workbook is a zip archive";
  fs::remove(path);
}

}  // namespace
