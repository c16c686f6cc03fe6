/*
 * Byte-level checks on text that end the process when a text breaks them. RequireCleanText and
 * RequireRussianMessage judge a text and hand a bad one to FuzzFailure, which prints it through
 * Printable and aborts, so a call that returns means the text passed. UTF-8 validity is tested
 * before the other scans, because they read bytes by their place in a UTF-8 sequence.
 */
#include "text_checks.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/text_encoding.h"

namespace {

// The escaped text, cut short when long, so that a report stays readable.
std::string Printable(std::string_view text) {
  constexpr std::size_t kShown = 400;
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped as well, so a printed \x0a can only stand for a real byte: a
    // literal backslash comes out as \x5c.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace

bool HasControlCharacter(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return true;
    // U+0080..U+009F are C2 80..C2 9F.
    if (c == 0xC2 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

bool IsRussianMessage(std::string_view text) {
  if (text.empty() || !IsValidUtf8(text) || HasControlCharacter(text)) return false;
  // Cyrillic letters are D0 80..D3 BF in UTF-8 (U+0400..U+04FF).
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    // In valid UTF-8 a byte D0..D3 can only lead a two-byte character, since continuation bytes
    // end at BF.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xD0 && c <= 0xD3) return true;
  }
  return false;
}

void FuzzFailure(const std::string& what, std::string_view text) {
  std::fprintf(stderr, "\n%s\n  text: \"%s\"\n", what.c_str(), Printable(text).c_str());
  std::fflush(stderr);
  std::abort();
}

void RequireCleanText(const char* what, std::string_view text) {
  if (!IsValidUtf8(text)) FuzzFailure(std::string(what) + " is not UTF-8", text);
  if (HasControlCharacter(text)) {
    FuzzFailure(std::string(what) + " holds a control character", text);
  }
}

void RequireRussianMessage(const std::string& what, std::string_view message) {
  if (!IsRussianMessage(message)) {
    FuzzFailure(what + " is no readable Russian message", message);
  }
}
