// The small files' rules on the platform's file system: folders made for
// per-user files only, changes under a lock that lose nothing, read-only and
// oversized files left alone; on Linux also symbolic links and file modes.
#include "base/small_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/file_access.h"
#include "base/ini_text.h"

namespace ta {
namespace {

class SmallFilesTest : public ::testing::Test {
 protected:
  static FileChange WithCom1(std::string device) {
    return [device](std::string_view text) { return WithIniValue(text, "Ports", "COM1", device); };
  }
  static std::filesystem::perms Perms(unsigned mode) {
    return static_cast<std::filesystem::perms>(mode);
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void SetUp() override {
    folder_ = std::filesystem::path(testing::TempDir()) /
              ("small-files-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(SmallFilesTest, AUserFileChangeCreatesItsFoldersAndLeavesNoTemporaryFile) {
  const std::string path = (folder_ / "a/ZEL/ports.conf").string();
  std::string error;
  ASSERT_TRUE(UpdateUserFile(path, WithCom1("/dev/ttyUSB0"), error)) << error;
  EXPECT_EQ(IniValue(Read(path), "Ports", "COM1"), "/dev/ttyUSB0");
#ifndef _WIN32
  EXPECT_EQ(std::filesystem::status(path).permissions(), Perms(0644));
#endif
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "a/ZEL")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "ports.conf" || name == "ports.conf.lock") << name;
  }
}

// A file the user names (a backup) is never given folders that do not exist.
// A file the user names (a backup) is never given folders that do not exist.
TEST_F(SmallFilesTest, AnAtomicWriteNeedsItsFolder) {
  std::string error;
  const std::string typo = (folder_ / "bakcups/x7.json").string();
  EXPECT_FALSE(WriteFileAtomically(typo, "{}", 0600, error));
  EXPECT_NE(error.find(typo), std::string::npos) << error;
#ifndef _WIN32
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
#endif
  EXPECT_FALSE(std::filesystem::exists(folder_ / "bakcups"));
}

// Two programs changing the file at once: each change is made on what the other left.
// Two programs changing the file at once: each change is made on what the other left.
TEST_F(SmallFilesTest, ConcurrentChangesLoseNothing) {
  const std::string path = (folder_ / "ZEL/ports.conf").string();
  constexpr int kWriters = 4;
  constexpr int kEach = 15;
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kEach; ++i) {
        std::string error;
        const std::string key = std::to_string(w * 100 + i);
        const auto add = [&](std::string_view text) {
          return WithIniValue(text, "Ports", key, "/dev/x");
        };
        if (!UpdateUserFile(path, add, error)) ++failures;
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(IniEntries(Read(path), "Ports").size(), std::size_t{kWriters * kEach});
}

TEST_F(SmallFilesTest, AReadOnlyFileIsLeftAsItIs) {
  std::filesystem::create_directories(folder_);
  const auto path = folder_ / "ports.conf";
  std::ofstream(path, std::ios::binary) << "[Ports]\n";
  std::filesystem::permissions(path, Perms(0444));
  std::string error;
  EXPECT_FALSE(UpdateUserFile(path.string(), WithCom1("/dev/ttyUSB0"), error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(Read(path), "[Ports]\n");
#ifndef _WIN32
  EXPECT_EQ(std::filesystem::status(path).permissions(), Perms(0444));
#endif
  std::filesystem::permissions(path, Perms(0644));  // Windows removes no read-only file
}

// A file the user keeps (a backup): replaced keeping the mode it has, and not
// at all when it was made read-only, which ReplaceProblem says beforehand.
TEST_F(SmallFilesTest, AnAtomicWriteKeepsTheModeAndLeavesAReadOnlyFile) {
  std::filesystem::create_directories(folder_);
  const auto path = folder_ / "x7.json";
  std::ofstream(path, std::ios::binary) << "kept";
  std::filesystem::permissions(path, Perms(0444));
  std::string error;
  EXPECT_NE(ReplaceProblem(path.string()).find("read-only"), std::string::npos);
  EXPECT_FALSE(WriteFileAtomically(path.string(), "new", 0600, error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(Read(path), "kept");

  std::filesystem::permissions(path, Perms(0640));
  EXPECT_EQ(ReplaceProblem(path.string()), "");
  ASSERT_TRUE(WriteFileAtomically(path.string(), "new", 0600, error)) << error;
  EXPECT_EQ(Read(path), "new");
  const auto fresh = folder_ / "fresh.json";
  ASSERT_TRUE(WriteFileAtomically(fresh.string(), "{}", 0600, error)) << error;
#ifndef _WIN32  // Windows files carry their folder's access rights, no mode
  EXPECT_EQ(std::filesystem::status(path).permissions(), Perms(0640));
  EXPECT_EQ(std::filesystem::status(fresh).permissions(), Perms(0600));
#endif
}

// While another program holds the lock, a change waits for it, and says so once.
TEST_F(SmallFilesTest, AChangeThatWaitsForTheLockSaysSoOnce) {
  std::filesystem::create_directories(folder_ / "ZEL");
  const std::string path = (folder_ / "ZEL/tactl-speeds.conf").string();
  std::string error;
  auto holder = std::make_unique<file_access::LockFile>();
  ASSERT_TRUE(holder->Open(path + ".lock", error)) << error;
  ASSERT_EQ(holder->TryTake(error), file_access::LockFile::Try::kTaken) << error;
  int told = 0;
  // The holder lets go as soon as the change says it waits: no time passes.
  ASSERT_TRUE(UpdateUserFile(path, WithCom1("/dev/a"), error, WhenTooLarge::kRefuse, [&] {
    ++told;
    holder.reset();
  })) << error;
  EXPECT_EQ(told, 1);
  EXPECT_EQ(IniValue(Read(path), "Ports", "COM1"), "/dev/a");
  ASSERT_TRUE(
      UpdateUserFile(path, WithCom1("/dev/b"), error, WhenTooLarge::kRefuse, [&] { ++told; }));
  EXPECT_EQ(told, 1) << "a free lock is no wait";
}

TEST_F(SmallFilesTest, AnOversizedFileIsLeftAloneUnlessItIsACache) {
  std::filesystem::create_directories(folder_);
  const auto path = folder_ / "big.conf";
  std::ofstream(path) << std::string(kLargestSmallFile + 1, '#');
  std::string error;
  EXPECT_FALSE(UpdateUserFile(path.string(), WithCom1("/dev/a"), error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  ASSERT_TRUE(UpdateUserFile(path.string(), WithCom1("/dev/a"), error, WhenTooLarge::kStartAfresh))
      << error;
  EXPECT_EQ(Read(path), "[Ports]\nCOM1=/dev/a\n");
}

TEST_F(SmallFilesTest, ADeviceOrAFolderIsNoFileToReadOrReplace) {
#ifdef _WIN32
  const std::string device = "NUL";
#else
  const std::string device = "/dev/null";
#endif
  std::filesystem::create_directories(folder_);
  for (const std::string& path : {device, folder_.string()}) {
    std::string text;
    std::string error;
    EXPECT_EQ(ReadRegularFile(path, text, error), FileRead::kNotRegular) << path;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(WriteFileAtomically(path, "x", 0644, error)) << path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder_));
}

// Symbolic links and file modes: Linux facts.
#ifndef _WIN32
TEST_F(SmallFilesTest, AnAtomicWriteReplacesALinkInsteadOfFollowingIt) {
  std::string error;
  std::filesystem::create_directories(folder_);
  const auto elsewhere = folder_ / "elsewhere.json";
  std::ofstream(elsewhere) << "keep";
  std::filesystem::create_symlink(elsewhere, folder_ / "link.json");
  ASSERT_TRUE(WriteFileAtomically((folder_ / "link.json").string(), "{}", 0600, error)) << error;
  EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "link.json"));
  EXPECT_EQ(Read(elsewhere), "keep");
}

TEST_F(SmallFilesTest, ALinkIsWrittenThroughAndTheModeIsKept) {
  std::filesystem::create_directories(folder_ / "dotfiles");
  std::filesystem::create_directories(folder_ / "ZEL");
  const auto target = folder_ / "dotfiles/ports.conf";
  std::ofstream(target) << "; mine\n[Ports]\n";
  std::filesystem::permissions(target, Perms(0640));
  const auto link = folder_ / "ZEL/ports.conf";
  std::filesystem::create_symlink(target, link);
  std::string error;
  ASSERT_TRUE(UpdateUserFile(link.string(), WithCom1("/dev/ttyUSB0"), error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Read(target), "; mine\n[Ports]\nCOM1=/dev/ttyUSB0\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(), Perms(0640));

  std::filesystem::remove(target);
  EXPECT_FALSE(UpdateUserFile(link.string(), WithCom1("/dev/ttyUSB1"), error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// A lock file is tactl's own: a link in its place is refused, and said to be one.
TEST_F(SmallFilesTest, ALockFileThatIsALinkIsRefusedAndSaidToBeOne) {
  std::filesystem::create_directories(folder_ / "ZEL");
  const auto elsewhere = folder_ / "elsewhere";
  std::filesystem::create_symlink(elsewhere, folder_ / "ZEL/ports.conf.lock");
  std::string error;
  EXPECT_FALSE(
      UpdateUserFile((folder_ / "ZEL/ports.conf").string(), WithCom1("/dev/ttyUSB0"), error));
  EXPECT_NE(error.find("ports.conf.lock is a symbolic link, which is refused"), std::string::npos)
      << error;
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ZEL/ports.conf"));
}
#endif

}  // namespace
}  // namespace ta
