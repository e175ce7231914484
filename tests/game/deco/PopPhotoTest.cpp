// The photo popup on the decoration screen: its opening on the virtual clock, the screen blocked
// behind it, saving and sharing with their hearts, the contest upload with its fields, its daily
// allowance, the press that slides off, the server's answers, and the closing.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/Main.h"
#include "game/manager/BoardMgr.h"
#include "game/manager/PhotoFolder.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/cookCommon/CustomNumObj.h"
#include "runtime/display/Button.h"
#include "runtime/display/Quad.h"
#include "tests/game/deco/DecoFixture.h"

namespace game::testing {
namespace {

using Answer = rt::ScriptedHttpBackend::Answer;

// Drives the photo popup by touch on the virtual clock and checks what comes out of it: files in
// the photo folder, hearts on the recording meter, sounds, toasts and requests to the scripted
// web. The usual path is to enter the screen, take a photo, wait until the buttons are live, tap,
// and let frames run so that replies and movements can finish. An upload answer has to be scripted
// before the tap that sends the request. The save, share and upload rewards belong to one entry of
// the screen, so earning them again takes leaving and entering.
class PopPhotoTest : public DecoFixture {
 protected:
  PopPhotoTest() {
    data().setNick("Zelu fan");
    // The manager is a singleton and would carry its count from one test to the next. Zero used of
    // a maximum of 10 leaves 10.
    BoardMgr::getInstance().setMyUploadNum(0);
  }
  static std::string uploadUrl() { return "http://contest.test" + std::string(ConnectMgr::UPLOAD_URL); }
  // Only errcode varies between the replies: the tests use TRUE for an accepted entry and LIMIT
  // for a refused one.
  void answerUpload(const std::string& errcode) {
    web->answerPrefix(uploadUrl(),
                      Answer::reply(nlohmann::json{{"info", {{"errcode", errcode}, {"flag", "upload"}}},
                                                   {"result", nlohmann::json::object()}}
                                        .dump()));
  }
  std::vector<std::string> foodFiles() {
    std::vector<std::string> names;
    for (const std::string& path : PhotoFolder::list(PhotoFolder::FOOD)) names.push_back(path);
    return names;
  }
  void tapUpload() { tapOn(*photo().uploadBtn()->onPicture()); }
};

TEST_F(PopPhotoTest, TheOpeningBlinksDropsTheFrameAndWakesTheButtonsAtOneAndAHalfSeconds) {
  enter();
  takePhoto();
  EXPECT_FLOAT_EQ(photo().blink()->alpha, 1);
  EXPECT_EQ(photo().blink()->color(), 0xFFFFFFu);
  ASSERT_TRUE(photo().photo());
  EXPECT_EQ(photo().photo()->width(), 400);
  EXPECT_FLOAT_EQ(photo().frame()->alpha, 0);
  // The capture comes at 0.1 s and takePhoto has run to 0.12 s, so this stands near 0.68 s after
  // the photo, late in the fade.
  advance(0.66);
  EXPECT_NEAR(photo().blink()->alpha, 0.12, 0.05) << "fading to 0.1 from 0.3 s";
  EXPECT_EQ(photo().blink()->color(), 0xFFFFFFu);
  advance(0.2);
  EXPECT_EQ(photo().blink()->color(), 0x000000u) << "black from 0.8 s, keeping its opacity";
  EXPECT_EQ(played("SOUND_PHOTO_OPEN"), 1);
  // Until 1.5 s the buttons do nothing, and nothing behind the popup answers.
  tapOn(*photo().saveBtn());
  tapOn(*photo().closeBtn());
  tapOn(*deco().backBtn());
  // One check for each early tap: a save would leave a file and hearts, a close would hide the
  // popup, and the back button would ask for a screen change.
  EXPECT_TRUE(foodFiles().empty());
  EXPECT_TRUE(meter.hearts.empty());
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(photo().visible);
  EXPECT_FALSE(photo().buttonsLive());
  advance(0.55);  // past 1.5 s after the photo
  EXPECT_TRUE(photo().buttonsLive());
  EXPECT_FLOAT_EQ(photo().frame()->scaleX, 1);
  EXPECT_FLOAT_EQ(photo().frame()->y, 320);
  EXPECT_FLOAT_EQ(photo().frame()->alpha, 1);
  // The same layer that flashed white now stays as the dim behind the frame.
  EXPECT_NEAR(photo().blink()->alpha, 0.6, 0.01);
  advance(0.35);
  EXPECT_FLOAT_EQ(photo().saveBtn()->alpha, 1);
  // The blink layer takes every touch, even the palette's.
  const int gold = data().getGold();
  // Had this tap reached the palette, it would show as a message box or as gold spent.
  tapOn(*palette().matIcons()[0]);
  EXPECT_FALSE(box().isShown());
  EXPECT_EQ(data().getGold(), gold);
}

TEST_F(PopPhotoTest, SavingTwiceWritesTwoFilesAndPaysOnceAndSharingPaysItsOwnFive) {
  enter();
  photoReady();
  tapOn(*photo().saveBtn());
  advance(0.05);
  tapOn(*photo().saveBtn());
  EXPECT_EQ(foodFiles().size(), 2u) << "every tap saves one more file under a new name";
  EXPECT_EQ(meter.hearts, std::vector<int>{5});
  EXPECT_EQ(services.toasts.size(), 2u);
  tapOn(*photo().shareBtn());
  tapOn(*photo().shareBtn());
  // Saving has already paid its 5, so the second 5 is the share's own reward, and the repeated
  // share adds none.
  EXPECT_EQ(meter.hearts, (std::vector<int>{5, 5}));
  EXPECT_EQ(heartsGiven(), 10);
  // Two saves and two shares write one file each, 2 + 2 = 4.
  EXPECT_EQ(foodFiles().size(), 4u) << "sharing saves the photo first";
  ASSERT_EQ(services.shared.size(), 2u);
  EXPECT_EQ(played("SOUND_SAVE"), 4);
  for (const std::string& path : foodFiles()) {
    EXPECT_TRUE(path.starts_with("/sdcard/VOPA_ZELU/FOOD_")) << path;
    EXPECT_TRUE(path.ends_with(".jpg")) << path;
  }

  // Another photo of the same decoration takes and saves pictures, but pays nothing more.
  tapOn(*photo().closeBtn());
  // The popup hides half a second after the close tap. Until then its layer would swallow the
  // touch on the photo button, and photoReady would fail.
  advance(0.6);
  photoReady();
  tapOn(*photo().saveBtn());
  tapOn(*photo().shareBtn());
  EXPECT_EQ(foodFiles().size(), 6u);
  EXPECT_EQ(heartsGiven(), 10);

  // A new decoration (the screen entered again) has both rewards again.
  leave();
  enter();
  photoReady();
  tapOn(*photo().saveBtn());
  tapOn(*photo().shareBtn());
  // Two entries at 5 + 5 each make 20, and the experience has grown by the same amount as the
  // hearts.
  EXPECT_EQ(heartsGiven(), 20);
  EXPECT_EQ(data().getExp(), 20);
}

TEST_F(PopPhotoTest, TheUploadSendsThePhotoWithItsFieldsAndPaysOnTheServersYesOncePerDecoration) {
  // The answer must be in place before the tap, as the request goes out at once.
  answerUpload("TRUE");
  enter();
  photoReady();
  EXPECT_EQ(photo().uploadBtn()->leftNum()->num(), 10);
  EXPECT_EQ(photo().uploadBtn()->maxNum()->num(), 10);
  tapUpload();
  // The button is used up at the tap, before any reply, so a second tap cannot send the same photo
  // again while the first is under way.
  EXPECT_FALSE(photo().uploadBtn()->ready());
  EXPECT_FALSE(photo().uploadBtn()->leftNum()->visible);
  const auto sent = web->sentTo(uploadUrl());
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> names, texts;
  // The picture is the one file part. The others are text and are gathered in sending order, so
  // five names go with four texts.
  for (const auto& part : sent[0].parts) {
    names.push_back(part.name);
    if (part.name == "img") {
      EXPECT_TRUE(part.isFile);
      ASSERT_GE(part.bytes.size(), 3u);
      EXPECT_EQ(part.bytes[0], 0xFF);  // a JPEG
      EXPECT_EQ(part.bytes[1], 0xD8);
    } else {
      texts.push_back(part.text);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"id", "gcode", "fcode", "nick", "img"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"my-device", "M0184", "C0021", "Zelu fan"}));

  // The reply is handled in the frames run here. The allowance drops from 10 to 9 and the hearts
  // are paid only now, not at the tap.
  advance(0.1);
  EXPECT_EQ(BoardMgr::getInstance().leftUploadNum(), 9);
  EXPECT_EQ(meter.hearts, std::vector<int>{10});
  EXPECT_EQ(data().getExp(), 10);
  ASSERT_EQ(box().type(), "contest_upload_succ");
  tapUpload();  // the popup behind the message: used up, nothing more is sent
  EXPECT_EQ(web->sentTo(uploadUrl()).size(), 1u);

  // A second photo of the same decoration may be entered too, but its yes pays nothing more.
  press(box().noBtn());
  // The message lies over the popup and has to go before the close button can be tapped.
  tapOn(*photo().closeBtn());
  advance(0.6);
  photoReady();
  tapUpload();
  advance(0.1);
  // Two requests in total but still a single reward of 10: the second yes brings the message again
  // without the hearts.
  EXPECT_EQ(web->sentTo(uploadUrl()).size(), 2u);
  EXPECT_EQ(meter.hearts, std::vector<int>{10});
  press(box().yesBtn());
  EXPECT_EQ(changes, std::vector<std::string>{"decoToBoard"}) << "the board, newest entries first";
}

TEST_F(PopPhotoTest, ARefusedOrFailedUploadIsToldAndPaysNothing) {
  // With transport set, no reply comes at all; otherwise the server replies but refuses. Each
  // leads to its own message.
  struct Case {
    const char* what;
    bool transport;
    const char* message;
  } cases[] = {{"the daily limit on the server", false, "contest_upload_fail"},
               {"no connection", true, "network_err_continue"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.transport)
      web->answerPrefix(uploadUrl(), Answer::failure());
    else
      answerUpload("LIMIT");
    meter.hearts.clear();
    // Entering anew makes the reward available in each round, so the missing hearts come from the
    // failure and not from a reward already taken.
    enter();
    photoReady();
    tapUpload();
    advance(0.1);
    EXPECT_EQ(box().type(), c.message);
    // An upload counts against the allowance only once the server has accepted it.
    EXPECT_EQ(BoardMgr::getInstance().leftUploadNum(), 10);
    EXPECT_TRUE(meter.hearts.empty());
    EXPECT_EQ(data().getExp(), 0);
    EXPECT_FALSE(photo().uploadBtn()->ready()) << "the same photo cannot be sent again from here";
    press(box().okBtn());
    leave();
  }
}

TEST_F(PopPhotoTest, WithNoUploadLeftOnlyTheMaximumMessageShows) {
  // All 10 are used, so the tap is answered on the spot without asking the server, and the button
  // is used up all the same.
  BoardMgr::getInstance().setMyUploadNum(10);
  enter();
  photoReady();
  EXPECT_EQ(photo().uploadBtn()->leftNum()->num(), 0);
  EXPECT_EQ(photo().uploadBtn()->maxNum()->num(), 10);
  tapUpload();
  EXPECT_EQ(box().type(), "contest_upload_max");
  EXPECT_TRUE(web->sentTo(uploadUrl()).empty());
  EXPECT_TRUE(meter.hearts.empty());
  EXPECT_FALSE(photo().uploadBtn()->ready());
}

TEST_F(PopPhotoTest, SlidingOffTheUploadButtonCancelsThePress) {
  answerUpload("TRUE");
  enter();
  photoReady();
  // The bounds are taken before the press, because the button shrinks to 0.95 while held.
  const rt::Rect r = photo().uploadBtn()->getBounds(nullptr);
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  down(cx, cy);
  EXPECT_FLOAT_EQ(photo().uploadBtn()->scaleX, 0.95f);
  moveTo(cx, cy - 150);
  EXPECT_FLOAT_EQ(photo().uploadBtn()->scaleX, 1);
  moveTo(cx, cy);  // back over it: the press is gone all the same
  up(cx, cy);
  EXPECT_TRUE(web->sentTo(uploadUrl()).empty());
  EXPECT_TRUE(photo().uploadBtn()->ready());
  // The cancelled press has not used up the button: this full tap sends the one request.
  tapUpload();
  EXPECT_EQ(web->sentTo(uploadUrl()).size(), 1u);
}

TEST_F(PopPhotoTest, CloseLetsTheFrameFallAndHidesThePopupHalfASecondLater) {
  enter();
  photoReady();
  // Drops whatever was recorded before, so that the list holds only what the close tap asks for.
  ads.fullBanners.clear();
  tapOn(*photo().closeBtn());
  EXPECT_EQ(ads.fullBanners, std::vector<double>{-1}) << "the interstitial's chance, with its defaults";
  EXPECT_EQ(played("SOUND_PHOTO_CLOSE"), 1);
  tapOn(*photo().saveBtn());
  EXPECT_TRUE(foodFiles().empty()) << "the buttons stop at the tap";
  // The two taps above took frames of their own, which make up the rest of the 0.45 s.
  advance(0.38);  // 0.45 s after the tap
  EXPECT_TRUE(photo().visible);
  // The fall from 320 to 700 is already complete while the popup is still visible; hiding it is a
  // separate, later step.
  EXPECT_FLOAT_EQ(photo().frame()->y, 700);
  EXPECT_FLOAT_EQ(photo().frame()->rotation, 0.5f);
  advance(0.1);
  EXPECT_FALSE(photo().visible);
  // Back to transparent, the state in which the next photo opens the popup.
  EXPECT_FLOAT_EQ(photo().blink()->alpha, 0);
  // The screen answers again.
  tapOn(*deco().backBtn());
  EXPECT_EQ(changes, std::vector<std::string>{"decoToGame"});
}

}  // namespace
}  // namespace game::testing
