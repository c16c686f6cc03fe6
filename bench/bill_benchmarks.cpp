// A bill row against the page's own calculator, in one run: the row computes the page's
// result and its mass of one metre through the calculation core, with no form.
// Reference point: a bill row within three page calculations.

#include <benchmark/benchmark.h>

#include <string>

#include "bill_of_materials/compute_item.h"
#include "form_logic/form3.h"

namespace {

// The window's opening tube, its count alternating as after a keystroke.
void BM_PageCalculator(benchmark::State& state) {
  TForm3 form;
  form.Activate();
  unsigned flip = 0;
  for (auto _ : state) {
    form.n.Design(flip++ & 1 ? "2" : "1");
    form.Calc(nullptr);
    benchmark::DoNotOptimize(form.m.Text().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PageCalculator);

void BM_BillRow(benchmark::State& state) {
  ItemInputs inputs{PageId::RoundTube, "Сталь Ст 3", "", 0,
                    {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}}, "1", {}};
  inputs.profileRow = 55;
  inputs.familyRow = 0;
  unsigned flip = 0;
  for (auto _ : state) {
    inputs.count = flip++ & 1 ? "2" : "1";
    const ItemResult result = ComputeItem(inputs);
    benchmark::DoNotOptimize(result.grams);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BillRow);

}  // namespace

BENCHMARK_MAIN();
