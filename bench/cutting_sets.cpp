/*
 * Describes the benchmark's sets and reads the published ones into cutting jobs. LoadPublishedSet
 * reads the known bounds first, then each file of the set through the zip or the text reader, and
 * joins the two by instance name. Lengths are held as whole tenths of a millimetre throughout, so
 * no rounding enters. A malformed file or an instance without bounds fails the load with a message
 * rather than being passed over.
 */
#include "cutting_sets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "zip_members.h"

namespace {

namespace fs = std::filesystem;

// The bounds on the number of bars from one line of optima.tsv; equal when the optimum is known.
struct Bounds {
  std::int64_t lower = 0;
  std::int64_t upper = 0;
};

// A stock length and piece lengths, in tenths of a millimetre, as a cutting job.
CutJob MakeJob(Tenths capacity, const std::vector<Tenths>& lengths) {
  // Equal lengths become one piece with a count: 300, 200, 300 gives 200 once and 300 twice, in
  // rising order. The stock has no limit.
  std::map<Tenths, std::int64_t> counts;
  for (Tenths length : lengths) ++counts[length];
  CutJob job;
  for (const auto& [length, count] : counts) job.pieces.push_back({length, count, ""});
  job.stock.push_back({capacity, std::nullopt});
  return job;
}

// A positive length in millimetres, whole or with one decimal ("36.6" in binpack5.txt), read
// exactly as tenths; anything else stops the read, and the caller says where.
bool ReadTenths(std::istream& in, Tenths& tenths) {
  std::string token;
  if (!(in >> token)) return false;
  // "36.6" splits into "36" and "6" and gives 366; "100" has no point and gives 1000. "36." and
  // "36.65" are refused because exactly one decimal is required.
  const std::size_t point = token.find('.');
  const std::string whole = token.substr(0, point);
  const std::string tenth = point == std::string::npos ? "0" : token.substr(point + 1);
  const auto digits = [](const std::string& text) {
    // At most 12 digits, so neither stoll nor the multiplication by ten below can overflow 64
    // bits.
    return !text.empty() && text.size() <= 12 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  };
  if (!digits(whole) || tenth.size() != 1 || !digits(tenth)) return false;
  tenths = std::stoll(whole) * 10 + (tenth[0] - '0');
  return tenths > 0;
}

bool ReadLengths(std::istream& in, std::int64_t count, std::vector<Tenths>& lengths) {
  // A negative count would turn into a huge size in the resize below.
  if (count < 0) return false;
  lengths.resize(static_cast<std::size_t>(count));
  // Fills the elements in order and stops at the first that cannot be read. A count of 0 reads
  // nothing and succeeds.
  return std::all_of(lengths.begin(), lengths.end(),
                     [&](Tenths& length) { return ReadTenths(in, length); });
}

// BPPLib's and Scholl's format: N, the capacity, N piece lengths, nothing else.
std::optional<CutJob> ParseCountFirst(const std::string& text) {
  std::istringstream in(text);
  std::int64_t count = 0;
  Tenths capacity = 0;
  std::vector<Tenths> lengths;
  if (!(in >> count) || !ReadTenths(in, capacity) || !ReadLengths(in, count, lengths)) {
    return std::nullopt;
  }
  std::string rest;
  // Any text left over means that the count does not fit the list, as with a count of 3 before
  // four lengths.
  if (in >> rest) return std::nullopt;
  return MakeJob(capacity, lengths);
}

// OR-Library: P, then P times NAME, CAPACITY N BEST, N lengths. BEST is outdated; optima.tsv
// names these instances with a "Falkenauer_" prefix.
Status ReadOrLibrary(const std::string& path, std::vector<BenchInstance>& out) {
  std::ifstream in(path);
  std::int64_t count = 0;
  if (!(in >> count)) return Fail("cannot read " + path);
  for (std::int64_t k = 0; k < count; ++k) {
    std::string name;
    Tenths capacity = 0;
    std::int64_t pieces = 0, best = 0;
    std::vector<Tenths> lengths;
    // `best` is read only to step past it. The reads must follow the order of the file, since each
    // starts where the last one stopped.
    if (!(in >> name) || !ReadTenths(in, capacity) || !(in >> pieces >> best) ||
        !ReadLengths(in, pieces, lengths)) {
      return Fail("cannot read instance " + std::to_string(k + 1) + " of " + path);
    }
    // The bounds stay empty here and in ReadZip; LoadPublishedSet fills them in from optima.tsv.
    out.push_back({"Falkenauer_" + name, MakeJob(capacity, lengths), {}, {}});
  }
  return Success();
}

// One instance per member.
Status ReadZip(const std::string& path, int sample, std::vector<BenchInstance>& out) {
  const auto names = ZipMemberNames(path);
  if (!names) return Fail(names.Error());
  std::vector<std::pair<std::string, std::string>> members;  // instance name, member
  for (const std::string& member : *names) {
    // The instance is named after the member without folder or extension: "a/b1.txt" becomes "b1",
    // the form looked up in optima.tsv.
    members.emplace_back(fs::path(member).stem().string(), member);
  }
  // Sorted before sampling, so that the sample does not depend on the order of the members in the
  // archive.
  std::sort(members.begin(), members.end());
  for (std::size_t index : SampleIndices(members.size(), sample)) {
    const auto& [name, member] = members[index];
    const auto text = ZipMemberText(path, member);
    if (!text) return Fail(text.Error());
    const auto job = ParseCountFirst(*text);
    if (!job) return Fail("cannot read " + member + " of " + path);
    out.push_back({name, *job, {}, {}});
  }
  return Success();
}

// Each line holds a name without spaces, the lower and the upper bound. Blank lines are skipped,
// anything after the bounds is ignored, and the last line wins when a name is repeated.
Expected<std::map<std::string, Bounds>> ReadOptima(const std::string& path) {
  std::ifstream in(path);
  if (!in) return Fail("cannot read " + path);
  std::map<std::string, Bounds> optima;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name;
    Bounds bounds;
    if (!(fields >> name)) continue;
    if (!(fields >> bounds.lower >> bounds.upper) || bounds.lower > bounds.upper) {
      return Fail("cannot read the line \"" + line + "\" of " + path);
    }
    optima[name] = bounds;
  }
  return optima;
}

}  // namespace

// Bounds of 50 and 50 give 50. Bounds of 50 and 51 also give 50, so a plan of 51 bars is not
// counted as optimal while the question is open.
std::optional<std::int64_t> OptimalBars(const BenchInstance& instance) {
  if (!instance.lowerBound || !instance.upperBound) return std::nullopt;
  return *instance.lowerBound == *instance.upperBound ? *instance.upperBound : *instance.lowerBound;
}

std::vector<BenchSet> AllSets() {
  // A 0 stands for no target, as the report reads it.
  const TimeTargets fast{5, 0}, hard{10, 0}, none{0, 0};
  return {
      {"falkenauer-u",
       "Falkenauer U",
       fast,
       {"binpack1.txt", "binpack2.txt", "binpack3.txt", "binpack4.txt"},
       {}},
      {"falkenauer-t60", "Falkenauer T60", fast, {"binpack5.txt"}, {}},
      {"falkenauer-t", "Falkenauer T", hard, {"falkenauer_t.zip"}, {}},
      {"scholl1", "Scholl 1", fast, {"bin1data.zip"}, {}},
      {"scholl2", "Scholl 2", fast, {"bin2data.zip"}, {}},
      {"scholl3", "Scholl 3", fast, {"bin3data.zip"}, {}},
      {"hard28", "Hard28", hard, {"hard28.zip"}, {}},
      {"schwerin", "Schwerin", hard, {"schwerin.zip"}, {}},
      {"waescher", "Wäscher", hard, {"waescher.zip"}, {}},
      {"ai", "AI", none, {"ai.zip"}, {}},
      {"ani", "ANI", none, {"ani.zip"}, {}},
      {"workshop", "workshop", {1, 0.05}, {}, {}},
      {"many-lengths", "many lengths", {5, 0}, {}, {}},
  };
}

// Appends to set.instances, and needs a set with at least one file, as its first file tells
// whether the set is zipped.
Status LoadPublishedSet(const std::string& dir, BenchSet& set, int sample) {
  const auto optima = ReadOptima((fs::path(dir) / "optima.tsv").string());
  if (!optima) return Fail(optima.Error());
  std::vector<BenchInstance> instances;
  for (const std::string& file : set.files) {
    const std::string path = (fs::path(dir) / file).string();
    const Status read = fs::path(file).extension() == ".zip" ? ReadZip(path, sample, instances)
                                                             : ReadOrLibrary(path, instances);
    if (!read) return read;
  }
  // Sorted by name over all files, so that a sample of a text set is spread across them and is the
  // same in each run.
  std::sort(instances.begin(), instances.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  // A zip is sampled as it is read (unzipping costs); the text files only here.
  const bool zipped = fs::path(set.files.front()).extension() == ".zip";
  std::string unknown;
  for (std::size_t index : SampleIndices(instances.size(), zipped ? 0 : sample)) {
    // The indices are distinct, so moving an instance out below never empties one that is still to
    // be read.
    BenchInstance& instance = instances[index];
    const auto found = optima->find(instance.name);
    if (found == optima->end()) {
      // Collected instead of failing at once, so that one message names all the instances that
      // lack bounds.
      unknown += (unknown.empty() ? "" : ", ") + instance.name;
      continue;
    }
    instance.lowerBound = found->second.lower;
    instance.upperBound = found->second.upper;
    set.instances.push_back(std::move(instance));
  }
  if (!unknown.empty()) return Fail(set.title + ": not in optima.tsv: " + unknown);
  return Success();
}

std::vector<std::string> UnreadFiles(const std::string& dir) {
  std::set<std::string> read;
  for (const BenchSet& set : AllSets()) read.insert(set.files.begin(), set.files.end());
  std::vector<std::string> unread;
  std::error_code error;  // a missing directory is reported when the sets are read
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    const std::string extension = entry.path().extension().string();
    // Only the two extensions that hold instances are looked at, so optima.tsv is not reported.
    if ((extension == ".zip" || extension == ".txt") && !read.count(name)) unread.push_back(name);
  }
  std::sort(unread.begin(), unread.end());
  return unread;
}

// Spreads the sample evenly: 3 of 10 gives a step of 3 and the indices 0, 3 and 6. A sample of 0
// or less, or one larger than the count, takes everything.
std::vector<std::size_t> SampleIndices(std::size_t count, int sample) {
  const std::size_t wanted = sample > 0 ? std::min(count, static_cast<std::size_t>(sample)) : count;
  std::vector<std::size_t> indices;
  // Returns before the division below when there is nothing to choose from.
  if (wanted == 0) return indices;
  const std::size_t step = count / wanted;
  for (std::size_t k = 0; k < wanted; ++k) indices.push_back(k * step);
  return indices;
}
