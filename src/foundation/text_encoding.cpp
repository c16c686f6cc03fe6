/*
 * Turns the bytes of a file into checked UTF-8, or into a message in Russian that says what is
 * wrong. DecodeTextFile looks for UTF-16 first, then takes off the byte order mark and looks for
 * the first byte that breaks UTF-8. That one offset decides the rest: a refusal, a check of the
 * text as UTF-8, or a conversion from Windows-1251. Control characters are looked for on both
 * accepted paths before any text is returned. The functions keep no state between calls.
 */
#include "foundation/text_encoding.h"

#include <array>
#include <cstdint>

#include "foundation/decimal_text.h"
#include "foundation/utf8.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are А..я in order (U+0410..U+044F). 0x98 is
// unassigned and becomes the replacement character.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr const char* kSaveAsText = "сохраните его в кодировке UTF-8 (в Excel — как «CSV UTF-8»)";
const std::string kNoText =
    std::string("файл не в кодировке UTF-8 и не в Windows-1251: ") + kSaveAsText;

// Control characters make no text: all below the space but tab and line ends, and DEL.
bool IsControlByte(unsigned char b) {
  return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
}

std::string ByteName(char byte) {
  static const char kDigits[] = "0123456789ABCDEF";
  // char may be signed, and a byte from 0x80 up would then give a negative index into the digits.
  const auto b = static_cast<unsigned char>(byte);
  return std::string("0x") + kDigits[b >> 4] + kDigits[b & 0xF];
}

std::string LinePlace(std::string_view text, std::size_t offset) {
  return "Строка " + IntegerText(LineOfOffset(text, offset)) + ": ";
}

}  // namespace

// Decodes each character in full, because well-formed lead and continuation bytes alone do not
// make a valid code point. The offset returned is that of the character's first byte, even when a
// later byte of it is the bad one.
std::size_t FirstInvalidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // The smallest code point that needs this many bytes. C0 80 decodes to 0, which is below 0x80,
    // and so is refused as overlong.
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
      return i;
    }
    // A character cut off by the end of the text is invalid; this also keeps the loop below from
    // reading past the end.
    if (i + length > text.size()) return i;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return i;
    i += length;
  }
  return std::string_view::npos;
}

bool IsValidUtf8(std::string_view text) { return FirstInvalidUtf8(text) == std::string_view::npos; }

std::string_view StripUtf8Bom(std::string_view text) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  return text;
}

std::string Windows1251ToUtf8(std::string_view text) {
  std::string out;
  // Two bytes for each one read is enough for Cyrillic letters; signs such as U+20AC take three,
  // and the string grows if they need more room.
  out.reserve(text.size() * 2);
  for (char byte : text) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80) {
      out += byte;
    } else if (b < 0xC0) {
      // 0xB9 is entry 57 of the table, U+2116.
      AppendUtf8(out, kHighHalf[b - 0x80]);
    } else {
      // 0xE0 is 0x20 past 0xC0 and gives U+0430, the small "а".
      AppendUtf8(out, static_cast<char32_t>(0x0410 + (b - 0xC0)));
    }
  }
  return out;
}

// Expects valid UTF-8. It may step byte by byte because 0xC2 and 0xEF only ever start a character
// there, so a match cannot begin in the middle of one.
std::size_t FindControlCharacter(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (IsControlByte(b)) return i;
    // U+0080..U+009F: the lead byte 0xC2 and a second byte below 0xA0.
    if (b == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      return i;
    }
    // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
    if (utf8.substr(i, 2) == "\xEF\xBF" && i + 2 < utf8.size() &&
        static_cast<unsigned char>(utf8[i + 2]) >= 0xBE) {
      return i;
    }
  }
  return std::string_view::npos;
}

// `offset` must lie inside the text, on the first byte of a character. At most three bytes are
// decoded, which is enough for whatever FindControlCharacter finds: C2 85 gives (2 << 6) | 5,
// "U+0085".
std::string CodePointName(std::string_view utf8, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(utf8[offset]);
  char32_t c = lead;
  if (lead >= 0xE0 && offset + 2 < utf8.size()) {
    c = ((lead & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[offset + 1]) & 0x3F) << 6) |
        (static_cast<unsigned char>(utf8[offset + 2]) & 0x3F);
  } else if (lead >= 0xC0 && offset + 1 < utf8.size()) {
    c = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[offset + 1]) & 0x3F);
  }
  static const char kDigits[] = "0123456789ABCDEF";
  std::string name = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) name += kDigits[(c >> shift) & 0xF];
  return name;
}

std::string NonTextCharacterName(std::string_view utf8, std::size_t offset) {
  const std::string name = CodePointName(utf8, offset);
  // Of the characters FindControlCharacter finds, only U+FFFE and U+FFFF start with 0xEF.
  if (static_cast<unsigned char>(utf8[offset]) == 0xEF) {
    return "символ " + name + ", которого не бывает в тексте";
  }
  return "управляющий символ " + name;
}

int LineOfOffset(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

Expected<std::string> DecodeTextFile(std::string_view bytes, TextEncodings encodings) {
  // UTF-16 starts with its own mark and holds a zero byte beside every Latin letter.
  const std::string_view start = bytes.substr(0, 2);
  // The zero byte is asked for as well, since FF FE alone could be the letters "яю" in
  // Windows-1251.
  if ((start == "\xFF\xFE" || start == "\xFE\xFF") && bytes.find('\0') != std::string_view::npos) {
    return Fail(std::string("Файл в кодировке UTF-16: ") + kSaveAsText);
  }
  const std::string_view text = StripUtf8Bom(bytes);
  const bool marked = text.size() < bytes.size();
  const std::size_t invalid = FirstInvalidUtf8(text);
  // Comes before the Utf8Only check, so a marked file gets the message about its mark under either
  // setting.
  if (marked && invalid != std::string_view::npos) {
    return Fail(LinePlace(text, invalid) + "файл начинается с метки UTF-8, но байт " +
                ByteName(text[invalid]) + " не в кодировке UTF-8: " + kSaveAsText);
  }
  if (encodings == TextEncodings::Utf8Only && invalid != std::string_view::npos) {
    return Fail(LinePlace(text, invalid) + "байт " + ByteName(text[invalid]) +
                " не в кодировке UTF-8, а другой у такого файла не бывает: он повреждён");
  }
  if (invalid == std::string_view::npos) {
    const std::size_t control = FindControlCharacter(text);
    if (control != std::string_view::npos) {
      return Fail(LinePlace(text, control) + NonTextCharacterName(text, control) + " — " + kNoText);
    }
    return std::string(text);
  }
  // Only unmarked text that is not UTF-8, and may be Windows-1251, gets this far. It is checked
  // before the conversion, while offsets still point at the file's own bytes.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (IsControlByte(b)) {
      return Fail(LinePlace(text, i) + "управляющий символ " + CodePointName(text, i) + " — " +
                  kNoText);
    }
    // The table would turn this byte into U+FFFD without a word, so it has to be refused here.
    if (b == 0x98) return Fail(LinePlace(text, i) + "байт 0x98 — " + kNoText);
  }
  return Windows1251ToUtf8(text);
}
