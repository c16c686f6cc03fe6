/*
 * Runs the atomic writers against real files in a folder made fresh for each test, and checks what
 * ends up on disk: the target's bytes, its mode, and which names are left in the folder. The
 * fixture supplies the folder and the helpers that look into it; the link tests add a table of
 * cases on top of it. One test counts umask calls through a replacement of that function, which
 * serves the whole program. Later tests hold a file lock or kill a forked child to check how
 * leftovers of earlier writes are treated.
 */
#include "foundation/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AtomicFile : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of different tests apart. A parameterised test's name
    // holds a slash, so its folder is nested, which is why the whole chain of directories is
    // created below.
    folder_ = fs::temp_directory_path() /
              ("cut-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown left, since the tests count the folder's
    // entries exactly.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string,
  // so an absent file and an empty one look alike here.
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Names starting with a dot count too, so a hidden temporary file shows up; subfolders count as
  // one entry and are not entered.
  std::size_t Entries() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }
  // A set, because directory iteration gives the names in no set order.
  std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }
  // Follows links. The mask drops the file type but keeps the set-user-ID, set-group-ID and sticky
  // bits beside the permissions.
  static mode_t Mode(const fs::path& path) {
    struct stat file {};
    EXPECT_EQ(::stat(path.c_str(), &file), 0);
    return file.st_mode & 07777;
  }

  fs::path folder_;
};

TEST_F(AtomicFile, ReplacesTheFileWhole) {
  const std::string path = (folder_ / "plan.json").string();
  ASSERT_TRUE(WriteFileAtomically(path, "a long first version").Ok());
  // Shorter than the first text on purpose: writing over the old bytes without truncating would
  // leave the tail of the first version.
  ASSERT_TRUE(WriteFileAtomically(path, "second").Ok());
  EXPECT_EQ(Read(path), "second");
  EXPECT_EQ(Entries(), 1u) << "no temporary file left";
}

TEST_F(AtomicFile, FailureLeavesTheTargetAlone) {
  const std::string path = (folder_ / "plan.json").string();
  ASSERT_TRUE(WriteFileAtomically(path, "kept").Ok());
  // The writer leaves half a file and then fails: its own error must come back unchanged, and the
  // half file must go.
  const Status failed = ReplaceFileAtomically(path, [](const std::string& temporary) {
    std::ofstream(temporary) << "half";
    return Status(Fail("writer failed"));
  });
  ASSERT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Error(), "writer failed");
  EXPECT_EQ(Read(path), "kept");
  EXPECT_EQ(Entries(), 1u) << "no temporary file left";
}

TEST_F(AtomicFile, ALibraryWritesThePathItIsGiven) {
  const std::string path = (folder_ / "plan.csv").string();
  ASSERT_TRUE(WriteFileAtomically(path, "a long first version").Ok());
  // The callback opens the path by name, as a library that accepts only file names would, and
  // truncates whatever is there.
  ASSERT_TRUE(ReplaceFileAtomically(path, [](const std::string& temporary) {
                std::ofstream(temporary, std::ios::binary | std::ios::trunc) << "from a library";
                return Success();
              }).Ok());
  EXPECT_EQ(Read(path), "from a library");
  EXPECT_EQ(Entries(), 1u) << "no temporary file left";
}

TEST_F(AtomicFile, MissingFolderIsAnError) {
  const Status status = WriteFileAtomically((folder_ / "no" / "plan.json").string(), "x");
  ASSERT_FALSE(status.Ok());
  EXPECT_NE(status.Error().find("Не удалось записать"), std::string::npos);
}

}  // namespace

// Counts the process's umask calls: the writer must leave the umask alone, since changing it
// even for a moment affects files that other threads create meanwhile.
namespace {
// Atomic because a umask call may come from any thread.
std::atomic<int> umaskCalls{0};
// Goes straight to the kernel, so the test can set the mask without adding to the count.
mode_t SetUmask(mode_t mask) { return static_cast<mode_t>(::syscall(SYS_umask, mask)); }
}  // namespace

// Defined in the program itself, so calls by name resolve here before the C library's version. It
// still sets the mask, so callers see the usual behaviour.
extern "C" mode_t umask(mode_t mask) noexcept {
  ++umaskCalls;
  return SetUmask(mask);
}

namespace {

TEST_F(AtomicFile, NewFileTakesTheModeTheUmaskGivesWithoutTouchingIt) {
  const mode_t saved = SetUmask(022);
  // Each expected mode is 0666 without the mask's bits: 0666 with 027 taken out gives 0640, with
  // 077 taken out 0600.
  for (const auto& [mask, mode] :
       {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}, {077, 0600}}) {
    SCOPED_TRACE(mask);
    SetUmask(mask);
    // A new name for each mask, since a file that already exists would keep its old mode. The
    // number is printed in decimal: 022 gives "mode-18".
    const std::string path = (folder_ / ("mode-" + std::to_string(mask))).string();
    // Reset right before the write, so that only calls made during it are counted.
    umaskCalls = 0;
    ASSERT_TRUE(WriteFileAtomically(path, "x").Ok());
    EXPECT_EQ(umaskCalls.load(), 0);
    struct stat written {};
    ASSERT_EQ(::stat(path.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 0777, mode);
  }
  SetUmask(saved);
}
}  // namespace

namespace {

// A symbolic link is written through: the file at its end is replaced in its own folder, and
// the link stays as it was.
struct LinkCase {
  const char* name;
  // Made in the order listed. A held path starting with "ABS/" stands for an absolute one under
  // folder_, which is known only at run time.
  std::vector<std::pair<const char*, const char*>> links;  // link in folder_, what it holds
  const char* written;                                     // the link the program is given
  const char* target;  // the file that must hold the bytes, under folder_
  const char* error;   // or the failure expected (the target then absent)
};

class AtomicFileLinks : public AtomicFile, public testing::WithParamInterface<LinkCase> {};

TEST_P(AtomicFileLinks, WritesThroughToTheFinalTarget) {
  const LinkCase& link = GetParam();
  fs::create_directories(folder_ / "real");
  std::ofstream(folder_ / "real" / "plan.csv") << "old";
  for (const auto& [name, to] : link.links) {
    std::string held = to;
    // For example, "ABS/real/plan.csv" loses its first four characters and becomes folder_ /
    // "real/plan.csv". Other values go into the link as they are and stay relative.
    if (held.rfind("ABS/", 0) == 0) held = (folder_ / held.substr(4)).string();
    fs::create_symlink(held, folder_ / name);
  }
  // Taken after the links are made, because the chain case puts one of them inside "real".
  std::set<std::string> before = Names(folder_ / "real");
  const Status written = WriteFileAtomically((folder_ / link.written).string(), "new");
  for (const auto& [name, to] : link.links) {
    EXPECT_TRUE(fs::is_symlink(folder_ / name)) << name << " is a link no more";
  }
  if (link.error) {
    ASSERT_FALSE(written.Ok());
    EXPECT_NE(written.Error().find(link.error), std::string::npos) << written.Error();
    EXPECT_NE(written.Error().find(link.written), std::string::npos) << "names the path given";
    EXPECT_EQ(Read(folder_ / "real" / "plan.csv"), "old");
  } else {
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(Read(folder_ / link.target), "new");
    // symlink_status does not follow links, so this fails if the target itself has become a link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / link.target)));
  }
  // Adds "new.csv" when a dangling link's target is created; for "plan.csv", already in the set,
  // it changes nothing.
  if (link.target) before.insert(fs::path(link.target).filename().string());
  EXPECT_EQ(Names(folder_ / "real"), before) << "no temporary file left beside the target";
}

// In the chain case "real/link.csv" holds just "plan.csv", which must be resolved against "real",
// where the link lies, and not against the folder of the first link.
INSTANTIATE_TEST_SUITE_P(
    Table, AtomicFileLinks,
    testing::Values(
        LinkCase{"relative", {{"out.csv", "real/plan.csv"}}, "out.csv", "real/plan.csv", nullptr},
        LinkCase{
            "absolute", {{"out.csv", "ABS/real/plan.csv"}}, "out.csv", "real/plan.csv", nullptr},
        LinkCase{"chain relative to each link's folder",
                 {{"out.csv", "real/link.csv"}, {"real/link.csv", "plan.csv"}},
                 "out.csv",
                 "real/plan.csv",
                 nullptr},
        LinkCase{"dangling makes its target",
                 {{"out.csv", "real/new.csv"}},
                 "out.csv",
                 "real/new.csv",
                 nullptr},
        LinkCase{"dangling into no folder",
                 {{"out.csv", "missing/new.csv"}},
                 "out.csv",
                 nullptr,
                 "нет такой папки"},
        LinkCase{"a loop",
                 {{"out.csv", "loop.csv"}, {"loop.csv", "out.csv"}},
                 "out.csv",
                 nullptr,
                 "по кругу"}),
    [](const testing::TestParamInfo<LinkCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, so the
      // readable case names are converted.
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ' || c == '\'') c = '_';
      return name;
    });

TEST_F(AtomicFile, AReplacedFileKeepsItsMode) {
  // With this mask a newly created file gets at most 0644 from 0666, so 0664 and 0755 survive only
  // if the old mode is carried over explicitly. The chmod below is not subject to the mask.
  const mode_t saved = ::umask(022);
  for (const mode_t mode : {0600, 0640, 0664, 0755}) {
    SCOPED_TRACE(mode);
    const fs::path path = folder_ / ("mode-" + std::to_string(mode));
    std::ofstream(path) << "old";
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomically(path.string(), "new").Ok());
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Mode(path), mode);
    ASSERT_TRUE(ReplaceFileAtomically(path.string(), [](const std::string& temporary) {
                  std::ofstream(temporary, std::ios::trunc) << "newer";
                  return Success();
                }).Ok());
    EXPECT_EQ(Mode(path), mode);
  }
  ::umask(saved);
}

TEST_F(AtomicFile, AReadOnlyFileIsKeptUnlessTheCallerLetsItGo) {
  const fs::path path = folder_ / "plan.csv";
  std::ofstream(path) << "old";
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  std::string kept = "old";
  // Reads kept by reference, so once a permitted write updates it, later refusals are checked
  // against the new text. A failed ASSERT leaves only this lambda, not the test.
  const auto refused = [&](const Status& status) {
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.Error().find("«" + path.string() + "»: файл только для чтения"),
              std::string::npos)
        << status.Error();
    EXPECT_EQ(Read(path), kept);
    EXPECT_EQ(Mode(path), 0444u);
    EXPECT_EQ(Entries(), 1u);
  };
  refused(WriteFileAtomically(path.string(), "new"));
  refused(ReplaceFileAtomically(path.string(), [](const std::string&) { return Success(); }));

  std::vector<std::string> asked;
  {
    // Works for as long as the object lives, hence the named variables and the nested scopes: the
    // inner one answers while it exists, then the outer one takes over again.
    const ReadOnlyReplacement no([&](const std::string& about) {
      asked.push_back(about);
      return false;
    });
    refused(WriteFileAtomically(path.string(), "new"));
    // Asked on its own thread only: the autosave's worker never is.
    std::thread([&] { refused(WriteFileAtomically(path.string(), "new")); }).join();
    {
      const ReadOnlyReplacement yes([&](const std::string& about) {
        asked.push_back(about);
        return true;
      });
      ASSERT_TRUE(WriteFileAtomically(path.string(), "new").Ok());
      kept = "new";
    }
    refused(WriteFileAtomically(path.string(), "newer"));  // the outer one asks again
  }
  // Three questions: the outer object's first refusal, the inner one's consent and the outer one's
  // second refusal. The write on the other thread added none.
  EXPECT_EQ(asked, std::vector<std::string>(3, path.string()));
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(Mode(path), 0444u) << "it stays read-only";
  refused(WriteFileAtomically(path.string(), "newer"));  // none asks once they are gone
}

TEST_F(AtomicFile, NoRegularFileIsRefusedAndLeftAsItWas) {
  // Opening a FIFO for writing normally waits for a reader, and there is none here, so a writer
  // that simply opened the target would hang.
  const fs::path fifo = folder_ / "plan.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const Status written = WriteFileAtomically(fifo.string(), "x");
  ASSERT_FALSE(written.Ok());
  EXPECT_NE(written.Error().find("это не обычный файл"), std::string::npos) << written.Error();
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Entries(), 1u);
}

// What a killed write left beside its target goes at the next write of it; what a live writer
// holds, or what is not the program's, stays.
TEST_F(AtomicFile, TheNextWriteRemovesWhatAKilledOneLeft) {
  const std::string path = (folder_ / "out.csv").string();
  // Only the first two should go. The third fits the pattern but is locked; the others have a
  // ten-character ending, capitals, another target's name or no leading dot.
  for (const char* name :
       {".out.csv.ab12cd34", ".out.csv.zzzzzzzz", ".out.csv.held0001", ".out.csv.toolong123",
        ".out.csv.UPPERCAS", ".other.csv.ab12cd34", "out.csv.ab12cd34"}) {
    std::ofstream(folder_ / name) << "left";
  }
  // An flock lock belongs to the open file description, so even within one process it conflicts
  // with a lock tried through another open. It must stay open until the write is over.
  const int held = ::open((folder_ / ".out.csv.held0001").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // as a writer still at work holds it
  ASSERT_TRUE(WriteFileAtomically(path, "new").Ok());
  ::close(held);
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"out.csv", ".out.csv.held0001",
                                                   ".out.csv.toolong123", ".out.csv.UPPERCAS",
                                                   ".other.csv.ab12cd34", "out.csv.ab12cd34"}));
  EXPECT_EQ(Read(path), "new");
}

// A write killed while its writer is at work, megabytes in, as a Ctrl+C or a crash would end
// it: the target stays as it was, and after the next write nothing else is in the folder.
TEST_F(AtomicFile, AWriteKilledMidwayLeavesNothingOnceTheNextOneIsDone) {
  const std::string path = (folder_ / "out.csv").string();
  ASSERT_TRUE(WriteFileAtomically(path, "old").Ok());
  for (int kill = 0; kill < 3; ++kill) {
    SCOPED_TRACE(kill);
    // Lets the child report that its bytes are written, so the kill lands at a known point without
    // sleeping.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test, where it would run the parent's checks and
    // TearDown; it ends by the signal or by _exit.
    if (child == 0) {
      ::close(ready[0]);
      (void)ReplaceFileAtomically(path, [&](const std::string& temporary) {
        std::ofstream(temporary, std::ios::binary | std::ios::trunc)
            << std::string(8 << 20, 'x') << std::flush;
        const char byte = 1;
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &byte, 1);
        ::pause();  // killed here, before the write is done
        return Success();
      });
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child reports. The parent has closed its own write end, so a child that
    // dies early gives 0 here instead of a hang.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    // The :: is needed: the loop variable of the same name hides the function.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting makes sure the child is gone, along with any lock it held, before the next write
    // looks for leftovers.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Read(path), "old") << "the killed write replaced nothing";
    ASSERT_TRUE(WriteFileAtomically(path, "old").Ok());
    EXPECT_EQ(Names(folder_), std::set<std::string>{"out.csv"});
  }
}

}  // namespace
