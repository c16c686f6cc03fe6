/*
 * Draws a cutting plan as DXF text. WriteSheetPlanDxf first gets the cuts of the patterns, then
 * has DrawPattern add sheet after sheet to a Drawing, which turns lines, rectangles and texts into
 * pairs of group code and value. The sheets are stacked downward from y = 0, and how far they
 * reach is known once the last is placed, so the entities are built before the header and joined
 * on after it. Coordinates stay integer tenths of a millimetre until Number writes them.
 */
#include "sheet_cutting/sheet_plan_dxf.h"

#include <algorithm>
#include <map>

#include "foundation/decimal_text.h"
#include "foundation/text_encoding.h"
#include "foundation/writable_text.h"
#include "sheet_cutting/sheet_plan_totals.h"

namespace {

struct Layer {
  const char* name;
  int colour;  // AutoCAD's colour index
};

constexpr Layer kSheet{"SHEET", 7};
constexpr Layer kParts{"PARTS", 5};
constexpr Layer kOffcuts{"OFFCUTS", 3};
constexpr Layer kCuts{"CUTS", 1};
constexpr Layer kCutNumbers{"CUT_NUMBERS", 1};
constexpr Layer kLabels{"LABELS", 7};
constexpr Layer kCounts{"COUNTS", 7};
constexpr Layer kTitles{"TITLES", 7};
// Tables declares the layers from this list, so a layer that DrawPattern draws on must stand here
// too, or the file gives it no colour.
constexpr Layer kLayers[] = {kSheet,      kParts,  kOffcuts, kCuts,
                             kCutNumbers, kLabels, kCounts,  kTitles};

// Tenths as a DXF real, "1234.5" or "-20.0", whatever the locale.
std::string Number(Tenths tenths) {
  // The sign is put on by hand, since -5 / 10 is 0 and would lose it: -5 gives "-0.5".
  const Tenths magnitude = tenths < 0 ? -tenths : tenths;
  return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
         std::to_string(magnitude % 10);
}

// Text as Windows-1251 for the drawing's code page; a character it lacks ("×") as the
// \U+XXXX that CAD programs read, a line break or tab as a space, since a value is one line.
// Bytes that are no UTF-8 come as U+FFFD (WritableText).
std::string DrawingText(const std::string& text) {
  // Built once, on the first call, by decoding the upper half of the code page byte by byte and
  // turning the result round, so that a UTF-8 character finds its byte.
  static const std::map<std::string, char> kCodePage = [] {
    std::map<std::string, char> bytes;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const std::string character = Windows1251ToUtf8(std::string(1, static_cast<char>(b)));
      // The one byte the code page leaves unassigned decodes as U+FFFD, which it is not.
      if (character != "\xEF\xBF\xBD") bytes.emplace(character, static_cast<char>(b));
    }
    return bytes;
  }();
  const std::string utf8 = WritableText(text);
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone tells the character's length; this relies on WritableText having
    // replaced malformed bytes before.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string character = utf8.substr(i, length);
    i += length;
    if (lead < 0x20 || lead == 0x7F) {
      out += ' ';
    } else if (lead < 0x80) {
      out += character;
    } else if (const auto found = kCodePage.find(character); found != kCodePage.end()) {
      out += found->second;
    } else {
      // The lead byte's length bits are masked off, then each byte after it adds six bits: "×" is
      // C3 97, so 3 is shifted to C0 and 17 joined to it, giving D7, written \U+00D7.
      char32_t code = lead & (0xFF >> (length + 1));
      for (std::size_t k = 1; k < character.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
      }
      static const char kHex[] = "0123456789ABCDEF";
      std::string hex;
      // Four hex digits with leading zeros up to FFFF, six above it.
      for (int shift = code > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
        hex += kHex[(code >> shift) & 0xF];
      }
      out += "\\U+" + hex;
    }
  }
  return out;
}

class Drawing {
 public:
  void Pair(int code, const std::string& value) {
    std::string number = std::to_string(code);
    // Codes are right-aligned in three columns ("  0", " 10"); the min keeps the unsigned
    // subtraction from wrapping round for a longer code.
    text_ += std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "\r\n" +
             value + "\r\n";
  }

  // The y code is ten above the x code and the z code twenty above: a line's end, with `first` 11,
  // takes 11, 21 and 31.
  void Point(Tenths x, Tenths y, int first = 10) {
    Pair(first, Number(x));
    Pair(first + 10, Number(y));
    Pair(first + 20, "0.0");
  }

  void Line(const Layer& layer, Tenths x1, Tenths y1, Tenths x2, Tenths y2) {
    Pair(0, "LINE");
    Pair(8, layer.name);
    Point(x1, y1, 10);
    Point(x2, y2, 11);
  }

  void Rectangle(const Layer& layer, Tenths x, Tenths y, Tenths length, Tenths width) {
    Pair(0, "POLYLINE");
    Pair(8, layer.name);
    // Code 66 announces that vertices follow, up to the SEQEND below; the point after it is a
    // dummy, the real corners being in the vertices.
    Pair(66, "1");
    Point(0, 0);
    Pair(70, "1");  // closed
    for (const auto& [vx, vy] : {std::pair{x, y}, std::pair{x + length, y},
                                 std::pair{x + length, y + width}, std::pair{x, y + width}}) {
      Pair(0, "VERTEX");
      Pair(8, layer.name);
      Point(vx, vy);
    }
    Pair(0, "SEQEND");
    Pair(8, layer.name);
  }

  void Text(const Layer& layer, Tenths x, Tenths y, Tenths height, const std::string& utf8) {
    Pair(0, "TEXT");
    Pair(8, layer.name);
    Point(x, y);
    Pair(40, Number(std::max<Tenths>(height, 1)));
    Pair(1, DrawingText(utf8));
  }

  const std::string& Written() const { return text_; }

 private:
  std::string text_;
};

// Characters, not bytes, of UTF-8 text.
Tenths Characters(const std::string& utf8) {
  return static_cast<Tenths>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The text height of a part's label: its two lines and margins fit the part's width, the
// longer line with its margins the part's length (a character taken as wide as it is high, as
// wide fonts draw it), and none is taller than the titles.
Tenths LabelHeight(const PlacedPart& placed, Tenths characters, Tenths most) {
  // A part 4000 long and 2000 wide (in tenths) with a longer line of 9 characters gets min(500,
  // 4000 / 11 = 363) = 363, or `most` if that is less. The lower bound of 1 keeps tiny parts from
  // a zero height; `most` must be at least 1 for the clamp to be valid.
  return std::clamp<Tenths>(std::min(placed.width / 4, placed.length / (characters + 2)), 1, most);
}

void DrawPattern(Drawing& drawing, const SheetJob& job, std::size_t index,
                 const SheetPattern& pattern, const PatternCuts& cuts, Tenths sheetBottom,
                 Tenths titleHeight) {
  const SheetSize& sheet = job.sheets[pattern.sheet];
  const Tenths top = sheetBottom + sheet.width;
  drawing.Text(kTitles, 0, top + titleHeight, titleHeight,
               "Схема " + IntegerText(static_cast<std::int64_t>(index) + 1) + ": лист " +
                   SheetSizeText(sheet) + " мм");
  drawing.Text(kCounts, sheet.length + titleHeight, top - sheet.width / 2 - titleHeight / 2,
               titleHeight, "× " + IntegerText(pattern.repeat));
  drawing.Rectangle(kSheet, 0, sheetBottom, sheet.length, sheet.width);
  for (const PlacedPart& placed : pattern.parts) {
    const SheetPart& part = job.parts[placed.part];
    drawing.Rectangle(kParts, placed.x, sheetBottom + placed.y, placed.length, placed.width);
    const std::string size = PartSizeText(part);
    const Tenths height =
        LabelHeight(placed, std::max(Characters(size), Characters(part.label)), titleHeight);
    const Tenths left = placed.x + height / 2;
    // Baselines lie 1.5 and 3 heights below the part's top edge. In a part 400 wide with height
    // 100 they are at 250 and 100 from its bottom, which leaves half a height above the first line
    // and a whole one below the second.
    const Tenths firstLine = sheetBottom + placed.y + placed.width - height * 3 / 2;
    drawing.Text(kLabels, left, firstLine, height, size);
    if (!part.label.empty()) {
      drawing.Text(kLabels, left, firstLine - height * 3 / 2, height, part.label);
    }
  }
  for (const WastePiece& piece : cuts.waste) {
    if (piece.kept) {
      drawing.Rectangle(kOffcuts, piece.x, sheetBottom + piece.y, piece.length, piece.width);
    }
  }
  const Tenths numberHeight = std::max<Tenths>(titleHeight / 2, 1);
  for (const GuillotineCut& cut : cuts.cuts) {
    const std::string number = IntegerText(cut.number);
    // A cut along the length has its position in y and its ends in x, a cut across the other way
    // round, so sheetBottom is added to the position in one branch and to the ends in the other.
    if (cut.alongLength) {
      drawing.Line(kCuts, cut.from, sheetBottom + cut.position, cut.to, sheetBottom + cut.position);
      drawing.Text(kCutNumbers, cut.from + numberHeight / 2,
                   sheetBottom + cut.position + numberHeight / 4, numberHeight, number);
    } else {
      drawing.Line(kCuts, cut.position, sheetBottom + cut.from, cut.position, sheetBottom + cut.to);
      drawing.Text(kCutNumbers, cut.position + numberHeight / 4,
                   sheetBottom + cut.from + numberHeight / 2, numberHeight, number);
    }
  }
}

void Tables(Drawing& drawing) {
  drawing.Pair(0, "SECTION");
  drawing.Pair(2, "TABLES");
  drawing.Pair(0, "TABLE");
  // The line type comes before the layers because each layer entry names CONTINUOUS.
  drawing.Pair(2, "LTYPE");
  drawing.Pair(70, "1");
  drawing.Pair(0, "LTYPE");
  drawing.Pair(2, "CONTINUOUS");
  drawing.Pair(70, "0");
  drawing.Pair(3, "Solid line");
  drawing.Pair(72, "65");
  drawing.Pair(73, "0");
  drawing.Pair(40, "0.0");
  drawing.Pair(0, "ENDTAB");
  drawing.Pair(0, "TABLE");
  drawing.Pair(2, "LAYER");
  drawing.Pair(70, std::to_string(std::size(kLayers)));
  for (const Layer& layer : kLayers) {
    drawing.Pair(0, "LAYER");
    drawing.Pair(2, layer.name);
    drawing.Pair(70, "0");
    drawing.Pair(62, std::to_string(layer.colour));
    drawing.Pair(6, "CONTINUOUS");
  }
  drawing.Pair(0, "ENDTAB");
  drawing.Pair(0, "TABLE");
  drawing.Pair(2, "STYLE");
  drawing.Pair(70, "1");
  drawing.Pair(0, "STYLE");
  // The TEXT entities name no style, so they fall back on this one.
  drawing.Pair(2, "STANDARD");
  drawing.Pair(70, "0");
  drawing.Pair(40, "0.0");
  drawing.Pair(41, "1.0");
  drawing.Pair(50, "0.0");
  drawing.Pair(71, "0");
  drawing.Pair(42, "2.5");
  drawing.Pair(3, "txt");
  drawing.Pair(4, "");
  drawing.Pair(0, "ENDTAB");
  drawing.Pair(0, "ENDSEC");
}

}  // namespace

Expected<std::string> WriteSheetPlanDxf(const SheetJob& job, const SheetPlan& plan) {
  const Expected<std::vector<PatternCuts>> cuts = PlanCuts(job, plan);
  if (!cuts) return Fail(cuts.Error());
  Tenths widest = 0;
  Tenths longest = 0;
  for (const SheetPattern& pattern : plan.patterns) {
    widest = std::max(widest, job.sheets[pattern.sheet].width);
    longest = std::max(longest, job.sheets[pattern.sheet].length);
  }
  // Titles scale with the sheets, between 5 and 100 mm high; each pattern takes its sheet's
  // width, a title line above it and a gap of two lines below.
  const Tenths titleHeight = std::clamp<Tenths>(widest / 20, 50, 1000);
  // Filled before the header is written, because $EXTMIN needs the final `top`.
  Drawing entities;
  entities.Pair(0, "SECTION");
  entities.Pair(2, "ENTITIES");
  Tenths top = 0;
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    // With sheets 15000 wide and titles 750 high, the first sheet's bottom is at -1500 - 15000 =
    // -16500 and the next `top` at -18000. The title's baseline is one title height above the
    // sheet, so its letters end at the old `top`.
    const Tenths sheetBottom = top - 2 * titleHeight - job.sheets[plan.patterns[p].sheet].width;
    DrawPattern(entities, job, p, plan.patterns[p], (*cuts)[p], sheetBottom, titleHeight);
    top = sheetBottom - 2 * titleHeight;
  }
  entities.Pair(0, "ENDSEC");

  Drawing drawing;
  drawing.Pair(0, "SECTION");
  drawing.Pair(2, "HEADER");
  drawing.Pair(9, "$ACADVER");
  drawing.Pair(1, "AC1009");
  drawing.Pair(9, "$DWGCODEPAGE");
  drawing.Pair(3, "ANSI_1251");
  drawing.Pair(9, "$INSBASE");
  drawing.Point(0, 0);
  drawing.Pair(9, "$EXTMIN");
  // The drawing grows downward, so the lowest corner has the last `top` as its y and the highest
  // corner has 0. For a plan with no patterns both are 0.
  drawing.Point(0, top);
  drawing.Pair(9, "$EXTMAX");
  // The counts start one title height right of their sheet, which leaves five heights for their
  // text beside the longest one.
  drawing.Point(longest + 6 * titleHeight, 0);
  drawing.Pair(0, "ENDSEC");
  Tables(drawing);
  return drawing.Written() + entities.Written() + "  0\r\nEOF\r\n";
}
