/*
 * Drives the nickname plate with taps and typed keys on a test device and checks what is shown,
 * what the data manager holds and whether the save file is written. The fixture stores the nick
 * "Mina" and puts the plate on the stage; a test then calls init to choose own or friend mode, and
 * destroy before choosing again. An edit runs from a tap, through typing in an input field laid
 * over the label, to Enter, which stores and saves. Taps come back only a moment after an edit
 * ends, so tests step time with advance between edits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/NickObj.h"
#include "game/util/Instances.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class NickObjTest : public GameHarness {
 protected:
  // The plate is a member, so it is built before this body runs; only its later init reads the
  // nick stored here. The language and device id are set before the managers start.
  NickObjTest() {
    hooks();
    SoundMgr::getInstance().init();
    DataMgr::getInstance().init();
    DataMgr::getInstance().setNick("Mina");
    plate->x = 100, plate->y = 40;
    app->stage().addChild(plate);
  }
  ~NickObjTest() override { plate->removeFromParent(true); }  // its input needs the device's keyboard
  // Kept apart from the constructor because the restart check calls it again after resetting the
  // instances, before DataMgr is started anew.
  void hooks() {
    lang = "en";
    Main::DEVICE_ID = "dev-1";
  }

  void tap(const rt::DisplayObject& target) { finger.tapOn(target); }
  bool editing() const { return plate->nickInputTxt()->visible && plate->nickInputTxt()->hasFocus(); }
  int nickSounds() const { return static_cast<int>(sounds->playsOf("SOUND_NICK").size()); }
  std::filesystem::path saveFile() const { return folder / "storage" / DataMgr::SAVE_FILE; }
  // One backspace per character, with the count taken once before the loop. Counting bytes would
  // be wrong for Korean: twelve syllables are 36 bytes in UTF-8 but need twelve presses.
  void clearField() {
    for (size_t n = rt::TextInput::characterCount(plate->nickInputTxt()->text()); n > 0; --n)
      device->keyboard().backspace();
  }

  // A reference to the game's own static, so assigning to it changes the language the game reads.
  std::string& lang = Main::LANG;
  Finger finger{*app};
  std::shared_ptr<NickObj> plate = std::make_shared<NickObj>();
};

TEST_F(NickObjTest, OwnModeShowsTheSavedNickAndFriendModeOnlyShows) {
  auto atlas = Assets::getAtlas();
  EXPECT_EQ(plate->nickBg()->texture(), atlas->getTexture("nickBg0000"));
  EXPECT_EQ(plate->nickBtn()->texture(), atlas->getTexture("nickBtn0000"));
  EXPECT_FALSE(plate->nickInputTxt()->visible);
  EXPECT_EQ(plate->nickInputTxt()->maxChars(), 12);

  plate->init();
  EXPECT_EQ(plate->nickTxt()->text(), "Mina");
  EXPECT_EQ(plate->nickInputTxt()->text(), "Mina");
  EXPECT_TRUE(plate->nickBg()->visible);
  EXPECT_FALSE(plate->friNickBg()->visible);
  EXPECT_TRUE(plate->nickBtn()->visible);
  EXPECT_FALSE(plate->winMarkS()->visible);
  EXPECT_FLOAT_EQ(plate->nickInputTxt()->x, 122);  // over the label
  EXPECT_FLOAT_EQ(plate->nickInputTxt()->y, 55);

  plate->destroy();
  plate->init("Friend");
  EXPECT_EQ(plate->nickTxt()->text(), "Friend");
  EXPECT_TRUE(plate->friNickBg()->visible);
  EXPECT_FALSE(plate->nickBg()->visible);
  EXPECT_FALSE(plate->nickBtn()->visible);
  tap(*plate->nickTxt());
  EXPECT_FALSE(editing());
  EXPECT_EQ(nickSounds(), 0);
}

TEST_F(NickObjTest, CrownOnlyForThisDeviceInOwnMode) {
  struct Case {
    const char* winner;
    std::optional<std::string> friendNick;
    bool crown;
  };
  // The last case has the winning id and still expects no crown, so a matching device alone is not
  // enough on a friend's plate.
  for (Case c : {Case{"dev-1", std::nullopt, true}, Case{"dev-2", std::nullopt, false},
                 Case{"dev-1", "Friend", false}}) {
    DataMgr::getInstance().setDayKing({{"idx", 3}, {"id", c.winner}, {"nick", "K"}});
    plate->init(c.friendNick);
    EXPECT_EQ(plate->winMarkS()->visible, c.crown) << c.winner;
    plate->destroy();
  }
}

TEST_F(NickObjTest, TypedNickIsStoredAndSavedByTheLanguageRules) {
  struct Case {
    const char* lang;
    const char* typed;  // after clearing the field
    const char* stored;
  };
  // The rows run on one plate in this order: each starts from the nick the row before stored, and
  // the last one is what the restart check below expects to load.
  const Case cases[] = {
      {"en", "Bora", "Bora"},
      {"ko", "", "보파젤루"},
      {"en", "", "ZELU"},
      {"ja", "", "ZELU"},
      {"en", "   ", "   "},                      // spaces are a nickname
      {"en", "abcdefghijklmn", "abcdefghijkl"},  // the thirteenth character cannot be typed
      {"ko", "가나다라마바사아자차카타파", "가나다라마바사아자차카타"},  // characters, not bytes
  };
  plate->init();
  for (const Case& c : cases) {
    lang = c.lang;
    tap(*plate->nickTxt());
    ASSERT_TRUE(editing()) << c.typed;
    EXPECT_FALSE(plate->nickTxt()->visible);
    clearField();
    device->keyboard().typeText(c.typed);
    // Removed just before Enter, so a file found afterwards can only come from this edit.
    std::filesystem::remove(saveFile());
    device->keyboard().pressEnter();
    EXPECT_EQ(DataMgr::getInstance().getNick(), c.stored) << c.lang << " '" << c.typed << "'";
    EXPECT_EQ(plate->nickTxt()->text(), c.stored);
    EXPECT_TRUE(plate->nickTxt()->visible);
    EXPECT_FALSE(plate->nickInputTxt()->visible);
    EXPECT_TRUE(std::filesystem::exists(saveFile())) << "saved at once";
    // Longer than the 0.1 s in which taps are ignored after an edit; without it the next row's tap
    // would not open the field.
    advance(0.2);
  }
  Instances::resetAll();  // the saved nickname survives a restart
  hooks();
  DataMgr::getInstance().init();
  EXPECT_EQ(DataMgr::getInstance().getNick(), "가나다라마바사아자차카타");
  plate->destroy();
}

TEST_F(NickObjTest, UnchangedNickSavesAgainAndTapsWaitAfterEditing) {
  plate->init();
  tap(*plate->nickBtn());
  ASSERT_TRUE(editing());
  EXPECT_EQ(nickSounds(), 1);
  EXPECT_FALSE(plate->listening());
  std::filesystem::remove(saveFile());
  device->keyboard().pressEnter();
  EXPECT_EQ(nickSounds(), 2);
  EXPECT_TRUE(std::filesystem::exists(saveFile()));
  EXPECT_EQ(DataMgr::getInstance().getNick(), "Mina");

  advance(0.05);
  tap(*plate->nickTxt());  // within 0.1 s of the end: ignored
  EXPECT_FALSE(editing());
  // The two steps add up to 0.1 s, the moment taps count again; the ignored tap in between did not
  // prolong the wait.
  advance(0.05);
  EXPECT_TRUE(plate->listening());
  tap(*plate->nickTxt());
  EXPECT_TRUE(editing());
  device->keyboard().pressEnter();
}

TEST_F(NickObjTest, DestroyRightAfterEditingStaysDeafAndDisposeTakesTheInputAway) {
  plate->init();
  tap(*plate->nickTxt());
  device->keyboard().pressEnter();
  plate->destroy();  // before the taps came back
  // Runs well past the 0.1 s wait, so a pending return of the taps would have shown itself by now.
  advance(0.5);
  EXPECT_FALSE(plate->listening());
  tap(*plate->nickTxt());
  EXPECT_FALSE(editing());

  const auto& layer = *device->overlay().content();
  // The input sits on the device's overlay, not under the plate on the stage, so its removal has
  // to be counted there.
  const int before = layer.numChildren();
  plate->removeFromParent(true);
  EXPECT_EQ(layer.numChildren(), before - 1);
  EXPECT_EQ(plate->nickInputTxt(), nullptr);
}

}  // namespace
}  // namespace game::testing
