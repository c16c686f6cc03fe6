/*
 * Tells UTF-8 from Windows-1251 and returns the text as UTF-8. Both decoders strip the byte order
 * mark first, then take the text as UTF-8 if a mark was there or the bytes are valid, and
 * otherwise convert it byte by byte. DecodeRussianText adds a scan that refuses bytes no text
 * would hold.
 */
#include "foundation/text_encoding.h"

#include <array>
#include <cstdint>

#include "foundation/utf8.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are А..я in order (U+0410..U+044F). 0x98 is
// unassigned and becomes the replacement character.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

}  // namespace

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // The smallest code point that needs this many bytes. C0 AF decodes to 0x2F, below 0x80, and
    // is refused as overlong.
    char32_t least = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, least = 0x80, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, least = 0x800, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, least = 0x10000, c = lead & 0x07;
    } else {
      return false;
    }
    // Refuses a sequence cut off by the end of the text, and keeps the reads below in range.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: D0 90 gives 0x10, then 0x400 | 0x10 = U+0410.
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

std::string_view StripUtf8Bom(std::string_view text) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  return text;
}

std::string Windows1251ToUtf8(std::string_view text) {
  std::string out;
  // Cyrillic letters take two bytes in UTF-8. Signs such as U+2116 take three, so the string may
  // still grow.
  out.reserve(text.size() * 2);
  for (char byte : text) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80) {
      out += byte;
    } else if (b < 0xC0) {
      AppendUtf8(out, kHighHalf[b - 0x80]);
    } else {
      // 0xE0 gives 0x0410 + 0x20 = U+0430, the small а.
      AppendUtf8(out, static_cast<char32_t>(0x0410 + (b - 0xC0)));
    }
  }
  return out;
}

std::string DecodeTextFile(std::string_view bytes) {
  const std::string_view text = StripUtf8Bom(bytes);
  // A shorter text means that a mark was removed. That alone settles the encoding, and validity is
  // then not checked.
  if (text.size() < bytes.size() || IsValidUtf8(text)) return std::string(text);
  return Windows1251ToUtf8(text);
}

Expected<std::string> DecodeRussianText(std::string_view bytes) {
  const std::string_view text = StripUtf8Bom(bytes);
  const bool utf8 = text.size() < bytes.size() || IsValidUtf8(text);
  // Bytes can be tested singly in UTF-8 too, since its multi-byte sequences use only values from
  // 0x80 up. There 0x98 is ordinary, as in И (D0 98), so it counts against the file only when it
  // is not UTF-8.
  for (char byte : text) {
    const auto b = static_cast<unsigned char>(byte);
    // Control characters make no text in either; 0x98 is no character of Windows-1251.
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F || (!utf8 && b == 0x98)) {
      return Fail("Файл не в кодировке UTF-8 и не в Windows-1251: сохраните его из Excel "
                  "как «CSV (разделители — точка с запятой)» или «CSV UTF-8»");
    }
  }
  return utf8 ? std::string(text) : Windows1251ToUtf8(text);
}
