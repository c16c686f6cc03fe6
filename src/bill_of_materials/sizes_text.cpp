/*
 * Turns the sizes of a row into captioned text and reads such text back. Writing puts a backslash
 * before characters of a value that the reader would take for a separator, an edge space or a
 * leading mark. Reading first resolves the backslashes into plain text with a flag per byte, then
 * goes from label to label and takes what lies between them as values. If that fails, the older
 * name and value form is tried and its names are looked up on the page. The escape rules live in
 * both directions, so a change to one side needs the same change on the other.
 */
#include "bill_of_materials/sizes_text.h"

#include "bill_of_materials/sheet.h"

namespace {

struct Label {
  std::string text;
  FieldId field;
  bool caption;  // a caption, after which the value may carry its unit
};

// Every way a size of the page may be named: its key, its caption with and without the unit.
std::vector<Label> LabelsOf(const PageInfo& page) {
  std::vector<Label> labels;
  for (FieldId id : page.sizes) {
    labels.push_back({FieldName(id), id, false});
    // With a caption such as "Длина, м", the text "Длина, м=2,5" needs this longer label: the
    // plain "Длина" is followed by a comma there, which does not end a label.
    labels.push_back({Field(id).caption, id, true});
    labels.push_back({PlainCaption(id), id, true});
  }
  return labels;
}

// A text with the characters written after a "\" marked, which neither part nor trim.
struct Marked {
  std::string text;
  // Runs parallel to the text, one flag per byte, so both must grow together.
  std::vector<bool> literal;
};

Marked Unescape(const std::string& text) {
  Marked marked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to mark and stays as an ordinary character.
    const bool escaped = text[i] == '\\' && i + 1 < text.size();
    if (escaped) ++i;
    marked.text += text[i];
    marked.literal.push_back(escaped);
  }
  return marked;
}

bool Blank(const Marked& m, std::size_t i) { return m.text[i] == ' ' && !m.literal[i]; }
bool Separator(const Marked& m, std::size_t i) {
  return (m.text[i] == ';' || m.text[i] == ',') && !m.literal[i];
}

// The longest label standing at i and followed by "=", ":", a space or the end; null if none.
const Label* LabelAt(const Marked& m, std::size_t i, const std::vector<Label>& labels) {
  const Label* best = nullptr;
  for (const Label& label : labels) {
    // The position must lie within the text, since compare throws when it starts past the end.
    if (m.text.compare(i, label.text.size(), label.text) != 0) continue;
    const std::size_t after = i + label.text.size();
    bool plain = true;
    for (std::size_t k = i; k < after; ++k) plain = plain && !m.literal[k];
    // Without this test a label "d1" would also match the start of "d13".
    const bool ends = after == m.text.size() ||
                      ((m.text[after] == '=' || m.text[after] == ':' || m.text[after] == ' ') &&
                       !m.literal[after]);
    if (plain && ends && (!best || label.text.size() > best->text.size())) best = &label;
  }
  return best;
}

// The value between `begin` and `end`: unmarked edge spaces trimmed, one trailing unit taken off.
std::string ValueOf(const Marked& m, std::size_t begin, std::size_t end, const Label& label) {
  while (begin < end && Blank(m, begin)) ++begin;
  while (end > begin && Blank(m, end - 1)) --end;
  std::string value = m.text.substr(begin, end - begin);
  const std::string unit = label.caption ? Field(label.field).unit : "";
  // The writer appends the unit whatever the value holds, so just one is taken off: a value typed
  // as "13 мм" is written "13 мм мм" and reads back as "13 мм".
  bool unitPlain = !unit.empty() && value.size() >= unit.size() &&
                   value.compare(value.size() - unit.size(), unit.size(), unit) == 0;
  // The start wraps around if the unit is longer than the text up to the end, but unitPlain is
  // false then and the loop does not run.
  for (std::size_t k = end - unit.size(); unitPlain && k < end; ++k) unitPlain = !m.literal[k];
  if (unitPlain) {
    end -= unit.size();
    while (end > begin && Blank(m, end - 1)) --end;
    value = m.text.substr(begin, end - begin);
  }
  return value;
}

Failure Unreadable(const PageInfo& page, const std::string& text) {
  std::string example;
  // The example is built from the page's first mode, so the page must have at least one.
  for (FieldId id : page.modes.front().sources) {
    if (!example.empty()) example += "; ";
    example += PlainCaption(id) + " 1";
    if (*Field(id).unit) example += std::string(" ") + Field(id).unit;
  }
  return Fail("размеры «" + text + "» не читаются; пишите так: «" + example + "»");
}

// Fails only when the text, past any leading gap, does not begin with a label, because later
// rounds start where LabelAt has already matched. An empty text or one of separators alone gives
// an empty list. A field named twice gives two entries, in text order.
Expected<std::vector<SizeEntry>> ReadLabelled(const PageInfo& page, const std::string& text) {
  const std::vector<Label> labels = LabelsOf(page);
  const Marked m = Unescape(text);
  std::vector<SizeEntry> sizes;
  std::size_t i = 0;
  const auto skipGap = [&m](std::size_t k) {
    while (k < m.text.size() && (Blank(m, k) || Separator(m, k))) ++k;
    return k;
  };
  i = skipGap(i);
  while (i < m.text.size()) {
    const Label* label = LabelAt(m, i, labels);
    if (!label) return Unreadable(page, text);
    std::size_t begin = i + label->text.size();
    while (begin < m.text.size() && Blank(m, begin)) ++begin;
    // One mark at most is taken. An escaped one belongs to the value, which is how "=5", written
    // "\=5", keeps its sign.
    if (begin < m.text.size() && (m.text[begin] == '=' || m.text[begin] == ':') &&
        !m.literal[begin]) {
      ++begin;
    }
    // The value runs to a separator that the next label follows, or to the end.
    std::size_t end = begin;
    std::size_t next = m.text.size();
    for (std::size_t k = begin; k < m.text.size(); ++k) {
      // In "Длина 2,5 м; Внешний диаметр 17 мм" the comma is followed by "5 м", which starts no
      // label, so it stays in the value; the semicolon is followed by a label and ends the value.
      if (!Separator(m, k)) continue;
      std::size_t after = k + 1;
      while (after < m.text.size() && Blank(m, after)) ++after;
      if (after < m.text.size() && LabelAt(m, after, labels)) {
        next = after;
        end = k;
        break;
      }
    }
    if (next == m.text.size()) {
      end = m.text.size();
      // Separators left at the very end belong to no value.
      while (end > begin && (Separator(m, end - 1) || Blank(m, end - 1))) --end;
    }
    sizes.emplace_back(label->field, ValueOf(m, begin, end, *label));
    i = next;
  }
  return sizes;
}

void AppendEscaped(std::string& out, const std::string& value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // A decimal comma stays as typed, "2,5", while "1, 2" is written "1\, 2".
    const bool digitFollows = i + 1 < value.size() && value[i + 1] >= '0' && value[i + 1] <= '9';
    const bool edgeSpace = c == ' ' && (i == 0 || i + 1 == value.size());
    const bool leadingMark = i == 0 && (c == '=' || c == ':');
    if (c == '\\' || c == ';' || (c == ',' && !digitFollows) || edgeSpace || leadingMark) {
      out += '\\';
    }
    out += c;
  }
}

}  // namespace

std::string PlainCaption(FieldId field) {
  std::string caption = Field(field).caption;
  const std::string unit = Field(field).unit;
  const std::string suffix = ", " + unit;
  if (!unit.empty() && caption.size() > suffix.size() &&
      caption.compare(caption.size() - suffix.size(), suffix.size(), suffix) == 0) {
    caption.resize(caption.size() - suffix.size());
  }
  return caption;
}

std::string CaptionedSizesText(const ItemInputs& inputs) {
  std::string text;
  for (const auto& [field, value] : inputs.sizes) {
    if (!text.empty()) text += "; ";
    text += PlainCaption(field) + " ";
    AppendEscaped(text, value);
    // An empty value leaves two spaces before the unit; the reader skips both, takes the unit off
    // and gets the empty value back.
    if (*Field(field).unit) text += std::string(" ") + Field(field).unit;
  }
  return text;
}

Expected<std::vector<SizeEntry>> ReadSizes(const PageInfo& page, const std::string& text) {
  Expected<std::vector<SizeEntry>> labelled = ReadLabelled(page, text);
  if (labelled) return labelled;
  // The form the program wrote before, with its own escapes, reads as it always did.
  if (const auto named = ParseSizesText(text)) {
    std::vector<SizeEntry> sizes;
    for (const auto& [name, value] : *named) {
      // The text is well formed here, so an unknown name is reported by itself rather than with
      // the example.
      const FieldInfo* field = SizeFieldNamed(page, name);
      if (!field) return Fail("Размер «" + name + "» не задаётся на этой странице в этом способе");
      sizes.emplace_back(field->id, value);
    }
    return sizes;
  }
  // Neither form fits, and the first error is returned because it shows how to write the sizes of
  // this page.
  return labelled;
}
