/*
 * Runs the storage layer on real files for writing, reading, listing and removing, and checks
 * separately which names and device paths it accepts. The fixture gives each test a fresh
 * temporary root and deletes it afterwards, so no test sees another's files. A write goes to a
 * temporary file that is then renamed over the target; the failure tests stop or block that rename
 * and count what is left in the folder. The name tests look only at the returned paths.
 */
#include "runtime/storage/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> text(std::string_view s) {
  return {s.begin(), s.end()};
}

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zelu-storage-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the X's in place, so it needs a mutable string,
    // and root_ can be set only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    storage_.emplace(root_ / "app", root_ / "sdcard");
    // A write does not create missing parent folders, so the application folder has to exist
    // before any test body runs.
    ASSERT_TRUE(storage_->makeDirs(storage_->applicationDir()).ok());
  }
  void TearDown() override { fs::remove_all(root_); }

  rt::Storage& storage() { return *storage_; }
  // Only for names that applicationFile accepts, since the result is dereferenced without a check.
  fs::path file(std::string_view name) { return *storage_->applicationFile(name); }

  fs::path root_;
  std::optional<rt::Storage> storage_;
};

}  // namespace

TEST_F(StorageTest, WritesReadsListsAndRemoves) {
  const fs::path save = file("com.tez.mozelu.data2");
  EXPECT_FALSE(storage().exists(save));
  EXPECT_FALSE(storage().readBytes(save).ok());
  ASSERT_TRUE(storage().writeBytes(save, text("first")).ok());
  // The second write replaces the content; it does not append to it.
  ASSERT_TRUE(storage().writeBytes(save, text("second")).ok());
  EXPECT_EQ(storage().readBytes(save).value(), text("second"));
  ASSERT_TRUE(storage().writeBytes(file("com.tez.vz.king"), {}).ok());
  // An empty file is a successful read of zero bytes, unlike a missing file, which is an error.
  EXPECT_EQ(storage().readBytes(file("com.tez.vz.king")).value(), std::vector<std::uint8_t>{});
  EXPECT_EQ(storage().list(storage().applicationDir()).value(),
            (std::vector<std::string>{"com.tez.mozelu.data2", "com.tez.vz.king"}));
  ASSERT_TRUE(storage().remove(save).ok());
  EXPECT_FALSE(storage().exists(save));
  // Removing a file that is already gone counts as success.
  EXPECT_TRUE(storage().remove(save).ok());
  EXPECT_FALSE(storage().readBytes(storage().applicationDir()).ok());
}

TEST_F(StorageTest, WriteInterruptedBeforeRenameLeavesTheOldFileWhole) {
  const fs::path save = file("com.tez.mozelu.data2");
  ASSERT_TRUE(storage().writeBytes(save, text("old save")).ok());
  storage().setFailBeforeRenameForTesting(true);
  EXPECT_FALSE(storage().writeBytes(save, text("new save, longer")).ok());
  EXPECT_EQ(storage().readBytes(save).value(), text("old save"));
  // The temporary file a crash leaves is not listed as a file of the game...
  EXPECT_EQ(storage().list(storage().applicationDir()).value(),
            std::vector<std::string>{"com.tez.mozelu.data2"});
  // ...and the next write replaces it instead of adding another.
  storage().setFailBeforeRenameForTesting(false);
  ASSERT_TRUE(storage().writeBytes(save, text("new")).ok());
  EXPECT_EQ(storage().readBytes(save).value(), text("new"));
  // Counted with a plain directory iterator, because list() hides the temporary file and would not
  // show one left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(storage().applicationDir()), fs::directory_iterator()), 1);
}

TEST_F(StorageTest, FailedWritesReportAndCreateNothing) {
  EXPECT_FALSE(storage().writeBytes(storage().applicationDir() / "missing" / "f", text("x")).ok());
  EXPECT_FALSE(fs::exists(storage().applicationDir() / "missing"));
  // A folder in the way of the rename: the error is reported and no temporary file stays.
  ASSERT_TRUE(storage().makeDirs(file("busy")).ok());
  EXPECT_FALSE(storage().writeBytes(file("busy"), text("x")).ok());
  // The one entry is the "busy" folder itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(storage().applicationDir()), fs::directory_iterator()), 1);
}

TEST(StorageNames, OutsideNamesNeverLeaveTheFolder) {
  const rt::Storage storage("/data/app", "/data/sdcard");
  using namespace std::string_view_literals;
  // The sv suffix keeps the length, so "a\0b" arrives as three characters; as a plain C string it
  // would end after "a" and be a good name.
  for (std::string_view bad : {"../x"sv, "a/b"sv, "a\\b"sv, ".."sv, "."sv, ""sv, "/abs"sv, "a\0b"sv}) {
    SCOPED_TRACE(std::string(bad));
    EXPECT_FALSE(rt::Storage::safeName(bad));
    EXPECT_FALSE(storage.applicationFile(bad));
  }
  // Dots are refused only when the whole name is "." or ".."; elsewhere they are ordinary
  // characters.
  for (std::string_view good : {"com.tez.notice.event1.png"sv, "a..b"sv, "..."sv, ".hidden"sv}) {
    EXPECT_EQ(rt::Storage::safeName(good), std::string(good));
    EXPECT_EQ(storage.applicationFile(good), fs::path("/data/app") / good);
  }
}

TEST(StorageNames, DevicePathsMapUnderTheSharedFolder) {
  const rt::Storage storage("/data/app", "/data/sdcard");
  struct Case {
    std::string_view device;
    const char* mapped;  // null: refused
  };
  // Dot segments are resolved before the path is judged: in "/sdcard//a/./b/../c" the ".." cancels
  // "b" and leaves a/c, while "/sdcard/a/../../x" climbs out and is refused. "/sdcardx/y" shares
  // only the leading letters, not the folder. The length 11 keeps the part after the NUL in view.
  const Case cases[] = {
      {"/sdcard/VOPA_ZELU/FOOD_1.jpg", "/data/sdcard/VOPA_ZELU/FOOD_1.jpg"},
      {"/sdcard/Android/data/com.tez.vz/.img/M0184.png",
       "/data/sdcard/Android/data/com.tez.vz/.img/M0184.png"},
      {"/sdcard//a/./b/../c", "/data/sdcard/a/c"},
      {"/sdcard", "/data/sdcard"},
      {"/sdcard/../x", nullptr},
      {"/sdcard/a/../../x", nullptr},
      {"/sdcard/..\\..\\x", nullptr},
      {"/sdcardx/y", nullptr},
      {"/etc/passwd", nullptr},
      {"VOPA_ZELU/x", nullptr},
      {std::string_view("/sdcard/a\0b", 11), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device));
    const auto mapped = storage.sdcardFile(c.device);
    if (c.mapped) {
      ASSERT_TRUE(mapped);
      EXPECT_EQ(*mapped, fs::path(c.mapped));
    } else {
      EXPECT_FALSE(mapped);
    }
  }
}
