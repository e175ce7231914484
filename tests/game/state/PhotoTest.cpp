// Photos on the device: the folder, the toasts, the gallery scan, sharing, and the iOS album.

#include "game/manager/PhotoFolder.h"
#include "runtime/image/ImageCodec.h"
#include "tests/game/state/StateFixture.h"

namespace game::testing {
namespace {

class PhotoTest : public StateFixture {
 protected:
  PhotoTest() {
    StateHooks& h = StateHooks::current();
    h.android = [this] { return android; };
    h.mediaScan = [this](const std::string& path) { scanned.push_back(path); };
    h.shareImage = [this](const std::string& path, const std::string& title) {
      shared.push_back(path + "|" + title);
    };
    h.saveToAlbum = [this](const std::vector<std::uint8_t>& jpeg) { album.push_back(jpeg); };
    h.nativeAlert = [this](const std::string& t, const std::string& x, const std::string& b) {
      alerts.push_back(t + "|" + x + "|" + b);
    };
  }
  rt::Bitmap picture{48, 80};
  bool android = true;
  std::vector<std::string> scanned, shared, alerts;
  std::vector<std::vector<std::uint8_t>> album;
};

TEST_F(PhotoTest, FirstPhotoMakesTheFolderAndIsListed) {
  lang = "en";
  debug = true;  // the save toasts show in every build
  SaveMgr& files = SaveMgr::getInstance();
  EXPECT_TRUE(PhotoFolder::list(PhotoFolder::FOOD).empty());
  const std::string path = PhotoFolder::newFilePath(PhotoFolder::FOOD);
  EXPECT_EQ(path, "/sdcard/VOPA_ZELU/FOOD_1700000000000.jpg");
  EXPECT_EQ(files.saveFileImage(picture, path), path);
  EXPECT_EQ(toasts, std::vector<std::string>{"File saved! " + path});
  EXPECT_EQ(scanned, std::vector<std::string>{path});
  auto decoded = rt::loadImageFile((folder / "sdcard/VOPA_ZELU/FOOD_1700000000000.jpg").string());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 48);
  EXPECT_EQ(decoded->height, 80);
  files.saveFileImage(picture, PhotoFolder::filePath(PhotoFolder::KING, 5));
  EXPECT_EQ(PhotoFolder::list(PhotoFolder::FOOD), std::vector<std::string>{path});

  lang = "ko";
  toasts.clear();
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
  EXPECT_EQ(files.saveFileImage(rt::Bitmap{}, PhotoFolder::filePath(PhotoFolder::ZELU, 1)),
            "");  // no picture
  EXPECT_EQ(toasts.size(), 1u);
  EXPECT_TRUE(shared.empty());
  EXPECT_TRUE(scanned.empty());
}

TEST_F(PhotoTest, GameToastsOnlyOnAndroidOutsideDebug) {
  struct Case {
    bool android, debug, shown;
  };
  for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    android = c.android;
    debug = c.debug;
    toasts.clear();
    SaveMgr::getInstance().showToast("hi");
    EXPECT_EQ(toasts.size(), c.shown ? 1u : 0u) << c.android << c.debug;
  }
}

TEST_F(PhotoTest, IosGoesToTheAlbumAndTheShareSheet) {
  android = false;
  std::vector<std::string> sheets;
  StateHooks::current().shareSheet = [&](const std::string& m, const std::vector<std::uint8_t>& jpeg) {
    sheets.push_back(m);
    EXPECT_TRUE(rt::decodeImage(jpeg));
  };
  SaveMgr& files = SaveMgr::getInstance();
  EXPECT_EQ(files.saveFileImage(picture, PhotoFolder::filePath(PhotoFolder::FOOD, 1)), "");
  ASSERT_EQ(album.size(), 1u);
  EXPECT_TRUE(rt::decodeImage(album[0]));
  files.onAlbumSaved();
  lang = "en";
  files.onAlbumSaved();
  EXPECT_EQ(alerts, (std::vector<std::string>{"사진 저장|사진을 저장했습니다.|확인",
                                              "Save photo|Photo save success.|OK"}));
  files.shareImage(picture, PhotoFolder::filePath(PhotoFolder::FOOD, 2));
  EXPECT_EQ(sheets, std::vector<std::string>{"Vopa Zelu! "});
  EXPECT_TRUE(PhotoFolder::list(PhotoFolder::FOOD).empty());
  EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace game::testing
