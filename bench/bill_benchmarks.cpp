// A bill row against the page's own calculator, in one run, on three kinds of page: a tube
// (whose row also derives its wall), a strip and a channel. The row computes the page's result
// and its mass of one metre through the calculation core, with no form.
// Reference point: a bill row within three page calculations.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bill_of_materials/compute_item.h"
#include "form_logic/form3.h"

namespace {

struct Case {
  TEdit TForm3::*count;
  void (TForm3::*calculator)(TObject*);
  TEdit TForm3::*mass;
  ItemInputs row;
};

Case Tube() {
  ItemInputs row{PageId::RoundTube,
                 "Сталь Ст 3",
                 "",
                 0,
                 {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
                 "1",
                 {}};
  if (!PlaceItem(row)) std::abort();  // the sample names its list items
  return {&TForm3::n, &TForm3::Calc, &TForm3::m, row};
}

Case Strip() {
  ItemInputs row{PageId::Strip,
                 "Сталь Ст 3",
                 "",
                 0,
                 {{FieldId::ll, "1"}, {FieldId::al, "15"}, {FieldId::bl, "15"}},
                 "1",
                 {}};
  if (!PlaceItem(row)) std::abort();  // the sample names its list items
  return {&TForm3::nl, &TForm3::CalcL, &TForm3::ml, row};
}

Case Channel() {
  ItemInputs row{PageId::Channel, "10П", "", 0, {{FieldId::lshvel, "1"}}, "1", {}};
  if (!PlaceItem(row)) std::abort();  // the sample names its list items
  return {&TForm3::nshvel, &TForm3::CalcShvel, &TForm3::mshvel, row};
}

// The page's calculator on a started form, its count alternating as after a keystroke.
void PageCalculator(benchmark::State& state, const Case& c) {
  TForm3 form;
  form.Activate();
  unsigned flip = 0;
  for (auto _ : state) {
    (form.*c.count).Design(flip++ & 1 ? "2" : "1");
    (form.*c.calculator)(nullptr);
    benchmark::DoNotOptimize((form.*c.mass).Text().data());
    benchmark::ClobberMemory();
  }
}

void BillRow(benchmark::State& state, Case c) {
  if (!ComputeItem(c.row).Ok()) state.SkipWithError("the row does not compute");
  unsigned flip = 0;
  for (auto _ : state) {
    c.row.count = flip++ & 1 ? "2" : "1";
    const ItemResult result = ComputeItem(c.row);
    benchmark::DoNotOptimize(result.grams);
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(PageCalculator, Tube, Tube());
BENCHMARK_CAPTURE(BillRow, Tube, Tube());
BENCHMARK_CAPTURE(PageCalculator, Strip, Strip());
BENCHMARK_CAPTURE(BillRow, Strip, Strip());
BENCHMARK_CAPTURE(PageCalculator, Channel, Channel());
BENCHMARK_CAPTURE(BillRow, Channel, Channel());

}  // namespace

BENCHMARK_MAIN();
