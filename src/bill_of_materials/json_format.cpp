/*
 * Converts a bill to indented JSON text and back. Writing builds one ordered tree from the rows'
 * inputs, the last prices, the VAT settings and the parties; no computed results go in. Reading
 * parses strictly, checks the format name and then the version, and hands the root to
 * ReadContents, which takes the terms, the last prices and the rows in that order. The version
 * decides which members are allowed and which are required. The first failure travels up as a
 * message, each level putting its place in front, so a caller gets a whole bill or none.
 */
#include "bill_of_materials/json_format.h"

#include <initializer_list>

#include "bill_of_materials/item_inputs.h"
#include "bill_of_materials/json_reader.h"
#include "foundation/decimal_text.h"
#include "foundation/writable_text.h"

namespace {

using Json = nlohmann::ordered_json;

// Places a copy, since PlaceItem changes what it is given and the bill being saved must stay as it
// is. A failed placing is not an error here: the row is still written, with null for both
// positions.
Json ItemJson(const ItemInputs& given) {
  ItemInputs placedCopy = given;
  const bool placed = PlaceItem(placedCopy).Ok();
  // An item whose texts name no row keeps them exactly as the user gave them.
  const ItemInputs& inputs = placed ? placedCopy : given;
  Json item;
  item["page"] = PageOf(inputs.page).key;
  item["profile"] = WritableText(inputs.profile);
  item["family"] = WritableText(inputs.family);
  // Both positions are numbers or both are null. PlaceRows takes the two nulls as "named by text
  // only" and refuses a mix of null and number.
  item["profile_row"] = placed ? Json(inputs.profileRow) : Json(nullptr);
  item["family_row"] = placed ? Json(inputs.familyRow) : Json(nullptr);
  item["mode"] = inputs.mode;
  Json sizes = Json::object();
  for (const auto& [field, text] : inputs.sizes) sizes[FieldName(field)] = WritableText(text);
  item["sizes"] = std::move(sizes);
  item["count"] = WritableText(inputs.count);
  // No price is null, while a price of 0 is written as 0, so the two stay apart when read back.
  item["price_per_tonne_kopecks"] =
      inputs.pricePerTonneKopecks ? Json(*inputs.pricePerTonneKopecks) : Json(nullptr);
  // Named by a repeated text alone: the row keeps saying that its first was taken.
  if (placed && inputs.firstOfRepeated) item["first_of_repeated"] = true;
  return item;
}

// Reading stops at the first problem; the message says where.

Status OnlyMembers(const Json& object, std::initializer_list<std::string_view> names,
                   const std::string& where) {
  // Refuses names outside the list but does not ask that the listed ones be present; Need does
  // that.
  for (const auto& member : object.items()) {
    bool known = false;
    for (std::string_view name : names) known = known || member.key() == name;
    if (!known) return Fail(where + ": неизвестное поле «" + member.key() + "»");
  }
  return Success();
}

// A member that must be there, of that kind; found is set when it is.
struct Needed {
  const char* name;
  Json::value_t kind;
  // Refers to the caller's own pointer. What it is set to lies inside the parsed tree, so it may
  // be used only while that tree lives unchanged.
  const Json*& found;
};

// The members in the order given: the first missing or of another kind fails.
Status Need(const Json& object, std::initializer_list<Needed> members, const std::string& where) {
  for (const Needed& member : members) {
    const auto found = object.find(member.name);
    if (found == object.end()) return Fail(where + ": нет поля «" + member.name + "»");
    // The parser stores a non-negative whole number as number_unsigned, so "mode": 0 would fail a
    // plain comparison with number_integer. is_number_integer accepts both signed and unsigned;
    // the other kinds must match exactly.
    const bool integer = member.kind == Json::value_t::number_integer;
    if (integer ? !found->is_number_integer() : found->type() != member.kind) {
      return Fail(where + ": у поля «" + member.name + "» неверный тип");
    }
    member.found = &*found;
  }
  return Success();
}

// Version 2 names the rows; their texts must still be there.
Status PlaceRows(const Json& value, const std::string& where, ItemInputs& inputs) {
  // Needs the page and both texts already in inputs, because PlaceItem checks the positions
  // against them.
  const auto profileRow = value.find("profile_row");
  const auto familyRow = value.find("family_row");
  if (profileRow == value.end() || familyRow == value.end()) {
    return Fail(where + ": нет поля «" +
                (profileRow == value.end() ? "profile_row" : "family_row") + "»");
  }
  // Both positions stay -1, and first_of_repeated is not looked at.
  if (profileRow->is_null() && familyRow->is_null()) return Success();  // named by text only
  if (!profileRow->is_number_integer() || !familyRow->is_number_integer()) {
    return Fail(where + ": место в списке должно быть целым числом");
  }
  const auto row = profileRow->get<std::int64_t>();
  const auto family = familyRow->get<std::int64_t>();
  // Checked while still 64 bits wide: 4294967296 cast to int first could pass as 0. Negatives must
  // stop here too, since -1 means "unset" and PlaceItem would search by text instead of checking.
  // The upper bounds are coarse; PlaceItem then compares with the real list.
  if (row < 0 || row > 100000 || family < 0 || family > 100) {
    return Fail(where + ": нет такого места в списке");
  }
  inputs.profileRow = static_cast<int>(row);
  inputs.familyRow = static_cast<int>(family);
  if (const Status placed = PlaceItem(inputs); !placed) return Fail(where + ": " + placed.Error());
  // Optional, absent meaning false. The flag is kept only where it can be true: with the row on
  // the second of two equal texts, ProfileOccurrence gives 2 and a saved true becomes false. Both
  // helpers expect a placed item, so this follows PlaceItem.
  if (const auto first = value.find("first_of_repeated"); first != value.end()) {
    if (!first->is_boolean()) return Fail(where + ": у поля «first_of_repeated» неверный тип");
    inputs.firstOfRepeated =
        first->get<bool>() && RepeatedInItsList(inputs) && ProfileOccurrence(inputs) == 1;
  }
  return Success();
}

Expected<ItemInputs> ReadItem(const Json& value, const std::string& where, int version) {
  if (!value.is_object()) return Fail(where + ": ожидался объект");
  if (const Status known =
          OnlyMembers(value,
                      {"page", "profile", "family", "profile_row", "family_row", "mode", "sizes",
                       "count", "price_per_tonne_kopecks", "first_of_repeated"},
                      where);
      !known) {
    return Fail(known.Error());
  }
  using T = Json::value_t;
  const Json* page = nullptr;
  const Json* profile = nullptr;
  const Json* family = nullptr;
  const Json* mode = nullptr;
  const Json* sizes = nullptr;
  const Json* count = nullptr;
  // The price is left out because it may be absent, and the two positions because version 1 rows
  // need not have them.
  if (const Status given = Need(value,
                                {{"page", T::string, page},
                                 {"profile", T::string, profile},
                                 {"family", T::string, family},
                                 {"mode", T::number_integer, mode},
                                 {"sizes", T::object, sizes},
                                 {"count", T::string, count}},
                                where);
      !given) {
    return Fail(given.Error());
  }

  ItemInputs inputs;
  // get_ref throws on another type; Need has already made sure that this is a string.
  const PageInfo* info = PageByKey(page->get_ref<const std::string&>());
  if (!info) return Fail(where + ": неизвестная страница «" + page->get<std::string>() + "»");
  inputs.page = info->id;
  inputs.profile = profile->get<std::string>();
  inputs.family = family->get<std::string>();
  const auto modeValue = mode->get<std::int64_t>();
  // Compared before narrowing to int. A page with 3 modes takes 0, 1 and 2.
  if (modeValue < 0 || modeValue >= info->ModeCount()) {
    return Fail(where + ": нет способа " + IntegerText(modeValue));
  }
  inputs.mode = static_cast<int>(modeValue);
  // Sizes are kept as typed text, so a JSON number is refused. A size that belongs to the page but
  // not to the chosen mode passes this loop and is caught by CheckShape below.
  for (const auto& size : sizes->items()) {
    if (!size.value().is_string()) return Fail(where + ": размер «" + size.key() + "» не строка");
    const FieldInfo* field = SizeFieldNamed(*info, size.key());
    if (!field) return Fail(where + ": размер «" + size.key() + "» не задаётся на этой странице");
    inputs.sizes.emplace_back(field->id, size.value().get<std::string>());
  }
  inputs.count = count->get<std::string>();
  // A missing price and null both leave the optional empty. The type is tested before get, which
  // would throw on a string.
  if (const auto price = value.find("price_per_tonne_kopecks");
      price != value.end() && !price->is_null()) {
    if (!price->is_number_integer() || price->get<std::int64_t>() < 0) {
      return Fail(where + ": цена должна быть целым неотрицательным числом копеек");
    }
    inputs.pricePerTonneKopecks = price->get<std::int64_t>();
  }
  if (const Status shape = CheckShape(inputs); !shape) return Fail(where + ": " + shape.Error());
  // A version 1 row leaves with both positions at -1, its texts alone naming the profile.
  if (version >= 2) {
    if (const Status rows = PlaceRows(value, where, inputs); !rows) return Fail(rows.Error());
  }
  return inputs;
}

// Left at its defaults for files below version 3, which gives them the default VAT settings and
// empty parties.
struct Terms {
  VatSettings vat;
  std::string supplier;
  std::string customer;
};

// Version 3: the tax and the parties.
Expected<Terms> ReadTerms(const Json& root) {
  using T = Json::value_t;
  const Json* vatJson = nullptr;
  const Json* supplier = nullptr;
  const Json* customer = nullptr;
  if (const Status given = Need(root,
                                {{"vat", T::object, vatJson},
                                 {"supplier", T::string, supplier},
                                 {"customer", T::string, customer}},
                                "файл");
      !given) {
    return Fail(given.Error());
  }
  const std::string where = "НДС";
  // Comes after Need, which is what makes vatJson point at an object.
  if (const Status known = OnlyMembers(*vatJson, {"percent", "prices_include_vat"}, where);
      !known) {
    return Fail(known.Error());
  }
  const Json* percent = nullptr;
  const Json* included = nullptr;
  if (const Status given = Need(
          *vatJson,
          {{"percent", T::number_integer, percent}, {"prices_include_vat", T::boolean, included}},
          where);
      !given) {
    return Fail(given.Error());
  }
  const auto rate = percent->get<std::int64_t>();
  // Both ends are allowed. Fractions never get this far, as the parser refuses them.
  if (rate < 0 || rate > kMaxVatPercent) {
    return Fail("ставка НДС " + IntegerText(rate) + " % вне пределов 0…" +
                IntegerText(kMaxVatPercent));
  }
  Terms terms;
  terms.vat.percent = static_cast<int>(rate);
  terms.vat.pricesIncludeVat = included->get<bool>();
  terms.supplier = supplier->get<std::string>();
  terms.customer = customer->get<std::string>();
  return terms;
}

// Everything below the format and version, or the first problem.
Expected<BillOfMaterials> ReadContents(const Json& root, int version) {
  const std::string top = "файл";
  // The allowed names follow the version, so a version 2 file holding "vat" fails with an unknown
  // field.
  const bool withTerms = version >= 3;
  const Status known =
      withTerms
          ? OnlyMembers(
                root, {"format", "version", "items", "last_prices", "vat", "supplier", "customer"},
                top)
          : OnlyMembers(root, {"format", "version", "items", "last_prices"}, top);
  if (!known) return Fail(known.Error());
  Terms terms;
  if (withTerms) {
    Expected<Terms> read = ReadTerms(root);
    if (!read) return Fail(read.Error());
    terms = std::move(read).Value();
  }
  const Json* list = nullptr;
  const Json* prices = nullptr;
  if (const Status given = Need(
          root,
          {{"items", Json::value_t::array, list}, {"last_prices", Json::value_t::object, prices}},
          top);
      !given) {
    return Fail(given.Error());
  }
  // A bad last price is named before a bad row, as the lists have always been read.
  std::map<std::string, std::int64_t> lastPrices;
  for (const auto& price : prices->items()) {
    if (!price.value().is_number_integer() || price.value().get<std::int64_t>() < 0) {
      return Fail("последняя цена «" + price.key() + "» должна быть целым неотрицательным числом");
    }
    // Names are unique in the file, but two of them may become the same current name; emplace then
    // keeps the price that came first.
    lastPrices.emplace(CurrentGroupName(price.key()), price.value().get<std::int64_t>());
  }
  std::vector<ItemInputs> items;
  // Messages count rows from 1, so index 0 is «строка 1». One bad row fails the whole list.
  for (std::size_t i = 0; i < list->size(); ++i) {
    Expected<ItemInputs> item =
        ReadItem((*list)[i], "строка " + IntegerText(static_cast<std::int64_t>(i + 1)), version);
    if (!item) return Fail(item.Error());
    items.push_back(std::move(item).Value());
  }
  BillOfMaterials bill(items, std::move(lastPrices));
  bill.SetVat(terms.vat);
  bill.SetParties(std::move(terms.supplier), std::move(terms.customer));
  return bill;
}

}  // namespace

std::string WriteBillJson(const BillOfMaterials& bill) {
  Json root;
  root["format"] = kBillFormatName;
  // The current version is written whatever the bill was read from, so saving an opened version 1
  // list turns it into version 3.
  root["version"] = kBillFormatVersion;
  Json items = Json::array();
  for (const BillItem& item : bill.Items()) items.push_back(ItemJson(item.inputs));
  root["items"] = std::move(items);
  Json prices = Json::object();
  for (const auto& [group, price] : bill.LastPrices()) prices[WritableText(group)] = price;
  root["last_prices"] = std::move(prices);
  // nlohmann-json makes an object, not an array, of a braced list whose elements are all pairs
  // starting with a string.
  root["vat"] = {{"percent", bill.Vat().percent},
                 {"prices_include_vat", bill.Vat().pricesIncludeVat}};
  root["supplier"] = WritableText(bill.Supplier());
  root["customer"] = WritableText(bill.Customer());
  // The texts were made writable above, as the reader takes them back; should any other be
  // no UTF-8, it is replaced rather than the list lost.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Expected<BillOfMaterials> ReadBillJson(std::string_view text) {
  const std::string prefix = "Не удалось прочитать спецификацию: ";
  const Expected<Json> parsed = ParseStrictJson(text);
  if (!parsed) return Fail(prefix + "файл повреждён или это не JSON — " + parsed.Error());
  // The pointers taken during reading lead into parsed, which therefore has to outlive
  // ReadContents.
  const Json& root = *parsed;
  if (!root.is_object()) return Fail(prefix + "ожидался объект JSON");

  const auto format = root.find("format");
  // Tested before the version, so that unrelated JSON is told it is no such list.
  if (format == root.end() || !format->is_string() || *format != kBillFormatName) {
    return Fail(prefix + "это не файл спецификации калькулятора металлопроката");
  }
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || *version < 1) {
    return Fail(prefix + "неверная версия формата");
  }
  const auto versionValue = version->get<std::int64_t>();
  // Must come before ReadContents, or a newer file's added members would be reported as unknown
  // fields. Versions 1 to 3 go on, and the cast to int below cannot lose anything.
  if (versionValue > kBillFormatVersion) {
    return Fail(prefix + "файл записан более новой версией программы (версия формата " +
                IntegerText(versionValue) + "); обновите программу");
  }

  Expected<BillOfMaterials> bill = ReadContents(root, static_cast<int>(versionValue));
  // A second row without its count ends as the prefix followed by «строка 2: нет поля «count»».
  if (!bill) return Fail(prefix + bill.Error());
  return bill;
}
