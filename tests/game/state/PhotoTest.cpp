// Photos on the device: the folder, the toasts, the gallery scan, sharing, and the iOS album.

#include "game/manager/PhotoFolder.h"
#include "runtime/image/ImageCodec.h"
#include "tests/game/state/StateFixture.h"

namespace game::testing {
namespace {

class PhotoTest : public StateFixture {
 protected:
  void setAndroid(bool on) { Main::PLATFORM = on ? "android" : "ios"; }
  /// The open native alert as "title|text|button", answered so the next one can show.
  std::string takeAlert() {
    const rt::AlertRequest* open = device_().alert().current();
    if (!open) return "none";
    // The text is copied out before answer(0), because answering ends the request that open points
    // to.
    std::string shown = open->title + "|" + open->text + "|" + open->buttons.at(0);
    device_().alert().answer(0);
    return shown;
  }
  rt::Device& device_() { return *device; }

  // The unequal sides let the decoded photo show a swapped width and height.
  rt::Bitmap picture{48, 80};
  // These are references into the fake service, so each always shows its current list without
  // being fetched again.
  std::vector<std::string>& scanned = deviceService.scanned;
  std::vector<std::string>& shared = deviceService.shared;
  std::vector<std::vector<std::uint8_t>>& album = deviceService.album;
};

TEST_F(PhotoTest, FirstPhotoMakesTheFolderAndIsListed) {
  lang = "en";
  debug = true;  // the save toasts show in every build
  SaveMgr& files = SaveMgr::getInstance();
  // Before the first photo there is no folder, and listing gives an empty result rather than an
  // error.
  EXPECT_TRUE(PhotoFolder::list(PhotoFolder::FOOD).empty());
  const std::string path = PhotoFolder::newFilePath(PhotoFolder::FOOD);
  EXPECT_EQ(path, "/sdcard/VOPA_ZELU/FOOD_1700000000000.jpg");
  // The return value is the path on success and an empty string on failure; callers have no other
  // sign.
  EXPECT_EQ(files.saveFileImage(picture, path), path);
  EXPECT_EQ(toasts, std::vector<std::string>{"File saved! " + path});
  EXPECT_EQ(scanned, std::vector<std::string>{path});
  // The device path /sdcard is mapped into the test's own folder, so the file is read back from
  // there.
  auto decoded = rt::loadImageFile((folder / "sdcard/VOPA_ZELU/FOOD_1700000000000.jpg").string());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 48);
  EXPECT_EQ(decoded->height, 80);
  // Both kinds share one folder. The list picks by kind, so this photo must not appear among the
  // FOOD ones.
  files.saveFileImage(picture, PhotoFolder::filePath(PhotoFolder::KING, 5));
  EXPECT_EQ(PhotoFolder::list(PhotoFolder::FOOD), std::vector<std::string>{path});

  lang = "ko";
  toasts.clear();
  // Sharing saves first, which is why it also toasts, and then passes on the path of the saved
  // file with a title in the player's language.
  files.shareImage(picture, PhotoFolder::filePath(PhotoFolder::FOOD, 7));
  EXPECT_EQ(shared, std::vector<std::string>{"/sdcard/VOPA_ZELU/FOOD_7.jpg|공유"});
  EXPECT_EQ(toasts, std::vector<std::string>{"파일 저장 성공! /sdcard/VOPA_ZELU/FOOD_7.jpg"});
  EXPECT_EQ(PhotoFolder::list(PhotoFolder::FOOD).size(), 2u);  // a shared photo stays in the folder
}

TEST_F(PhotoTest, FailedSavesToastAndShareNothing) {
  SaveMgr& files = SaveMgr::getInstance();
  struct Case {
    std::string lang, path, toast;
  };
  // The second path begins with /sdcard and still leaves it, so comparing the start of a path is
  // not enough. The Korean toast names the path; the English one does not.
  const Case cases[] = {
      {"ko", "/etc/FOOD_1.jpg", "파일 저장 실패! /etc/FOOD_1.jpg"},  // outside the shared storage
      {"en", "/sdcard/../../FOOD_1.jpg", "File save failed!"},       // climbing out of it
  };
  for (const Case& c : cases) {
    lang = c.lang;
    toasts.clear();
    files.shareImage(picture, c.path);
    EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.path;
  }
  toasts.clear();
  // The path is good here, so the empty picture alone causes the failure, and it still gives one
  // toast.
  EXPECT_EQ(files.saveFileImage(rt::Bitmap{}, PhotoFolder::filePath(PhotoFolder::ZELU, 1)),
            "");  // no picture
  EXPECT_EQ(toasts.size(), 1u);
  // Covers all the failures above: sharing stops once the save has failed, and the gallery is not
  // told of a file that does not exist.
  EXPECT_TRUE(shared.empty());
  EXPECT_TRUE(scanned.empty());
}

TEST_F(PhotoTest, GameToastsOnlyOnAndroidOutsideDebug) {
  struct Case {
    bool android, debug, shown;
  };
  // Both conditions are needed: a debug build silences Android, and iOS stays silent even outside
  // debug. Photo save toasts do not follow the debug part of this rule.
  for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    setAndroid(c.android);
    debug = c.debug;
    toasts.clear();
    SaveMgr::getInstance().showToast("hi");
    EXPECT_EQ(toasts.size(), c.shown ? 1u : 0u) << c.android << c.debug;
  }
}

TEST_F(PhotoTest, IosGoesToTheAlbumAndTheShareSheet) {
  setAndroid(false);
  SaveMgr& files = SaveMgr::getInstance();
  const std::string path = PhotoFolder::filePath(PhotoFolder::FOOD, 1);
  // No file is written on iOS. The encoded picture goes to the album, and the path is returned
  // only as the sign of success.
  EXPECT_EQ(files.saveFileImage(picture, path), path) << "taken by the album is a success";
  ASSERT_EQ(album.size(), 1u);
  EXPECT_TRUE(rt::decodeImage(album[0]));
  EXPECT_EQ(takeAlert(), "none") << "the album's completion confirms, not the call";
  files.onAlbumSaved(true);
  EXPECT_EQ(takeAlert(), "사진 저장|사진을 저장했습니다.|확인");
  lang = "en";
  files.onAlbumSaved(true);
  EXPECT_EQ(takeAlert(), "Save photo|Photo save success.|OK");
  // The share sheet receives the encoded picture itself with a line of text, not a path as on
  // Android.
  files.shareImage(picture, PhotoFolder::filePath(PhotoFolder::FOOD, 2));
  ASSERT_EQ(deviceService.sheets.size(), 1u);
  EXPECT_EQ(deviceService.sheets[0].first, "Vopa Zelu! ");
  EXPECT_TRUE(rt::decodeImage(deviceService.sheets[0].second));
  EXPECT_TRUE(PhotoFolder::list(PhotoFolder::FOOD).empty());
  EXPECT_TRUE(toasts.empty());
}

// A photo the album did not keep must not be announced as saved.
TEST_F(PhotoTest, OnIosAFailedSaveIsReportedAsAFailure) {
  setAndroid(false);
  SaveMgr& files = SaveMgr::getInstance();
  const std::string path = PhotoFolder::filePath(PhotoFolder::KING, 1);
  struct Case {
    const char* lang;
    const char* alert;
  };
  // Three failures lead to the same alert: the album refuses at once, there is no picture, or the
  // album reports a loss later through onAlbumSaved.
  for (const Case& c : {Case{"ko", "사진 저장|사진 저장에 실패했습니다.|확인"},
                        Case{"en", "Save photo|Photo save failed.|OK"}}) {
    SCOPED_TRACE(c.lang);
    lang = c.lang;
    deviceService.albumAccepts = false;
    EXPECT_EQ(files.saveFileImage(picture, path), "");
    EXPECT_EQ(takeAlert(), c.alert);
    // Accepting again makes sure the next failure comes from the empty picture and not from the
    // album.
    deviceService.albumAccepts = true;
    EXPECT_EQ(files.saveFileImage(rt::Bitmap{}, path), "") << "no picture";
    EXPECT_EQ(takeAlert(), c.alert);
    // The call succeeds because the album took the picture, so only the later callback can report
    // that it was lost.
    EXPECT_EQ(files.saveFileImage(picture, path), path);
    files.onAlbumSaved(false);  // taken, then lost by the album
    EXPECT_EQ(takeAlert(), c.alert);
  }
  // One accepted picture for each of the two languages; the refused and the empty ones never
  // reached the album.
  EXPECT_EQ(album.size(), 2u);
}

}  // namespace
}  // namespace game::testing
