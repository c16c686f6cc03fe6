#include "bill_of_materials/json_format.h"

#include <initializer_list>

#include "bill_of_materials/decimal_text.h"
#include "bill_of_materials/json_value.h"

namespace {

using Kind = JsonValue::Kind;

void WriteItem(std::string& out, const ItemInputs& inputs) {
  out += "    {\"page\": " + JsonQuoted(InfoOf(inputs.page).key);
  out += ", \"profile\": " + JsonQuoted(inputs.profile);
  out += ", \"family\": " + JsonQuoted(inputs.family);
  out += ", \"mode\": " + IntegerText(inputs.mode);
  out += ", \"sizes\": {";
  for (std::size_t i = 0; i < inputs.sizes.size(); ++i) {
    if (i > 0) out += ", ";
    out += JsonQuoted(inputs.sizes[i].first) + ": " + JsonQuoted(inputs.sizes[i].second);
  }
  out += "}, \"count\": " + JsonQuoted(inputs.count);
  out += ", \"price_per_tonne_kopecks\": ";
  out += inputs.pricePerTonneKopecks ? IntegerText(*inputs.pricePerTonneKopecks) : "null";
  out += "}";
}

// Reading stops at the first problem; the message says where.
class Reader {
 public:
  std::string error;

  bool OnlyMembers(const JsonValue& object, std::initializer_list<std::string_view> names,
                   const std::string& where) {
    for (const auto& [key, value] : object.object) {
      bool known = false;
      for (std::string_view name : names) known = known || key == name;
      if (!known) return Fail(where + ": неизвестное поле «" + key + "»");
    }
    return true;
  }

  const JsonValue* Need(const JsonValue& object, const char* name, Kind kind,
                        const std::string& where) {
    const JsonValue* member = object.Member(name);
    if (!member) {
      Fail(where + ": нет поля «" + name + "»");
      return nullptr;
    }
    if (member->kind != kind) {
      Fail(where + ": у поля «" + name + "» неверный тип");
      return nullptr;
    }
    return member;
  }

  bool Item(const JsonValue& value, const std::string& where, ItemInputs& inputs) {
    if (value.kind != Kind::Object) return Fail(where + ": ожидался объект");
    if (!OnlyMembers(
            value,
            {"page", "profile", "family", "mode", "sizes", "count", "price_per_tonne_kopecks"},
            where)) {
      return false;
    }
    const JsonValue* page = Need(value, "page", Kind::String, where);
    const JsonValue* profile = page ? Need(value, "profile", Kind::String, where) : nullptr;
    const JsonValue* family = profile ? Need(value, "family", Kind::String, where) : nullptr;
    const JsonValue* mode = family ? Need(value, "mode", Kind::Integer, where) : nullptr;
    const JsonValue* sizes = mode ? Need(value, "sizes", Kind::Object, where) : nullptr;
    const JsonValue* count = sizes ? Need(value, "count", Kind::String, where) : nullptr;
    if (!count) return false;

    const PageInfo* info = PageByKey(page->string);
    if (!info) return Fail(where + ": неизвестная страница «" + page->string + "»");
    inputs.page = info->page;
    inputs.profile = profile->string;
    inputs.family = family->string;
    if (mode->integer < 0 || mode->integer >= info->ModeCount()) {
      return Fail(where + ": нет способа " + IntegerText(mode->integer));
    }
    inputs.mode = static_cast<int>(mode->integer);
    for (const auto& [name, text] : sizes->object) {
      if (text.kind != Kind::String) return Fail(where + ": размер «" + name + "» не строка");
      inputs.sizes.emplace_back(name, text.string);
    }
    inputs.count = count->string;
    if (const JsonValue* price = value.Member("price_per_tonne_kopecks");
        price && price->kind != Kind::Null) {
      if (price->kind != Kind::Integer || price->integer < 0) {
        return Fail(where + ": цена должна быть целым неотрицательным числом копеек");
      }
      inputs.pricePerTonneKopecks = price->integer;
    }
    const std::string shape = CheckShape(inputs);
    if (!shape.empty()) return Fail(where + ": " + shape);
    return true;
  }

 private:
  bool Fail(const std::string& message) {
    if (error.empty()) error = message;
    return false;
  }
};

}  // namespace

std::string WriteBillJson(const BillOfMaterials& bill) {
  std::string out = "{\n  \"format\": ";
  out += JsonQuoted(kBillFormatName);
  out += ",\n  \"version\": " + IntegerText(kBillFormatVersion) + ",\n  \"items\": [";
  const auto& items = bill.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    WriteItem(out, items[i].inputs);
  }
  out += items.empty() ? "],\n" : "\n  ],\n";
  out += "  \"last_prices\": {";
  bool first = true;
  for (const auto& [group, price] : bill.LastPrices()) {
    out += first ? "\n    " : ",\n    ";
    first = false;
    out += JsonQuoted(group) + ": " + IntegerText(price);
  }
  out += first ? "}\n}\n" : "\n  }\n}\n";
  return out;
}

BillReadResult ReadBillJson(std::string_view text) {
  const std::string prefix = "Не удалось прочитать спецификацию: ";
  std::string parseError;
  const std::optional<JsonValue> root = ParseJson(text, parseError);
  if (!root) return {std::nullopt, prefix + "файл повреждён или это не JSON — " + parseError};
  if (root->kind != Kind::Object) return {std::nullopt, prefix + "ожидался объект JSON"};

  const JsonValue* format = root->Member("format");
  if (!format || format->kind != Kind::String || format->string != kBillFormatName) {
    return {std::nullopt, prefix + "это не файл спецификации калькулятора металлопроката"};
  }
  const JsonValue* version = root->Member("version");
  if (!version || version->kind != Kind::Integer || version->integer < 1) {
    return {std::nullopt, prefix + "неверная версия формата"};
  }
  if (version->integer > kBillFormatVersion) {
    return {std::nullopt, prefix + "файл записан более новой версией программы (версия формата " +
                              IntegerText(version->integer) + "); обновите программу"};
  }

  Reader reader;
  std::vector<ItemInputs> items;
  std::map<std::string, std::int64_t> lastPrices;
  const std::string top = "файл";
  if (reader.OnlyMembers(*root, {"format", "version", "items", "last_prices"}, top)) {
    const JsonValue* list = reader.Need(*root, "items", Kind::Array, top);
    const JsonValue* prices = list ? reader.Need(*root, "last_prices", Kind::Object, top) : nullptr;
    if (prices) {
      for (std::size_t i = 0; i < list->array.size() && reader.error.empty(); ++i) {
        ItemInputs inputs;
        if (reader.Item(list->array[i], "строка " + IntegerText(static_cast<std::int64_t>(i + 1)),
                        inputs)) {
          items.push_back(std::move(inputs));
        }
      }
      for (const auto& [group, price] : prices->object) {
        if (price.kind != Kind::Integer || price.integer < 0) {
          reader.error = "последняя цена «" + group + "» должна быть целым неотрицательным числом";
          break;
        }
        lastPrices.emplace(group, price.integer);
      }
    }
  }
  if (!reader.error.empty()) return {std::nullopt, prefix + reader.error};
  return {BillOfMaterials(items, std::move(lastPrices)), ""};
}
