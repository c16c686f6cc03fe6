#include "cutting_plan/arc_flow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr std::optional<std::int64_t> kAny = std::nullopt;

// Every piece count of a bar, each at most its demand, that fits on it.
void FittingPatterns(const CutInstance& instance, std::size_t stock, Pattern pattern,
                     std::size_t item, std::vector<Pattern>& out) {
  if (item == instance.items.size()) {
    if (PatternFits(instance, pattern)) out.push_back(pattern);
    return;
  }
  for (std::int64_t k = 0; k <= instance.items[item].demand; ++k) {
    pattern.counts.Set(item, k);
    if (!PatternFits(instance, pattern)) break;
    FittingPatterns(instance, stock, pattern, item + 1, out);
  }
}

// The piece counts of every path from the start of a bar to its end.
void PathPatterns(const std::vector<ArcFlowModel::GraphArc>& graph, const ArcFlowModel& model,
                  std::size_t stock, std::size_t node, Pattern& pattern,
                  std::set<std::vector<std::int64_t>>& out) {
  for (const ArcFlowModel::GraphArc& arc : graph) {
    if (arc.stock != stock || arc.from != node) continue;
    if (arc.item < 0) {
      EXPECT_EQ(arc.to, model.EndNode(stock));
      out.insert(pattern.counts.Dense());
      continue;
    }
    pattern.counts.Add(static_cast<std::size_t>(arc.item), 1);
    PathPatterns(graph, model, stock, arc.to, pattern, out);
    pattern.counts.Add(static_cast<std::size_t>(arc.item), -1);
  }
}

struct GraphCase {
  const char* name;
  CutJob job;
  bool merges;  // whether merging nodes halves the arcs
};

// Ten lengths, one piece each, make hundreds of sums but few ways to fill the rest of a bar:
// merged, the graph keeps exactly the bars that fit; so it does with several pieces of each
// length, where how many more of one may follow tells nodes apart. Three long pieces leave
// almost nothing to merge, and the graph keeps a node per position. Either way each plan's bars
// are paths of it.
class ArcFlowGraph : public ::testing::TestWithParam<GraphCase> {};

INSTANTIATE_TEST_SUITE_P(Jobs, ArcFlowGraph,
                         ::testing::Values(GraphCase{"ten_single_pieces",
                                                     {{{2310, 1, ""},
                                                       {2170, 1, ""},
                                                       {1930, 1, ""},
                                                       {1810, 1, ""},
                                                       {1630, 1, ""},
                                                       {1470, 1, ""},
                                                       {1290, 1, ""},
                                                       {1130, 1, ""},
                                                       {970, 1, ""},
                                                       {830, 1, ""}},
                                                      {{10000, kAny}, {7000, kAny}},
                                                      {20, 0, 0}},
                                                     true},
                                           GraphCase{"repeated_pieces",
                                                     {{{2310, 3, ""},
                                                       {1930, 2, ""},
                                                       {1470, 4, ""},
                                                       {1130, 2, ""},
                                                       {970, 3, ""},
                                                       {830, 5, ""}},
                                                      {{10000, kAny}, {7000, kAny}},
                                                      {20, 15, 0}},
                                                     true},
                                           GraphCase{"three_long_pieces",
                                                     {{{6000, 1, ""}, {5000, 1, ""}, {4500, 1, ""}},
                                                      {{10000, kAny}, {7000, kAny}},
                                                      {0, 0, 0}},
                                                     false}),
                         [](const ::testing::TestParamInfo<GraphCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_P(ArcFlowGraph, KeepsExactlyTheBarsThatFit) {
  const CutInstance instance = GroupJob(GetParam().job);
  const std::optional<ArcFlowModel> model = ArcFlowModel::Build(instance, 100'000);
  ASSERT_TRUE(model);
  const std::vector<ArcFlowModel::GraphArc> graph = model->Graph();

  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    SCOPED_TRACE(instance.stocks[s].length);
    std::vector<Pattern> fitting;
    FittingPatterns(instance, s, {s, std::vector<std::int64_t>(instance.items.size(), 0)}, 0,
                    fitting);
    // Unmerged, the graph has a node for every length the pieces can fill.
    std::set<std::int64_t> sums;
    for (const Pattern& pattern : fitting) {
      std::int64_t sum = 0;
      for (std::size_t i = 0; i < pattern.counts.size(); ++i) {
        sum += pattern.counts[i] * instance.Weight(i);
      }
      sums.insert(sum);
    }
    const std::size_t nodes = model->EndNode(s) + 1 - model->StartNode(s);
    if (GetParam().merges) {
      EXPECT_LT(nodes * 2, sums.size());
    } else {
      EXPECT_EQ(nodes, sums.size() + 1);  // and the end of the bar
    }

    Pattern walk{s, std::vector<std::int64_t>(instance.items.size(), 0)};
    std::set<std::vector<std::int64_t>> paths;
    PathPatterns(graph, *model, s, model->StartNode(s), walk, paths);
    for (const std::vector<std::int64_t>& counts : paths) {
      EXPECT_TRUE(PatternFits(instance, {s, counts}));
    }
    const auto found = model->PathsOf(fitting);
    for (std::size_t p = 0; p < fitting.size(); ++p) {
      EXPECT_TRUE(paths.count(fitting[p].counts.Dense())) << "pattern " << p;
      ASSERT_TRUE(found[p]) << "pattern " << p;
      Pattern traced{s, std::vector<std::int64_t>(instance.items.size(), 0)};
      for (std::size_t a : *found[p]) {
        if (graph[a].item >= 0) traced.counts.Add(static_cast<std::size_t>(graph[a].item), 1);
      }
      EXPECT_EQ(traced.counts, fitting[p].counts);
    }
  }
}

// Pieces of a few tenths of a millimetre on a bar of a hundred kilometres: it holds hundreds of
// millions of them, and the build gives up within its budget instead of listing every sum.
TEST(ArcFlowBuild, AGraphBeyondItsBudgetIsNotBuilt) {
  const CutInstance instance =
      GroupJob({{{3, 100'000'000, ""}, {7, 100'000'000, ""}}, {{1'000'000'000, kAny}}, {}});
  EXPECT_FALSE(ArcFlowModel::Build(instance, 300'000));
}

}  // namespace
