// Time of each form handler on a started form, and of the start-up fill.
// Reference points: a handler well under 5 us, the start-up fill under 1 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "form_logic/form3.h"

namespace {

void KeepResults(const TEdit& volume, const TEdit& mass) {
  benchmark::DoNotOptimize(volume.Text().data());
  benchmark::DoNotOptimize(mass.Text().data());
  benchmark::ClobberMemory();
}

// A started form whose input alternates between two texts, so every run writes new results
// as after a keystroke. Design() changes the text without raising events.
struct Page {
  TEdit TForm3::*input;
  const char* texts[2];
  TEdit TForm3::*volume;
  TEdit TForm3::*mass;
};

using Handler = void (TForm3::*)(TObject*);

void RunHandler(benchmark::State& state, Handler handler, const Page& page) {
  TForm3 form;
  form.Activate();
  TEdit& input = form.*page.input;
  const bool enabled = input.Enabled();
  unsigned flip = 0;
  for (auto _ : state) {
    input.Design(page.texts[flip++ & 1], enabled);
    (form.*handler)(nullptr);
    KeepResults(form.*page.volume, form.*page.mass);
  }
}

// The counts on every page are enabled whatever the mode, so they are safe to alternate.
const Page kRoundTube{&TForm3::n, {"1", "2"}, &TForm3::V, &TForm3::m};
const Page kRectTube{&TForm3::nprof, {"1", "2"}, &TForm3::vprof, &TForm3::mprof};
const Page kRoundBar{&TForm3::ns, {"1", "2"}, &TForm3::vs, &TForm3::ms};
const Page kSphere{&TForm3::nsh, {"1", "2"}, &TForm3::vsh, &TForm3::msh};
const Page kCone{&TForm3::nk, {"1", "2"}, &TForm3::vk, &TForm3::mk};
const Page kPyramid{&TForm3::kolich, {"1", "2"}, &TForm3::vp, &TForm3::mp};
const Page kStrip{&TForm3::nl, {"1", "2"}, &TForm3::vl, &TForm3::ml};
const Page kHexagon{&TForm3::n6, {"1", "2"}, &TForm3::v6, &TForm3::m6};
const Page kAngle{&TForm3::ngp, {"1", "2"}, &TForm3::vgp, &TForm3::mgp};
const Page kRebar{&TForm3::na, {"1", "2"}, &TForm3::va, &TForm3::ma};
const Page kChannel{&TForm3::nshvel, {"1", "2"}, &TForm3::vshvel, &TForm3::mshvel};
const Page kIBeam{&TForm3::ndv, {"1", "2"}, &TForm3::vdv, &TForm3::mdv};

#define CALCULATOR(handler, page)                                                           \
  void BM_##handler(benchmark::State& state) { RunHandler(state, &TForm3::handler, page); } \
  BENCHMARK(BM_##handler)

CALCULATOR(Calc, kRoundTube);
CALCULATOR(CalcProf, kRectTube);
CALCULATOR(CalcS, kRoundBar);
CALCULATOR(CalcSh, kSphere);
CALCULATOR(CalcK, kCone);
CALCULATOR(CalcP, kPyramid);
CALCULATOR(CalcL, kStrip);
CALCULATOR(Calc6, kHexagon);
CALCULATOR(CalcGP, kAngle);
CALCULATOR(CalcA, kRebar);
CALCULATOR(CalcShvel, kChannel);
CALCULATOR(CalcDv, kIBeam);

// Mode handlers derive one size from the others, then run their calculator. The argument is
// the mode; the source size of that mode alternates, so the derived size changes every run.
struct ModePage {
  TRadioGroup TForm3::*group;
  Handler handler;
  TEdit TForm3::*sources[3];
  const char* texts[2];
  TEdit TForm3::*volume;
  TEdit TForm3::*mass;
};

void RunModeHandler(benchmark::State& state, const ModePage& page) {
  TForm3 form;
  form.Activate();
  const int mode = static_cast<int>(state.range(0));
  (form.*page.group).UserClick(mode);  // runs the handler once, outside the timing
  TEdit& input = form.*page.sources[mode];
  unsigned flip = 0;
  for (auto _ : state) {
    input.Design(page.texts[flip++ & 1], true);
    (form.*page.handler)(nullptr);
    KeepResults(form.*page.volume, form.*page.mass);
  }
}

// Round tube modes: 0 both diameters (d1 varies), 1 inner diameter and wall (d1 varies),
// 2 outer diameter and wall (d2 varies).
const ModePage kRoundTubeModes{&TForm3::RadioGroup1,
                               &TForm3::RadioGroup1Click,
                               {&TForm3::d1, &TForm3::d1, &TForm3::d2},
                               {"13", "14"},
                               &TForm3::V,
                               &TForm3::m};
const ModePage kRoundBarModes{&TForm3::RadioGroup2,
                              &TForm3::RadioGroup2Click,
                              {&TForm3::ds, &TForm3::rs},
                              {"13", "14"},
                              &TForm3::vs,
                              &TForm3::ms};
const ModePage kSphereModes{&TForm3::RadioGroup3,
                            &TForm3::RadioGroup3Click,
                            {&TForm3::dsh, &TForm3::rsh},
                            {"13", "14"},
                            &TForm3::vsh,
                            &TForm3::msh};
const ModePage kConeModes{&TForm3::RadioGroup4,
                          &TForm3::RadioGroup4Click,
                          {&TForm3::dk, &TForm3::rk},
                          {"13", "14"},
                          &TForm3::vk,
                          &TForm3::mk};

void BM_RadioGroup1Click(benchmark::State& state) { RunModeHandler(state, kRoundTubeModes); }
void BM_RadioGroup2Click(benchmark::State& state) { RunModeHandler(state, kRoundBarModes); }
void BM_RadioGroup3Click(benchmark::State& state) { RunModeHandler(state, kSphereModes); }
void BM_RadioGroup4Click(benchmark::State& state) { RunModeHandler(state, kConeModes); }
BENCHMARK(BM_RadioGroup1Click)->ArgName("mode")->DenseRange(0, 2);
BENCHMARK(BM_RadioGroup2Click)->ArgName("mode")->DenseRange(0, 1);
BENCHMARK(BM_RadioGroup3Click)->ArgName("mode")->DenseRange(0, 1);
BENCHMARK(BM_RadioGroup4Click)->ArgName("mode")->DenseRange(0, 1);

// The I-beam grade list is rebuilt from the 519-row table on each family change; the runs
// cycle through the five families, as a user stepping through the list would.
void BM_DvutavrTipChange(benchmark::State& state) {
  TForm3 form;
  form.Activate();
  const int families = form.DvutavrTip.ItemCount();
  int family = 0;
  for (auto _ : state) {
    family = (family + 1) % families;
    form.DvutavrTip.SetItemIndex(family);
    form.DvutavrTipChange(nullptr);
    benchmark::DoNotOptimize(form.ddv.Items().data());
    KeepResults(form.vdv, form.mdv);
  }
}
BENCHMARK(BM_DvutavrTipChange);

// Construction alone (fields designed, events wired) and construction plus the start-up fill
// (lists filled, all twelve pages computed); both include destruction. The fill alone is the
// difference of the two.
void BM_FormConstruct(benchmark::State& state) {
  for (auto _ : state) {
    auto form = std::make_unique<TForm3>();
    benchmark::DoNotOptimize(form.get());
  }
}
BENCHMARK(BM_FormConstruct);

void BM_StartupFill(benchmark::State& state) {
  for (auto _ : state) {
    auto form = std::make_unique<TForm3>();
    form->Activate();
    KeepResults(form->vp, form->mp);
    KeepResults(form->vdv, form->mdv);
  }
}
BENCHMARK(BM_StartupFill)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
