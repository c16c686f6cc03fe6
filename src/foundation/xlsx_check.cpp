/*
 * Checks a workbook by reading the whole file into memory and unpacking one sheet from it.
 * FindMember walks the zip's central directory to the sheet's packed bytes, and SheetReader is fed
 * the unpacked text piece by piece, directly or through Inflate. SheetReader keeps only a row
 * count and two short tails, so the unpacked sheet is not gathered in memory when it is deflated.
 * The member found is a view into the file's bytes, which must outlive it.
 */
#include "foundation/xlsx_check.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

constexpr std::string_view kSheet = "xl/worksheets/sheet1.xml";
// The space is part of the tag, so that "<rowBreaks" is not counted as a row.
constexpr std::string_view kRowTag = "<row ";
constexpr std::string_view kEndTag = "</worksheet>";

// Reads a number stored lowest byte first: 50 4B 05 06 gives 0x06054b50. Callers check that the
// bytes are there, and `size` is at most 4 to fit the result.
std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// The stored bytes of one member and how they are packed, found through the central directory.
struct Member {
  std::string_view data;
  std::uint32_t method = 0;
};

bool FindMember(std::string_view zip, std::string_view name, Member& member) {
  constexpr std::size_t kEndSize = 22;
  if (zip.size() < kEndSize) return false;
  std::size_t end = zip.size() - kEndSize;
  // The end record may be followed by a comment of up to 0xFFFF bytes, so its signature is sought
  // backwards from the last place it can start. Testing for zero before the step down keeps `end`
  // from wrapping.
  while (Little(zip, end, 4) != 0x06054b50) {
    if (end == 0 || zip.size() - end > kEndSize + 0xFFFF) return false;
    --end;
  }
  const std::size_t entries = Little(zip, end + 10, 2);
  std::size_t at = Little(zip, end + 16, 4);
  for (std::size_t i = 0; i < entries; ++i) {
    // The fixed 46 bytes must be inside the file before any field is read; the name, whose length
    // is one of those fields, is checked separately below.
    if (at + 46 > zip.size() || Little(zip, at, 4) != 0x02014b50) return false;
    const std::size_t nameLength = Little(zip, at + 28, 2);
    const std::size_t skipped = nameLength + Little(zip, at + 30, 2) + Little(zip, at + 32, 2);
    if (at + 46 + nameLength > zip.size()) return false;
    if (zip.substr(at + 46, nameLength) == name) {
      const std::size_t local = Little(zip, at + 42, 4);
      const std::size_t size = Little(zip, at + 20, 4);
      if (local + 30 > zip.size() || Little(zip, local, 4) != 0x04034b50) return false;
      // The name and extra field lengths are read again from the local header, as its extra field
      // may differ in length from the one in the central directory.
      const std::size_t data = local + 30 + Little(zip, local + 26, 2) + Little(zip, local + 28, 2);
      if (data + size > zip.size()) return false;
      member = {zip.substr(data, size), Little(zip, at + 10, 2)};
      return true;
    }
    at += 46 + skipped;
  }
  return false;
}

// Counts the rows of the sheet as it is unpacked, and whether it ends with its closing tag.
class SheetReader {
 public:
  void Take(std::string_view text) {
    // A tag may be cut across two pieces: the end of the last one is read again. It is
    // shorter than a tag, so no tag is counted twice.
    const std::string joined = carry_ + std::string(text);
    for (std::size_t at = joined.find(kRowTag); at != std::string::npos;
         at = joined.find(kRowTag, at + 1)) {
      ++rows_;
    }
    carry_ = Last(joined, kRowTag.size() - 1);
    // Keeps the last 24 bytes, twice the closing tag's 12, so that the tag is still there when a
    // few line ends follow it.
    end_ = Last(end_ + std::string(text), 2 * kEndTag.size());
  }
  std::size_t Rows() const { return rows_; }
  bool Closed() const {
    std::string_view end = end_;
    while (!end.empty() && (end.back() == '\n' || end.back() == '\r')) end.remove_suffix(1);
    return end.size() >= kEndTag.size() && end.substr(end.size() - kEndTag.size()) == kEndTag;
  }

 private:
  static std::string Last(const std::string& text, std::size_t count) {
    return text.size() > count ? text.substr(text.size() - count) : text;
  }

  std::string carry_;
  std::string end_;
  std::size_t rows_ = 0;
};

bool Inflate(std::string_view packed, SheetReader& reader) {
  z_stream stream{};
  // Negative window bits mean raw deflate data: a zip member has no zlib header or checksum around
  // it.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  char buffer[1 << 16];
  int status = Z_OK;
  // The last piece arrives together with Z_STREAM_END, so it is handed on before the loop ends.
  // Packed data cut short ends in an error status once inflate can get no further, and the result
  // is then false.
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    reader.Take(std::string_view(buffer, sizeof buffer - stream.avail_out));
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END;
}

}  // namespace

Status CheckWrittenWorkbook(const std::string& path, std::size_t rows,
                            const std::string& shownPath) {
  const std::string failure = "Не удалось записать файл «" + shownPath + "»: ";
  std::ifstream in(path, std::ios::binary);
  const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Member sheet;
  if (!in.good() && !in.eof()) return Fail(failure + "записанное не читается");
  if (!FindMember(zip, kSheet, sheet)) return Fail(failure + "книга записана не полностью");
  SheetReader reader;
  // Method 0 is stored and taken as one piece, 8 is deflated; a member packed in any other way
  // fails the check.
  const bool unpacked = sheet.method == 0   ? (reader.Take(sheet.data), true)
                        : sheet.method == 8 ? Inflate(sheet.data, reader)
                                            : false;
  if (!unpacked || !reader.Closed() || reader.Rows() != rows) {
    return Fail(failure + "книга записана не полностью (нет места на диске?)");
  }
  return Success();
}
