// Prints what every page computes for a long run of seeded inputs, one line per case, and the
// number conversion and formats of seeded texts and values. Built for Linux and for Windows,
// the two outputs must be equal byte for byte: the arithmetic is the same on both.
//   seeded_results [CASES [SEED]]

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "form_logic/calc_error.h"
#include "form_logic/calculate_page.h"
#include "form_logic/numbers.h"
#include "form_logic/page_catalogue.h"

namespace {

// Draws from the engine itself: its sequence is fixed by the standard, while the library's
// distributions may differ between standard libraries.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}
  int Below(int bound) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(bound)); }
  bool OneIn(int n) { return Below(n) == 0; }
  std::uint64_t Bits() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

std::string Digits(Draw& draw, int most) {
  std::string digits;
  const int count = draw.Below(most + 1);
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + draw.Below(10));
  return digits;
}

// A size as a user might type or paste it: mostly plain decimals, sometimes with spaces, a
// sign or an exponent, now and then empty, out of range or no number at all.
std::string SizeText(Draw& draw) {
  static const char* const kOdd[] = {"",     ",",     "12=",   "=",      "+",      "1,2,3", "7 a",
                                     "0",    "-0",    "1e400", "1e5000", "1e-400", " 5 ",   "E5",
                                     "9e18", "1e308", ",5",    "5,",     "  -3,5", "4e-5"};
  if (draw.OneIn(12)) return kOdd[draw.Below(sizeof kOdd / sizeof *kOdd)];
  std::string text;
  if (draw.OneIn(20)) text += ' ';
  if (draw.OneIn(25)) text += draw.OneIn(2) ? '-' : '+';
  text += Digits(draw, draw.OneIn(8) ? 12 : 4);
  if (draw.OneIn(2)) text += ',' + Digits(draw, 6);
  if (text.empty() || text == " ") text += static_cast<char>('1' + draw.Below(9));
  if (draw.OneIn(30)) {
    text += draw.OneIn(2) ? 'e' : 'E';
    if (draw.OneIn(2)) text += '-';
    text += std::to_string(draw.Below(40));
  }
  if (draw.OneIn(20)) text += ' ';
  return text;
}

std::string CountText(Draw& draw) {
  if (draw.OneIn(15)) return SizeText(draw);
  return std::to_string(1 + draw.Below(draw.OneIn(10) ? 100000 : 20));
}

void Print(const std::string& line) { std::fwrite(line.data(), 1, line.size(), stdout); }

void PrintPageCase(int number, Draw& draw) {
  PageInputs in;
  in.page = static_cast<PageId>(draw.Below(kPageCount));
  const PageInfo& info = PageOf(in.page);
  if (in.page == PageId::IBeam) in.family = draw.Below(static_cast<int>(IBeamFamilies().size()));
  const int rows = static_cast<int>(ProfileItems(in.page, in.family).size());
  in.profile = rows > 0 ? draw.Below(rows) : 0;
  in.mode = draw.Below(info.ModeCount());
  for (std::size_t slot = 0; slot < info.sizes.size(); ++slot) in.sizes[slot] = SizeText(draw);
  in.count = CountText(draw);

  const PageResult result = CalculatePage(in);
  std::string line = std::to_string(number) + ' ' + info.key + ' ' + std::to_string(in.family) +
                     '/' + std::to_string(in.profile) + '/' + std::to_string(in.mode) + " [";
  for (std::size_t slot = 0; slot < info.sizes.size(); ++slot) {
    line += in.sizes[slot] + '|';
  }
  line += in.count + "] -> [";
  for (std::size_t slot = 0; slot < info.sizes.size(); ++slot) line += result.sizes[slot] + '|';
  line += "] ";
  if (result.outcome.cleared) {
    line += "cleared";
  } else {
    line += result.outcome.volume.text + ' ' + std::to_string(result.outcome.volume.thousandths) +
            ' ' + result.outcome.mass.text + ' ' + std::to_string(result.outcome.mass.thousandths);
  }
  if (!result.error.empty()) line += " ! " + result.error;
  Print(line + '\n');
}

// Any double by its bits, or a decimal fraction near the thousandths where rounding is close.
double SeededValue(Draw& draw) {
  if (draw.OneIn(3)) {
    std::uint64_t bits = draw.Bits();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double value = static_cast<double>(draw.Bits() >> draw.Below(64));
  for (int power = draw.Below(16); power > 0; --power) value /= 10;
  return draw.OneIn(8) ? -value : value;
}

// A typed text and a computed value: the shown value and the general format of each.
void PrintNumberCase(int number, Draw& draw) {
  const std::string text = SizeText(draw);
  std::string line = std::to_string(number) + " convert [" + text + "] ";
  try {
    const double stored = ConvertToDouble(text);
    line += FormatGeneral(stored);
    line += ' ' + ShownValue(stored);
  } catch (const CalcError& error) {
    line += std::string(" ! ") + error.what();
  }
  const double value = SeededValue(draw);
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  line += " | " + std::to_string(bits) + ' ';
  try {
    line += FormatGeneral(value);
    line += ' ' + ShownValue(value);
  } catch (const CalcError& error) {
    line += std::string(" ! ") + error.what();
  }
  Print(line + '\n');
}

// The argument as a number, or the fallback when there is none.
std::uint64_t Argument(int argc, char** argv, int index, std::uint64_t fallback) {
  if (index >= argc) return fallback;
  std::uint64_t value = fallback;
  const char* text = argv[index];
  std::from_chars(text, text + std::strlen(text), value);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // "\n" as on Linux, not "\r\n"
#endif
  const std::uint64_t cases = Argument(argc, argv, 1, 40000);
  Draw draw(Argument(argc, argv, 2, 20240611));
  for (std::uint64_t i = 0; i < cases; ++i) {
    if (i % 4 == 3) {
      PrintNumberCase(static_cast<int>(i), draw);
    } else {
      PrintPageCase(static_cast<int>(i), draw);
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
