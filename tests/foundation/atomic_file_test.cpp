/*
 * Writes files through the atomic writer in a folder made afresh for each test, then checks the
 * content, the number of entries left in the folder and the permission bits. Counting entries is
 * how a forgotten temporary file shows up. For the permission test the program supplies its own
 * umask function, which counts calls and then does the real work.
 */
#include "foundation/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class AtomicFile : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("cut-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run stopped before TearDown may have left, which would upset the entry counts.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A file that cannot be opened reads as an empty string.
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::size_t Entries() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
};

TEST_F(AtomicFile, ReplacesTheFileWhole) {
  const std::string path = (folder_ / "plan.json").string();
  ASSERT_TRUE(WriteFileAtomically(path, "a long first version").Ok());
  // Shorter than the first text, so a tail left from it would show.
  ASSERT_TRUE(WriteFileAtomically(path, "second").Ok());
  EXPECT_EQ(Read(path), "second");
  EXPECT_EQ(Entries(), 1u) << "no temporary file left";
}

TEST_F(AtomicFile, FailureLeavesTheTargetAlone) {
  const std::string path = (folder_ / "plan.json").string();
  ASSERT_TRUE(WriteFileAtomically(path, "kept").Ok());
  // The writer really creates the temporary file before it fails, so the entry count proves the
  // clean-up.
  const Status failed = ReplaceFileAtomically(path, [](const std::string& temporary) {
    std::ofstream(temporary) << "half";
    return Status(Fail("writer failed"));
  });
  ASSERT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Error(), "writer failed");
  EXPECT_EQ(Read(path), "kept");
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
std::atomic<int> umaskCalls{0};
// Goes straight to the kernel, so the test's own mask changes are not counted.
mode_t SetUmask(mode_t mask) { return static_cast<mode_t>(::syscall(SYS_umask, mask)); }
}  // namespace

// Needs C linkage outside the unnamed namespace to take the place of the C library's function.
extern "C" mode_t umask(mode_t mask) noexcept {
  ++umaskCalls;
  return SetUmask(mask);
}

namespace {

TEST_F(AtomicFile, NewFileTakesTheModeTheUmaskGivesWithoutTouchingIt) {
  const mode_t saved = SetUmask(022);
  // The expected mode is 0666 without the mask's bits: 0666 & ~027 = 0640.
  for (const auto& [mask, mode] :
       {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}, {077, 0600}}) {
    SCOPED_TRACE(mask);
    SetUmask(mask);
    // A new name per mask, so a file is created each time and no earlier mode is carried over.
    const std::string path = (folder_ / ("mode-" + std::to_string(mask))).string();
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
