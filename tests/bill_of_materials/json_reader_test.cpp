/*
 * Feeds short texts to ParseStrictJson and compares either the compact dump of the value or the
 * full error message. The table shows what is accepted and where the limits lie: whole numbers
 * within 64 bits, names unique within an object, 64 levels of nesting, UTF-8 text, and no control
 * characters but tab and line ends.
 */
#include "bill_of_materials/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Empty arrays inside one another: Nested(2) is [[]].
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// What the reader builds (compact, in file order) or the message it fails with.
TEST(StrictJson, BuildsTheValueOrSaysWhatIsWrong) {
  struct Case {
    std::string text;
    std::string value;  // empty when it fails
    std::string error;
  };
  // Limits are tested from both sides. 64 nested arrays read, but inside an object they reach
  // level 65 and fail; 9223372036854775807 reads, and one more is too large. Byte positions count
  // from 0: in [1,] the closing bracket is byte 3, and a text that breaks off after 11 bytes is
  // reported at byte 11.
  const Case cases[] = {
      {"{}", "{}", ""},
      {"[1, 2] ", "[1,2]", ""},
      {"\xEF\xBB\xBF{\"b\": 1, \"a\": [true, null, \"x\", {\"c\": -5}]}",
       "{\"b\":1,\"a\":[true,null,\"x\",{\"c\":-5}]}", ""},
      {"{\"z\":1,\"y\":{\"q\":[1,{\"r\":[]}]},\"x\":[[2],[3,4]]}",
       "{\"z\":1,\"y\":{\"q\":[1,{\"r\":[]}]},\"x\":[[2],[3,4]]}", ""},
      {"[[],[[]],{}]", "[[],[[]],{}]", ""},
      {"\"\\u00e9\"", "\"é\"", ""},
      // The same name in two objects is no repetition.
      {"{\"a\": {\"a\": 1}, \"b\": {\"a\": 2}}", "{\"a\":{\"a\":1},\"b\":{\"a\":2}}", ""},
      {"9223372036854775807", "9223372036854775807", ""},
      {"-9223372036854775808", "-9223372036854775808", ""},
      {Nested(64), Nested(64), ""},
      {"{\"a\": 1, \"a\": 2}", "", "имя «a» повторяется"},
      {"[{\"x\":1},{\"x\":1,\"x\":2}]", "", "имя «x» повторяется"},
      {"{\"a\": 1.5}", "", "ожидалось целое число"},
      {"1e3", "", "ожидалось целое число"},
      {"9223372036854775808", "", "число слишком велико"},
      {"{\"a\":" + Nested(64) + "}", "", "слишком глубокая вложенность"},
      {"", "", "текст оборван (байт 0)"},
      {"{\"a\": [1, 2", "", "текст оборван (байт 11)"},
      {"garbage", "", "ошибка синтаксиса JSON (байт 0)"},
      {"{\"a\" 1}", "", "ошибка синтаксиса JSON (байт 5)"},
      {"[1,]", "", "ошибка синтаксиса JSON (байт 3)"},
      {"{} x", "", "ошибка синтаксиса JSON (байт 3)"},
      {"\xFF\xFE{}", "",
       "Строка 1: байт 0xFF не в кодировке UTF-8, а другой у такого файла не бывает: он повреждён"},
      // The text of the file is read as every reader's: the mark means UTF-8.
      {"\xEF\xBB\xBF{\n\"a\": \"\xFF\"}", "",
       "Строка 2: файл начинается с метки UTF-8, но байт 0xFF не в кодировке UTF-8: сохраните его "
       "в кодировке UTF-8 (в Excel — как «CSV UTF-8»)"},
      {"{\"a\":\n\"\xC4\xEB\"}", "",
       "Строка 2: байт 0xC4 не в кодировке UTF-8, а другой у такого файла не бывает: он повреждён"},
      {"{\"a\": \"x\x01\"}", "",
       "Строка 1: управляющий символ U+0001 — файл не в кодировке "
       "UTF-8 и не в Windows-1251: сохраните его в кодировке UTF-8 (в Excel — как «CSV UTF-8»)"},
      // Nor as an escape: no text of the list holds a control character but tab and line ends.
      {"{\"a\": \"\\t\\n\\r\"}", "{\"a\":\"\\t\\n\\r\"}", ""},
      {"{\"page\": \"x\\u0007\"}", "", "в значении поля «page» управляющий символ U+0007"},
      {"{\"a\": [\"\\u0085\"]}", "", "в значении поля «a» управляющий символ U+0085"},
      {"{\"\\u001b\": 1}", "", "в имени поля управляющий символ U+001B"},
      {"[\"\\ud800\"]", "", "в записи \\uXXXX половина суррогатной пары без второй (байт 8)"},
      {"[\"a\tb\"]", "",
       "управляющий символ внутри строки (табуляцию и перевод строки "
       "записывают как \\t и \\n) (байт 3)"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseStrictJson(c.text);
    // An empty value marks a failing case. This is unambiguous, since the dump of any value has at
    // least one character.
    if (c.value.empty()) {
      ASSERT_FALSE(parsed.Ok()) << c.text;
      // The whole message is compared, so a wrong line or byte position fails too.
      EXPECT_EQ(parsed.Error(), c.error) << c.text;
    } else {
      ASSERT_TRUE(parsed.Ok()) << c.text << ": " << parsed.Error();
      EXPECT_EQ(parsed->dump(), c.value) << c.text;
    }
  }
}

}  // namespace
