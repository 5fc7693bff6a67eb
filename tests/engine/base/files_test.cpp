#include "engine/base/files.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/data_folder.h"
#include "engine/base/log.h"
#include "support/full_disk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// While it lives, this thread is held to the permissions of files and folders as any user is, root as well.
class HeldToPermissions {
 public:
  HeldToPermissions() {
    syscall(SYS_capget, &_header, _previous);
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(_previous), std::end(_previous), held);
    held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &_header, held);
  }
  ~HeldToPermissions() { syscall(SYS_capset, &_header, _previous); }
  HeldToPermissions(const HeldToPermissions&) = delete;
  HeldToPermissions& operator=(const HeldToPermissions&) = delete;

 private:
  __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct _previous[_LINUX_CAPABILITY_U32S_3]{};
};

class Files : public testing::Test {
 protected:
  TemporaryFolder _folder;
  fs::path _path = _folder.Path() / "saves/game.json";
};

TEST_F(Files, AFailedWriteLeavesThePreviousFileWhole) {
  WriteFileAtomically(_path, "old");
  EXPECT_EQ(fs::status(_path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  {
    const FullDisk disk(8);
    EXPECT_THROW(WriteFileAtomically(_path, std::string(100, 'x')), FileError);
  }
  EXPECT_EQ(ReadFile(_path), "old");
  EXPECT_EQ(std::ranges::distance(fs::directory_iterator(_path.parent_path())), 1);
}

TEST_F(Files, AnAppendThatFailsPartWayLeavesNoPartOfIt) {
  AppendToFile(_path, "old\n");
  {
    const FullDisk disk(8);
    EXPECT_THROW(AppendToFile(_path, "a line that does not fit\n"), FileError);
  }
  AppendToFile(_path, "next\n");
  EXPECT_EQ(ReadFile(_path), "old\nnext\n");
}

// The icon sets read each icon from its place in a file of megabytes: a part that runs past the file's end comes cut
// short, and a file that is gone says why.
TEST_F(Files, APartOfAFileIsReadFromItsOffset) {
  WriteFileAtomically(_path, "0123456789");
  EXPECT_EQ(ReadFilePart(_path, 3, 4), "3456");
  EXPECT_EQ(ReadFilePart(_path, 8, 5), "89");
  EXPECT_EQ(ReadFilePart(_path, 12, 2), "");
  EXPECT_THROW(ReadFilePart(_folder.Path() / "missing", 0, 1), FileError);
}

// A full disk refuses every save of a file alike: its first failure is told, and again only once the file has been
// written or the reason has changed.
TEST_F(Files, AWriteThatFailsAsTheLastDidIsToldOnlyOnce) {
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> writers = {
      {"atomically", [](const fs::path& path) { WriteFileAtomically(path, "saved"); }},
      {"appending", [](const fs::path& path) { AppendToFile(path, "saved"); }},
  };
  for (const auto& [name, write] : writers) {
    SCOPED_TRACE(name);
    const fs::path path = _folder.Path() / name / "game.json";
    std::vector<std::string> logged;
    const LogListener listener([&](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Error || line.find("written again") != line.npos) logged.emplace_back(line);
    });
    // Each failed write as a caller logs it.
    const auto fail = [&] { EXPECT_FALSE(Guarded([&] { write(path); }, "Saving")); };
    {
      const FullDisk disk(0);
      fail();
      fail();
      fail();
    }
    write(path);
    write(path);
    {
      const FullDisk disk(0);
      fail();
    }
    const std::string failure = "FileError: Could not write " + path.string() + ": File too large (in Saving)";
    EXPECT_EQ(logged, (std::vector{failure, path.string() + " is written again", failure}));
  }
}

// A folder that has become read-only refuses a file's removal as it refused its writes: the run's file of a run that
// ends there is told once, and told again once it is removed.
TEST_F(Files, ARemovalRefusedAsTheWritesWereIsToldWithThem) {
  std::vector<std::string> logged;
  const LogListener listener([&](LogLevel level, std::string_view line) {
    if (level >= LogLevel::Error || line.find("written again") != line.npos) logged.emplace_back(line);
  });
  // A folder in the file's place refuses both, for the same reason.
  const auto refuse = [&] { CreateFolder(_path / "held"); };
  const auto allow = [&] { fs::remove_all(_path); };
  const auto fails = [&](const std::function<void()>& action) { EXPECT_FALSE(Guarded(action, "Saving")); };
  refuse();
  fails([&] { WriteFileAtomically(_path, "run"); });
  fails([&] { DeleteFile(_path); });
  fails([&] { DeleteFile(_path); });
  allow();
  // No file says nothing of the folder.
  EXPECT_FALSE(DeleteFile(_path));
  WriteFileAtomically(_path, "run");
  EXPECT_TRUE(DeleteFile(_path));
  refuse();
  fails([&] { DeleteFile(_path); });
  allow();
  WriteFileAtomically(_path, "run");
  EXPECT_TRUE(DeleteFile(_path));

  const auto failure = [&](std::string_view action) {
    return fmt::format("FileError: Could not {} {}: Is a directory (in Saving)", action, _path.string());
  };
  const std::string again = _path.string() + " is written again";
  EXPECT_EQ(logged, (std::vector{failure("write"), again, failure("delete"), again}));
}

TEST_F(Files, WhatIsPutAsideIsNeverReplaced) {
  WriteFileAtomically(_path, "first");
  const fs::path first = CopyFileAside(_path);
  EXPECT_EQ(CopyFileAside(_path), first);
  WriteFileAtomically(_path, "second");
  const fs::path second = MoveFileAside(_path);
  EXPECT_EQ(ReadFile(first), "first");
  EXPECT_EQ(ReadFile(second), "second");
  EXPECT_FALSE(TryReadFile(_path));
  EXPECT_FALSE(DeleteFile(_path));
}

// A folder where a file belongs can never be read as it, and refuses its every write: it goes aside as a file would,
// under a name that no earlier one, file or folder, holds.
TEST_F(Files, AFolderInAFilesPlaceIsPutAsideUnderAFreeName) {
  CreateFolder(_path / "inside");
  EXPECT_TRUE(IsNotAFile(_path));
  const fs::path first = MoveFileAside(_path);
  EXPECT_TRUE(fs::is_directory(first / "inside"));
  CreateFolder(_path);
  const fs::path second = MoveFileAside(_path);
  EXPECT_NE(second, first);
  EXPECT_TRUE(fs::is_directory(first / "inside"));
  WriteFileAtomically(_path, "third");
  EXPECT_FALSE(IsNotAFile(_path));
  EXPECT_EQ(ReadFile(CopyFileAside(_path)), "third");
  EXPECT_FALSE(IsNotAFile(_folder.Path() / "nothing"));
}

// A file where a folder belongs refuses every file inside it: it goes aside, and a folder in its place stays.
TEST_F(Files, AFileInAFoldersPlaceIsPutAsideAndAFolderStays) {
  std::vector<std::string> logged;
  const LogListener listener([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  WriteFileAtomically(_path, "not a folder");
  MoveAsideIfNotAFolder(_path);
  EXPECT_EQ(ReadFile(_path.string() + ".unreadable"), "not a folder");
  CreateFolder(_path / "inside");
  MoveAsideIfNotAFolder(_path);
  EXPECT_TRUE(fs::is_directory(_path / "inside"));
  EXPECT_EQ(logged, (std::vector{_path.string() + " is not a folder; it is now " + _path.string() + ".unreadable"}));
}

TEST_F(Files, ACappedFileKeepsOneOlderGeneration) {
  for (const char* line : {"a\n", "b\n", "c\n", "d\n", "e\n"}) AppendToCappedFile(_path, line, 4);
  EXPECT_EQ(ReadFile(_path), "e\n");
  EXPECT_EQ(ReadFile(_path.string() + ".1"), "c\nd\n");
}

TEST_F(Files, TheDataFolderIsPrivateLockedAndClosed) {
  const fs::path root = _folder.Path() / "data/torvane";
  {
    const DataFolder data(root);
    EXPECT_EQ(fs::status(root).permissions(), fs::perms::owner_all);
    EXPECT_THROW(DataFolder{root}, FileError);
    EXPECT_EQ(PersistentPath("/news/a.json"), root / "news/a.json");
    EXPECT_THROW(PersistentPath("news/../../a.json"), FileError);
  }
  EXPECT_NO_THROW(DataFolder{root});

  // A folder in the lock's place kept every copy out.
  fs::remove(root / ".lock");
  CreateFolder(root / ".lock/inside");
  {
    const DataFolder data(root);
    EXPECT_THROW(DataFolder{root}, FileError);
  }
  EXPECT_TRUE(fs::is_directory(root / ".lock.unreadable/inside"));
}

// Its lock was made while it took files, and opens as it did; but no save could be written there.
TEST_F(Files, ADataFolderThatTakesNoNewFilesIsRefusedThoughItHoldsALock) {
  const fs::path root = _folder.Path() / "data";
  const auto refusal = [&] {
    try {
      const DataFolder data(root);
    } catch (const FileError& error) {
      return std::string(error.what());
    }
    return std::string("taken");
  };
  constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec;
  std::optional<DataFolder> first(root);
  fs::permissions(root, kReadOnly);
  {
    const HeldToPermissions held;
    // The copy that holds it is the reason to tell.
    EXPECT_EQ(refusal(), fmt::format("The data folder {} is in use by another running copy", root.string()));
    first.reset();
    for (int attempt = 0; attempt < 2; ++attempt)
      EXPECT_EQ(refusal(), fmt::format("Could not use the data folder {}: Permission denied", root.string()));
  }
  EXPECT_EQ(fs::status(root).permissions(), kReadOnly);
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);

  fs::permissions(root, fs::perms::owner_all);
  const HeldToPermissions held;
  EXPECT_EQ(refusal(), "taken");
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1) << "only the lock";
}

TEST_F(Files, OpeningTheDataFolderClearsWhatAKilledWriteLeft) {
  const fs::path root = _folder.Path() / "data";
  {
    const DataFolder first(root);
  }
  WriteFileAtomically(root / "savegame.json", "whole");
  // A copy killed between writing its temporary file and renaming it; and files that only look alike.
  const std::vector<fs::path> leftovers = {root / "savegame.json.4242.tmp", root / "news/a.json.17.tmp"};
  const std::vector<fs::path> kept = {root / "notes.tmp", root / "a.json.x1.tmp", root / ".9.tmp", root / "b.json.tmp"};
  for (const fs::path& path : leftovers) WriteFileAtomically(path, "half");
  for (const fs::path& path : kept) WriteFileAtomically(path, "mine");
  // Another copy plays from a data folder inside this one, and is writing its save as this one opens.
  const DataFolder inner(root / "try");
  const fs::path writing = root / "try/savegame.json.4243.tmp";
  WriteFileAtomically(writing, "half");

  {
    const DataFolder data(root);
  }
  EXPECT_EQ(ReadFile(root / "savegame.json"), "whole");
  for (const fs::path& path : leftovers) EXPECT_FALSE(FileExists(path)) << path;
  for (const fs::path& path : kept) EXPECT_EQ(TryReadFile(path), "mine") << path;
  EXPECT_EQ(TryReadFile(writing), "half") << "the other copy's";

  // A folder that everyone shares may hold others' files of any name.
  const fs::path shared = _folder.Path() / "shared";
  WriteFileAtomically(shared / "theirs.json.5.tmp", "theirs");
  fs::permissions(shared, fs::perms::sticky_bit, fs::perm_options::add);
  {
    const DataFolder data(shared);
  }
  EXPECT_EQ(TryReadFile(shared / "theirs.json.5.tmp"), "theirs");
}

TEST_F(Files, AFolderOfThePlayersOwnGivenAsTheDataFolderKeepsItsFilesAndItsPermissions) {
  // Such as his home, whose programs may leave files of any name anywhere below it.
  const fs::path home = _folder.Path() / "home";
  const fs::path theirs[] = {home / "Documents/thesis.2024.tmp", home / ".cache/app/blob.77.tmp"};
  for (const fs::path& path : theirs) WriteFileAtomically(path, "theirs");
  constexpr fs::perms kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(home, kOpen);
  for (int launch = 0; launch < 2; ++launch) {
    const DataFolder data(home);
    WriteFileAtomically(PersistentPath("savegame.json"), "whole");
  }
  for (const fs::path& path : theirs) EXPECT_EQ(TryReadFile(path), "theirs") << path;
  EXPECT_EQ(fs::status(home).permissions(), kOpen);
  // Nor is it left a file of ours but the lock and the save: the one that tries whether it takes new files goes.
  std::vector<std::string> ours;
  for (const fs::directory_entry& entry : fs::directory_iterator(home))
    if (entry.is_regular_file()) ours.push_back(entry.path().filename());
  std::ranges::sort(ours);
  EXPECT_EQ(ours, (std::vector<std::string>{".lock", "savegame.json"}));
}

}  // namespace
}  // namespace engine
