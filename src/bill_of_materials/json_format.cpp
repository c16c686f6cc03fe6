#include "bill_of_materials/json_format.h"

#include <initializer_list>

#include "foundation/decimal_text.h"
#include "bill_of_materials/json_reader.h"

namespace {

using Json = nlohmann::ordered_json;

Json ItemJson(const ItemInputs& given) {
  ItemInputs placedCopy = given;
  const bool placed = PlaceItem(placedCopy).Ok();
  // An item whose texts name no row keeps them exactly as the user gave them.
  const ItemInputs& inputs = placed ? placedCopy : given;
  Json item;
  item["page"] = PageOf(inputs.page).key;
  item["profile"] = inputs.profile;
  item["family"] = inputs.family;
  item["profile_row"] = placed ? Json(inputs.profileRow) : Json(nullptr);
  item["family_row"] = placed ? Json(inputs.familyRow) : Json(nullptr);
  item["mode"] = inputs.mode;
  Json sizes = Json::object();
  for (const auto& [field, text] : inputs.sizes) sizes[FieldName(field)] = text;
  item["sizes"] = std::move(sizes);
  item["count"] = inputs.count;
  item["price_per_tonne_kopecks"] =
      inputs.pricePerTonneKopecks ? Json(*inputs.pricePerTonneKopecks) : Json(nullptr);
  // Named by a repeated text alone: the row keeps saying that its first was taken.
  if (placed && inputs.firstOfRepeated) item["first_of_repeated"] = true;
  return item;
}

// Reading stops at the first problem; the message says where.
class Reader {
 public:
  explicit Reader(int version) : version_(version) {}

  std::string error;

  bool OnlyMembers(const Json& object, std::initializer_list<std::string_view> names,
                   const std::string& where) {
    for (const auto& member : object.items()) {
      bool known = false;
      for (std::string_view name : names) known = known || member.key() == name;
      if (!known) return Fail(where + ": неизвестное поле «" + member.key() + "»");
    }
    return true;
  }

  // The member of that kind, or null after saying what is wrong.
  const Json* Need(const Json& object, const char* name, Json::value_t kind,
                   const std::string& where) {
    const auto found = object.find(name);
    if (found == object.end()) {
      Fail(where + ": нет поля «" + name + "»");
      return nullptr;
    }
    const bool integer = kind == Json::value_t::number_integer;
    if (integer ? !found->is_number_integer() : found->type() != kind) {
      Fail(where + ": у поля «" + name + "» неверный тип");
      return nullptr;
    }
    return &*found;
  }

  bool Item(const Json& value, const std::string& where, ItemInputs& inputs) {
    if (!value.is_object()) return Fail(where + ": ожидался объект");
    if (!OnlyMembers(value,
                     {"page", "profile", "family", "profile_row", "family_row", "mode", "sizes",
                      "count", "price_per_tonne_kopecks", "first_of_repeated"},
                     where)) {
      return false;
    }
    using T = Json::value_t;
    const Json* page = Need(value, "page", T::string, where);
    const Json* profile = page ? Need(value, "profile", T::string, where) : nullptr;
    const Json* family = profile ? Need(value, "family", T::string, where) : nullptr;
    const Json* mode = family ? Need(value, "mode", T::number_integer, where) : nullptr;
    const Json* sizes = mode ? Need(value, "sizes", T::object, where) : nullptr;
    const Json* count = sizes ? Need(value, "count", T::string, where) : nullptr;
    if (!count) return false;

    const PageInfo* info = PageByKey(page->get_ref<const std::string&>());
    if (!info) return Fail(where + ": неизвестная страница «" + page->get<std::string>() + "»");
    inputs.page = info->id;
    inputs.profile = profile->get<std::string>();
    inputs.family = family->get<std::string>();
    const auto modeValue = mode->get<std::int64_t>();
    if (modeValue < 0 || modeValue >= info->ModeCount()) {
      return Fail(where + ": нет способа " + IntegerText(modeValue));
    }
    inputs.mode = static_cast<int>(modeValue);
    for (const auto& size : sizes->items()) {
      if (!size.value().is_string()) return Fail(where + ": размер «" + size.key() + "» не строка");
      const FieldInfo* field = SizeFieldNamed(*info, size.key());
      if (!field) {
        return Fail(where + ": размер «" + size.key() + "» не задаётся на этой странице");
      }
      inputs.sizes.emplace_back(field->id, size.value().get<std::string>());
    }
    inputs.count = count->get<std::string>();
    if (const auto price = value.find("price_per_tonne_kopecks");
        price != value.end() && !price->is_null()) {
      if (!price->is_number_integer() || price->get<std::int64_t>() < 0) {
        return Fail(where + ": цена должна быть целым неотрицательным числом копеек");
      }
      inputs.pricePerTonneKopecks = price->get<std::int64_t>();
    }
    const std::string shape = CheckShape(inputs);
    if (!shape.empty()) return Fail(where + ": " + shape);
    return version_ < 2 || Rows(value, where, inputs);
  }

 private:
  // Version 2 names the rows; their texts must still be there.
  bool Rows(const Json& value, const std::string& where, ItemInputs& inputs) {
    const auto profileRow = value.find("profile_row");
    const auto familyRow = value.find("family_row");
    if (profileRow == value.end() || familyRow == value.end()) {
      return Fail(where + ": нет поля «" + (profileRow == value.end() ? "profile_row" : "family_row") +
                  "»");
    }
    if (profileRow->is_null() && familyRow->is_null()) return true;  // named by text only
    if (!profileRow->is_number_integer() || !familyRow->is_number_integer()) {
      return Fail(where + ": место в списке должно быть целым числом");
    }
    const auto row = profileRow->get<std::int64_t>();
    const auto family = familyRow->get<std::int64_t>();
    if (row < 0 || row > 100000 || family < 0 || family > 100) {
      return Fail(where + ": нет такого места в списке");
    }
    inputs.profileRow = static_cast<int>(row);
    inputs.familyRow = static_cast<int>(family);
    if (const Status placed = PlaceItem(inputs); !placed) return Fail(where + ": " + placed.Error());
    if (const auto first = value.find("first_of_repeated"); first != value.end()) {
      if (!first->is_boolean()) return Fail(where + ": у поля «first_of_repeated» неверный тип");
      inputs.firstOfRepeated = first->get<bool>() && RepeatedInItsList(inputs) &&
                               ProfileOccurrence(inputs) == 1;
    }
    return true;
  }

  bool Fail(const std::string& message) {
    if (error.empty()) error = message;
    return false;
  }

  int version_;
};

// Version 3: the tax and the parties.
void ReadHeader(Reader& reader, const Json& root, VatSettings& vat, std::string& supplier,
                std::string& customer) {
  using T = Json::value_t;
  const std::string top = "файл";
  const Json* vatJson = reader.Need(root, "vat", T::object, top);
  const Json* supplierJson = vatJson ? reader.Need(root, "supplier", T::string, top) : nullptr;
  const Json* customerJson =
      supplierJson ? reader.Need(root, "customer", T::string, top) : nullptr;
  if (!customerJson) return;
  const std::string where = "НДС";
  if (!reader.OnlyMembers(*vatJson, {"percent", "prices_include_vat"}, where)) return;
  const Json* percent = reader.Need(*vatJson, "percent", T::number_integer, where);
  const Json* included = percent ? reader.Need(*vatJson, "prices_include_vat", T::boolean, where)
                                 : nullptr;
  if (!included) return;
  const auto rate = percent->get<std::int64_t>();
  if (rate < 0 || rate > kMaxVatPercent) {
    reader.error = "ставка НДС " + IntegerText(rate) + " % вне пределов 0…" +
                   IntegerText(kMaxVatPercent);
    return;
  }
  vat.percent = static_cast<int>(rate);
  vat.pricesIncludeVat = included->get<bool>();
  supplier = supplierJson->get<std::string>();
  customer = customerJson->get<std::string>();
}

}  // namespace

std::string WriteBillJson(const BillOfMaterials& bill) {
  Json root;
  root["format"] = kBillFormatName;
  root["version"] = kBillFormatVersion;
  Json items = Json::array();
  for (const BillItem& item : bill.Items()) items.push_back(ItemJson(item.inputs));
  root["items"] = std::move(items);
  Json prices = Json::object();
  for (const auto& [group, price] : bill.LastPrices()) prices[group] = price;
  root["last_prices"] = std::move(prices);
  root["vat"] = {{"percent", bill.Vat().percent},
                 {"prices_include_vat", bill.Vat().pricesIncludeVat}};
  root["supplier"] = bill.Supplier();
  root["customer"] = bill.Customer();
  // Texts that are not UTF-8 cannot come from the window or a file read; replace rather than
  // lose the list should one slip through.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Expected<BillOfMaterials> ReadBillJson(std::string_view text) {
  const std::string prefix = "Не удалось прочитать спецификацию: ";
  const Expected<Json> parsed = ParseStrictJson(text);
  if (!parsed) return Fail(prefix + "файл повреждён или это не JSON — " + parsed.Error());
  const Json& root = *parsed;
  if (!root.is_object()) return Fail(prefix + "ожидался объект JSON");

  const auto format = root.find("format");
  if (format == root.end() || !format->is_string() || *format != kBillFormatName) {
    return Fail(prefix + "это не файл спецификации калькулятора металлопроката");
  }
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || *version < 1) {
    return Fail(prefix + "неверная версия формата");
  }
  const auto versionValue = version->get<std::int64_t>();
  if (versionValue > kBillFormatVersion) {
    return Fail(prefix + "файл записан более новой версией программы (версия формата " +
                IntegerText(versionValue) + "); обновите программу");
  }

  Reader reader(static_cast<int>(versionValue));
  std::vector<ItemInputs> items;
  std::map<std::string, std::int64_t> lastPrices;
  VatSettings vat;
  std::string supplier;
  std::string customer;
  const std::string top = "файл";
  const bool withVat = versionValue >= 3;
  const bool known =
      withVat ? reader.OnlyMembers(root,
                                   {"format", "version", "items", "last_prices", "vat",
                                    "supplier", "customer"},
                                   top)
              : reader.OnlyMembers(root, {"format", "version", "items", "last_prices"}, top);
  if (known && withVat) ReadHeader(reader, root, vat, supplier, customer);
  if (known && reader.error.empty()) {
    const Json* list = reader.Need(root, "items", Json::value_t::array, top);
    const Json* prices = list ? reader.Need(root, "last_prices", Json::value_t::object, top) : nullptr;
    if (prices) {
      for (std::size_t i = 0; i < list->size() && reader.error.empty(); ++i) {
        ItemInputs inputs;
        if (reader.Item((*list)[i], "строка " + IntegerText(static_cast<std::int64_t>(i + 1)),
                        inputs)) {
          items.push_back(std::move(inputs));
        }
      }
      for (const auto& price : prices->items()) {
        if (!price.value().is_number_integer() || price.value().get<std::int64_t>() < 0) {
          reader.error =
              "последняя цена «" + price.key() + "» должна быть целым неотрицательным числом";
          break;
        }
        lastPrices.emplace(price.key(), price.value().get<std::int64_t>());
      }
    }
  }
  if (!reader.error.empty()) return Fail(prefix + reader.error);
  BillOfMaterials bill(items, std::move(lastPrices));
  bill.SetVat(vat);
  bill.SetParties(std::move(supplier), std::move(customer));
  return bill;
}
