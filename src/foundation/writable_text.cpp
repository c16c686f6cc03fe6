#include "foundation/writable_text.h"

#include "foundation/text_encoding.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The bytes a UTF-8 character with this first byte takes; 0 for a byte no character starts.
std::size_t CharacterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Characters that XML 1.0 has no place for, even escaped.
bool ForbiddenInXml(std::string_view character) {
  if (character.size() == 1) {
    const auto c = static_cast<unsigned char>(character[0]);
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
  }
  return character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF";  // U+FFFE, U+FFFF
}

}  // namespace

std::string WritableText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length = CharacterLength(static_cast<unsigned char>(bytes[i]));
    const std::string_view character = bytes.substr(i, length);
    if (length == 0 || character.size() < length || !IsValidUtf8(character)) {
      out += kReplacement;  // a byte out of place: the next one may start a character
      ++i;
      continue;
    }
    if (ForbiddenInXml(character)) {
      out += kReplacement;
    } else {
      out += character;
    }
    i += length;
  }
  return out;
}
