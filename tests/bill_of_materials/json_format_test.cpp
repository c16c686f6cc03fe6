/*
 * Checks the saved form of a bill from both ends: a written bill must read back equal and give the
 * same text again, and a text that breaks the format must give an error and no bill. SampleBill
 * supplies a broad valid text. Many failure cases are made from valid text by changing one detail,
 * so that a refusal can be put down to that detail. Other tests pin the exact layout and the
 * reading of version 1 and 2 files.
 */
#include "bill_of_materials/json_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/decimal_text.h"
#include "started_page.h"

namespace {

// Every page, prices set and missing, texts that need escaping, and an error row.
BillOfMaterials SampleBill() {
  BillOfMaterials bill;
  std::int64_t price = 8'500'000;
  for (const PageDrive& drive : PageCases()) {
    ItemInputs inputs = InputsOf(drive);
    // The odd step flips the parity each time, so every other page gets a price: 8500000 is set,
    // 8512345 is left out, 8524690 is set.
    if (price % 2 == 0) inputs.pricePerTonneKopecks = price;
    price += 12'345;
    bill.Add(inputs);
  }
  // An unknown grade, an unreadable size and an empty count make a row that cannot be computed. It
  // must still be saved and read back text for text.
  ItemInputs odd = InputsOf(PageCases()[0]);
  // Any text but control characters other than tab and line ends, which no reader takes.
  odd.sizes[0].second = "1\"2\\3\n4\t\r/Ω😀";
  odd.profile = "Нет такой \"стали\"";
  odd.profileRow = -1;  // named by its text, as an edited row is
  odd.count = "";
  bill.Add(odd);
  return bill;
}

// Leaves the results out, so that a difference in what was stored is not mixed up with one in what
// was recomputed.
std::vector<ItemInputs> InputsOf(const BillOfMaterials& bill) {
  std::vector<ItemInputs> inputs;
  for (const BillItem& item : bill.Items()) inputs.push_back(item.inputs);
  return inputs;
}

TEST(BillJson, RoundTripKeepsInputsPricesAndRecomputesResults) {
  const BillOfMaterials bill = SampleBill();
  // With no last prices in the sample, comparing them further down would prove nothing.
  ASSERT_FALSE(bill.LastPrices().empty());
  const std::string text = WriteBillJson(bill);
  const Expected<BillOfMaterials> read = ReadBillJson(text);
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read.Error(), "");
  EXPECT_EQ(InputsOf(*read), InputsOf(bill));
  EXPECT_EQ(read->LastPrices(), bill.LastPrices());
  EXPECT_TRUE(*read == bill);  // results recomputed to the same values
  // Writing what was read gives the same bytes, so opening and saving a list leaves its text
  // unchanged.
  EXPECT_EQ(WriteBillJson(*read), text);

  const Expected<BillOfMaterials> empty = ReadBillJson(WriteBillJson(BillOfMaterials{}));
  ASSERT_TRUE(empty.Ok()) << empty.Error();
  EXPECT_EQ(empty->Size(), 0u);
}

TEST(BillJson, WritesTheDocumentedShape) {
  BillOfMaterials bill;
  // No row number is given here, yet the text has 55 as profile_row: the grade's name is looked up
  // on the way. The price also appears in last_prices under the group's name, and the tax is the
  // default of a bill on which none was set.
  bill.Add({PageId::RoundTube,
            "Сталь Ст 3",
            "",
            0,
            {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
            "1",
            8'500'000});
  EXPECT_EQ(WriteBillJson(bill),
            "{\n"
            "  \"format\": \"metal-calculator-bill-of-materials\",\n"
            "  \"version\": 3,\n"
            "  \"items\": [\n"
            "    {\n"
            "      \"page\": \"round_tube\",\n"
            "      \"profile\": \"Сталь Ст 3\",\n"
            "      \"family\": \"\",\n"
            "      \"profile_row\": 55,\n"
            "      \"family_row\": 0,\n"
            "      \"mode\": 0,\n"
            "      \"sizes\": {\n"
            "        \"l\": \"1\",\n"
            "        \"d1\": \"13\",\n"
            "        \"d2\": \"17\"\n"
            "      },\n"
            "      \"count\": \"1\",\n"
            "      \"price_per_tonne_kopecks\": 8500000\n"
            "    }\n"
            "  ],\n"
            "  \"last_prices\": {\n"
            "    \"Сталь Ст 3\": 8500000\n"
            "  },\n"
            "  \"vat\": {\n"
            "    \"percent\": 20,\n"
            "    \"prices_include_vat\": true\n"
            "  },\n"
            "  \"supplier\": \"\",\n"
            "  \"customer\": \"\"\n"
            "}\n");
}

TEST(BillJson, AcceptsOtherOrderSpacingEscapesAndByteOrderMark) {
  const std::string text =
      "\xEF\xBB\xBF{\"last_prices\":{},\"items\":[{\"sizes\":{\"ds\":\"2\\u0030\",\"ls\":\"1\"},"
      "\"count\":\"1\",\"mode\":0,\"family\":\"\",\"profile\":\"\\u0421\\u0442\\u0430\\u043b\\u044c"
      " \\u0421\\u0442 3\",\"page\":\"round_bar\",\"price_per_tonne_kopecks\":null}],"
      "\"version\":1,\"format\":\"metal-calculator-bill-of-materials\"}";
  const Expected<BillOfMaterials> read = ReadBillJson(text);
  ASSERT_TRUE(read.Ok()) << read.Error();
  ASSERT_EQ(read->Size(), 1u);
  const ItemInputs& inputs = read->Items()[0].inputs;
  EXPECT_EQ(inputs.profile, "Сталь Ст 3");
  EXPECT_EQ(*inputs.Size(FieldId::ds), "20");
  EXPECT_FALSE(inputs.pricePerTonneKopecks);
  // The file holds no results; they are computed on reading. Here π × 20² / 4 = 314.16, shown as
  // 314.
  EXPECT_EQ(read->Items()[0].result.volume, "314");
}

// Lists saved while rebar groups were named "Арматура №12" keep their last prices under the
// name the rows and groups share now.
TEST(BillJson, OlderRebarGroupNamesKeepTheirPrices) {
  // The item list is empty, so the prices can come only from last_prices itself, whose keys are
  // renamed while reading.
  const Expected<BillOfMaterials> read = ReadBillJson(
      "{\"format\":\"metal-calculator-bill-of-materials\",\"version\":1,\"items\":[],"
      "\"last_prices\":{\"Арматура №12\":5000000,\"Швеллер 10П\":7000000}}");
  ASSERT_TRUE(read.Ok()) << read.Error();
  ItemInputs rebar;
  rebar.page = PageId::Rebar;
  rebar.profile = "12";
  EXPECT_EQ(GroupName(rebar), "Арматура 12");
  EXPECT_EQ(read->LastPrice(GroupName(rebar)), std::optional<std::int64_t>(5000000));
  // The old key is replaced, not kept beside the new one. Names of other groups stay as they are.
  EXPECT_EQ(read->LastPrices().count("Арматура №12"), 0u);
  EXPECT_EQ(read->LastPrice("Швеллер 10П"), std::optional<std::int64_t>(7000000));
}

TEST(BillJson, KeepsTheTaxAndThePartiesAndOlderFilesTakeTheDefaults) {
  BillOfMaterials bill = SampleBill();
  // Both values differ from the defaults (20 % and prices including tax), so losing either one in
  // saving would show.
  bill.SetVat({0, false});
  bill.SetParties("ООО «Металл»", "ИП Иванов");
  const Expected<BillOfMaterials> read = ReadBillJson(WriteBillJson(bill));
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read->Vat(), (VatSettings{0, false}));
  EXPECT_EQ(read->Supplier(), "ООО «Металл»");
  EXPECT_EQ(read->Customer(), "ИП Иванов");

  std::string older = WriteBillJson(SampleBill());
  // 12 is the length of the replaced text: the quoted name, the colon, the space and the digit.
  older.replace(older.find("\"version\": 3"), 12, "\"version\": 2");
  // Cuts from the comma after last_prices up to the last brace, which closes the whole object.
  // That removes the tax, the supplier and the customer together; the line break before the brace
  // is then put back.
  older.erase(older.find(",\n  \"vat\""), older.rfind('}') - older.find(",\n  \"vat\""));
  older.insert(older.rfind('}'), "\n");
  // Version 2 may lack these members and gets defaults, while the next test shows a version 3 text
  // without its customer being refused.
  const Expected<BillOfMaterials> old = ReadBillJson(older);
  ASSERT_TRUE(old.Ok()) << old.Error() << older;
  EXPECT_EQ(old->Vat(), VatSettings{});
  EXPECT_EQ(old->Supplier(), "");
}

TEST(BillJson, RefusesNewerVersionsAndOtherFormats) {
  const std::string good = WriteBillJson(SampleBill());
  // Changes the first match in a fresh copy of the good text. If the pattern is not found, replace
  // throws for the npos position, so an outdated pattern cannot pass as an unchanged file.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string text;
    std::string messagePart;
  };
  // Version 4 is reported as newer than the program, version 0 as no valid version. The
  // percentages 100 and -1 lie outside the accepted range at either end.
  const Case cases[] = {
      {replaced("\"version\": 3", "\"version\": 4"), "более новой версией"},
      {replaced("\"version\": 3", "\"version\": 0"), "неверная версия"},
      {replaced("\"version\": 3", "\"version\": \"1\""), "неверная версия"},
      {replaced("\"percent\": 20", "\"percent\": 100"), "ставка НДС 100 %"},
      {replaced("\"percent\": 20", "\"percent\": -1"), "ставка НДС"},
      {replaced("\"prices_include_vat\": true", "\"prices_include_vat\": 1"), "неверный тип"},
      {replaced(",\n  \"customer\": \"\"", ""), "нет поля «customer»"},
      // A version 2 file has no tax: its members are unknown there.
      {replaced("\"version\": 3", "\"version\": 2"), "неизвестное поле «vat»"},
      {replaced("metal-calculator-bill-of-materials", "metal-calculator"), "это не файл"},
      {replaced("\"format\": \"metal-calculator-bill-of-materials\",", ""), "это не файл"},
      {"[]", "ожидался объект"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messagePart);
    const Expected<BillOfMaterials> read = ReadBillJson(c.text);
    EXPECT_FALSE(read.Ok());
    // Comparing part of the message makes a case fail when it is refused for some other reason
    // than its own.
    EXPECT_NE(read.Error().find(c.messagePart), std::string::npos) << read.Error();
  }
}

TEST(BillJson, TruncatedFilesGiveNothing) {
  const std::string text = WriteBillJson(SampleBill());
  // A line break follows the last brace, and dropping only that would leave a complete object. The
  // cuts are therefore bounded by the brace and not by the size of the text.
  const std::size_t end = text.rfind('}');
  for (std::size_t length = 0; length < end; ++length) {
    // The cut moves byte by byte, so it also falls inside escapes and multi-byte letters.
    const Expected<BillOfMaterials> read = ReadBillJson(text.substr(0, length));
    SCOPED_TRACE(IntegerText(static_cast<std::int64_t>(length)));
    ASSERT_FALSE(read.Ok());
    ASSERT_FALSE(read.Error().empty());
  }
}

TEST(BillJson, MalformedFilesGiveNothing) {
  // Version 1 needs neither row numbers nor tax members, which keeps the pattern short. The object
  // stays open for the members that each case appends.
  const std::string head = "{\"format\": \"metal-calculator-bill-of-materials\", \"version\": 1, ";
  const std::string item =
      "{\"page\": \"round_bar\", \"profile\": \"Сталь Ст 3\", \"family\": \"\", \"mode\": 0, "
      "\"sizes\": {\"ls\": \"1\", \"ds\": \"20\"}, \"count\": \"1\", "
      "\"price_per_tonne_kopecks\": 100}";
  // The good item comes first and the tested one second, so a reader that handed back the rows
  // before the bad one would be caught.
  auto file = [&](const std::string& items, const std::string& prices = "{}") {
    return head + "\"items\": [" + item + ", " + items + "], \"last_prices\": " + prices + "}";
  };
  auto itemWith = [&](const std::string& from, const std::string& to) {
    std::string text = item;
    text.replace(text.find(from), from.size(), to);
    return file(text);
  };
  ASSERT_TRUE(ReadBillJson(file(item)).Ok());  // the pattern itself reads
  const std::string cases[] = {
      "",
      "garbage",
      "\xFF\xFE{}",
      file(item) + "x",
      file(item, "{\"a\": 1.5}"),
      file(item, "{\"a\": -1}"),
      file(item, "{\"a\": 1, \"a\": 2}"),
      file("1"),
      itemWith("\"round_bar\"", "\"round\""),
      itemWith("\"mode\": 0", "\"mode\": 2"),
      itemWith("\"mode\": 0", "\"mode\": 0.0"),
      itemWith("\"mode\": 0", "\"mode\": 01"),
      itemWith("\"ds\": \"20\"", "\"rs\": \"10\""),
      itemWith("\"ds\": \"20\"", "\"ds\": 20"),
      itemWith(", \"ds\": \"20\"", ""),
      itemWith("100}", "-100}"),
      itemWith("100}", "1e2}"),
      itemWith("100}", "99999999999999999999}"),
      itemWith("100}", "100, \"colour\": \"red\"}"),
      itemWith("\"count\": \"1\", ", ""),
      itemWith("Сталь", "\xD0"),
      itemWith("Сталь", "\\uD800"),
      itemWith("Сталь", "\\x"),
      itemWith("Сталь", "a\tb"),
      head + "\"items\": {}, \"last_prices\": {}}",
      head + "\"items\": [], \"last_prices\": {}, \"extra\": true}",
      head + "\"last_prices\": {}}",
      std::string(100, '[') + std::string(100, ']'),
  };
  for (const std::string& text : cases) {
    const Expected<BillOfMaterials> read = ReadBillJson(text);
    EXPECT_FALSE(read.Ok()) << text;
    EXPECT_FALSE(read.Error().empty()) << text;
  }
}

}  // namespace

namespace {

// A row whose texts name no list item is saved with its texts exactly as given, even where
// part of them (a family with a stray space) would name one.
TEST(BillJson, TextsThatNameNoRowAreSavedAsGiven) {
  // The family differs from a list entry only by its leading space. Version 1 gives no row
  // numbers, so the texts alone identify the item.
  const std::string v1 =
      "{\"format\": \"metal-calculator-bill-of-materials\", \"version\": 1, \"items\": ["
      "{\"page\": \"i_beam\", \"profile\": \"z30057\", \"family\": \" Алюминиевый равнополочный\","
      " \"mode\": 0, \"sizes\": {\"ldv\": \"2,5\"}, \"count\": \"1\","
      " \"price_per_tonne_kopecks\": null}], \"last_prices\": {}}";
  const Expected<BillOfMaterials> read = ReadBillJson(v1);
  ASSERT_TRUE(read.Ok()) << read.Error();
  // Written in the current version, which stores row numbers as well; an item that matches no row
  // must stay readable with them.
  const Expected<BillOfMaterials> again = ReadBillJson(WriteBillJson(*read));
  ASSERT_TRUE(again.Ok()) << again.Error();
  EXPECT_EQ(again->Items()[0].inputs.family, " Алюминиевый равнополочный");
  EXPECT_TRUE(*again == *read);
}

}  // namespace
