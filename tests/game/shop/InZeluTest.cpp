// The dress-up and house shop entered through the root: listings, previews, purchases through the
// message box, the level gate, trials after a video (also when the reward comes late), the "none"
// cell, leaving and saving.

#include <gtest/gtest.h>

#include "game/Assets.h"
#include "game/manager/PlayerSaveObj.h"
#include "game/manager/SaveMgr.h"
#include "game/objects/NumObj.h"
#include "game/ui/PopMsg.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Image.h"
#include "runtime/display/TouchEvent.h"
#include "tests/game/shop/ScreenFixture.h"

namespace game::testing {
namespace {

constexpr int F = InZelu::MODE_FASHION, H = InZelu::MODE_HOUSE;

// Each test starts with the shop already entered through the root, in fashion mode on the face
// tab, over the fresh player state of the fixture.
class Shop : public ScreenFixture {
 protected:
  Shop() { go("gameToZelu"); }

  /// Taps the listed cell of (cate, idx), opening its tab first.
  void tap(int cate, int idx, int tab = -1) {
    // A category normally has the tab of the same number; bracelets share tab 5 with the earrings,
    // so their callers must pass the tab. The second tap of a pair reopens the tab already
    // showing, which must leave the preview alone or the item would never be offered.
    shop().openTab(tab < 0 ? cate : tab);
    ItemObj* cell = shop().cellOf(cate, idx, shop().buyMode());
    // A fatal failure here leaves only this helper; the calling test goes on.
    ASSERT_NE(cell, nullptr) << cate << "/" << idx;
    // Calls the selection directly, without a touch; ATapThroughTheCellsTouchSelects covers the
    // way from the finger to this call.
    shop().selectItem(cate, idx, 0, 0, *cell);
  }
  // The item must be listed on the open tab, since the result of cellOf is dereferenced without a
  // check.
  ItemObj& cell(int cate, int idx) { return *shop().cellOf(cate, idx, shop().buyMode()); }
  PopMsg& box() { return PopMsg::getInstance(); }
  /// The outfit in the save file as written last.
  std::array<int, 7> savedLook() {
    // The template holds one empty object, which the load replaces with the stored one. If the
    // file or the look in it can't be read, the result is all zeros, so an expected -1 can't be
    // met by a failed read.
    SaveMgr::Values tmpl{rt::amf3::AmfValue(rt::amf3::AmfObject{})};
    if (!SaveMgr::getInstance().loadLocalFile(DataMgr::SAVE_FILE, tmpl)) return {};
    auto saved = PlayerSaveObj::fromAmf(tmpl[0]);
    return saved && saved->zelu ? saved->zelu->items : std::array<int, 7>{};
  }
};

TEST_F(Shop, EntryListsTheFaceTabAndLeavingDisposesItAll) {
  EXPECT_EQ(game->getNowScreen(), "Zelu");
  EXPECT_TRUE(shop().visible);
  EXPECT_EQ(shop().buyMode(), F);
  EXPECT_EQ(shop().nowCate(), CharAni::CATE_CHAR);
  EXPECT_EQ(shop().maxItemIdx(), 15);
  EXPECT_EQ(heroine().parent(), &shop());
  EXPECT_EQ(heroine().x, 240);
  EXPECT_EQ(heroine().y, 485);
  EXPECT_EQ(heroine().scene(), CharAni::SCENE_SHOP);
  EXPECT_TRUE(data().getZeluObj());  // the look is stored on the first opening
  // The shop builds cells for the longest listing, 34, and hides those the open tab doesn't need;
  // the face tab shows the first 15.
  ASSERT_EQ(static_cast<int>(shop().cells().size()), InZelu::MAX_ITEM_LEN);
  for (int i = 0; i < InZelu::MAX_ITEM_LEN; ++i) EXPECT_EQ(shop().cells()[i]->visible, i < 15) << i;
  EXPECT_TRUE(cell(CharAni::CATE_CHAR, 0).chkMark()->visible);  // worn
  EXPECT_TRUE(Assets::isBuilt("getZelu"));
  for (auto& tab : shop().houseTabs()) EXPECT_FALSE(tab->visible);
  EXPECT_EQ(shop().fashionTabs()[0]->upState(), Assets::getZelu()->getTexture("cateBtn00001"));
  EXPECT_EQ(shop().fashionTabs()[1]->upState(), Assets::getZelu()->getTexture("cateBtn10000"));

  go("zeluToGame");
  EXPECT_FALSE(shop().visible);
  EXPECT_TRUE(shop().cells().empty());
  EXPECT_FALSE(shop().isOpen());
  EXPECT_FALSE(Assets::isBuilt("getZelu"));
  EXPECT_EQ(shop().numChildren(), 0);
  // The heroine is one shared object that moves between screens, so she must be handed on before
  // the shop disposes its children.
  EXPECT_EQ(heroine().parent(), game->getScreen("game"));  // the heroine went on to the hub

  go("gameToZelu");  // rebuilt at each entry
  EXPECT_EQ(shop().maxItemIdx(), 15);
  EXPECT_TRUE(Assets::isBuilt("getZelu"));
}

TEST_F(Shop, TabsAndModesListTheirItems) {
  shop().openTab(5);
  EXPECT_EQ(shop().maxItemIdx(), 34);
  EXPECT_EQ(shop().cells()[0]->idx(), -1);
  // The last of 34 cells: one none cell, 16 earrings, then 17 bracelets.
  EXPECT_EQ(shop().cells()[33]->cate(), CharAni::CATE_BAND);
  EXPECT_EQ(shop().cells()[33]->x, 33 * 99);
  shop().openTab(1);
  EXPECT_EQ(shop().maxItemIdx(), 26);
  // The outfits fill cells 0 to 25, so cell 26 is the first spare. Tab 5 had used it at 26 * 99 =
  // 2574, and it must be hidden and moved back to 0.
  EXPECT_FALSE(shop().cells()[26]->visible);
  EXPECT_EQ(shop().cells()[26]->x, 0);

  press(*shop().houseModeBtn());
  EXPECT_EQ(shop().buyMode(), H);
  EXPECT_EQ(shop().nowCate(), InZelu::CATE_WALL);
  EXPECT_EQ(shop().maxItemIdx(), 16);
  const int order[] = {3, 0, 1, 2, 4, 5};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shop().cells()[i]->idx(), order[i]);
  // Cell 0 holds item 3, the default wall, which counts as owned and placed without a purchase.
  EXPECT_TRUE(shop().cells()[0]->chkMark()->visible);  // the placed wall
  EXPECT_TRUE(shop().cells()[0]->ownMark()->visible);
  for (auto& tab : shop().fashionTabs()) EXPECT_FALSE(tab->visible);
  EXPECT_EQ(shop().houseModeBtn()->upState(), Assets::getZelu()->getTexture("houseCateBtn0003"));  // English
  press(*shop().charModeBtn());
  EXPECT_EQ(shop().nowCate(), CharAni::CATE_CHAR);
  EXPECT_EQ(played("SOUND_CLICK"), 2);
}

TEST_F(Shop, ATapThroughTheCellsTouchSelects) {
  ItemObj& face = cell(CharAni::CATE_CHAR, 1);
  // Taken through the cell's own coordinates, so the touch lands on it wherever its parents place
  // it.
  const rt::Point p = face.localToGlobal({20, 20});
  finger.down(p.x, p.y);
  // The finger lifts 3 to the right and 30 below where it landed, and this still counts as a tap.
  finger.up(p.x + 3, p.y + 30);
  EXPECT_EQ(shop().selectedItem(), &face);
  EXPECT_TRUE(face.buyMark()->visible);
}

TEST_F(Shop, PreviewsMoveAndEndWithoutStoringAnything) {
  setGold(10'000);
  tap(CharAni::CATE_CLOTH, 5);
  EXPECT_EQ(shop().selectedItem(), &cell(CharAni::CATE_CLOTH, 5));
  EXPECT_EQ(heroine().shownFashion(CharAni::CATE_CLOTH), 5);
  // What she shows and what is stored are separate values; a preview changes only the first.
  EXPECT_EQ(heroine().getMyFashion(CharAni::CATE_CLOTH), 0);
  EXPECT_EQ(played("SOUND_BTN_CLICK"), 1);
  EXPECT_EQ(heroine().currentAni(), "buy_cloth");

  tap(CharAni::CATE_CLOTH, 7);  // the preview moves
  EXPECT_FALSE(cell(CharAni::CATE_CLOTH, 5).buyMark()->visible);
  EXPECT_TRUE(cell(CharAni::CATE_CLOTH, 7).buyMark()->visible);
  EXPECT_EQ(heroine().shownFashion(CharAni::CATE_CLOTH), 7);
  // Tapping a different item moves the preview; only a second tap on the same one opens the
  // message box.
  EXPECT_FALSE(box().isShown());

  shop().openTab(CharAni::CATE_CAP);  // a tab change ends it
  EXPECT_EQ(shop().selectedItem(), nullptr);
  EXPECT_EQ(heroine().shownFashion(CharAni::CATE_CLOTH), 0);

  press(*shop().houseModeBtn());
  tap(InZelu::CATE_FLOOR, 2);
  // The floor preview likewise leaves the stored floor at 3, both while it is shown and after it
  // ends.
  EXPECT_EQ(data().getHouseSetValue(InZelu::CATE_FLOOR), 3);
  shop().unselectedItem();
  EXPECT_EQ(data().getHouseSetValue(InZelu::CATE_FLOOR), 3);
  EXPECT_EQ(data().getZeluObj()->items, CharAni::DEFAULT_LOOK);
}

TEST_F(Shop, BuyingThroughTheMessageBox) {
  struct Row {
    const char* what;
    int mode, cate, idx, level, gold;
    int price;
    bool bought;
  };
  // The prices follow the catalogue: outfit 11 costs 1600 + 2 * 200. The wallpaper is bought with
  // exactly its price, leaving 0 gold, and the cap fails by a single gold.
  const Row rows[] = {
      {"outfit 11, a level-2 item", F, CharAni::CATE_CLOTH, 11, 2, 5000, 2000, true},
      {"a wallpaper", H, InZelu::CATE_WALL, 0, 0, 2000, 2000, true},
      {"not enough gold", F, CharAni::CATE_CAP, 4, 0, 1399, 1400, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    setLevel(row.level);
    setGold(row.gold);
    shop().setMode(row.mode);
    // Forgets uploads from earlier rows, so the counts below belong to this purchase alone.
    web->clearSent();
    tap(row.cate, row.idx);
    tap(row.cate, row.idx);  // the second tap on the previewed item offers it
    ASSERT_TRUE(box().isShown());
    EXPECT_EQ(box().type(), "zelu_deco");
    EXPECT_NE(box().text().find(std::to_string(row.price)), std::string::npos) << box().text();
    press(box().yesBtn());
    const bool owned =
        row.mode == H ? data().getBuyHouseItem(row.cate, row.idx) : data().getBuyCharItem(row.cate, row.idx);
    EXPECT_EQ(owned, row.bought);
    if (row.bought) {
      EXPECT_EQ(data().getGold(), row.gold - row.price);
      EXPECT_FALSE(box().isShown());
      EXPECT_EQ(shop().selectedItem(), nullptr);
      EXPECT_TRUE(cell(row.cate, row.idx).ownMark()->visible);
      EXPECT_TRUE(cell(row.cate, row.idx).chkMark()->visible);
      EXPECT_EQ(row.mode == H ? data().getHouseSetValue(row.cate) : data().getZeluObj()->items[row.cate],
                row.idx);
      EXPECT_TRUE(lookUploads().empty()) << "not while the message box covers her";
      advance(1.0 / 60);
      ASSERT_EQ(lookUploads().size(), 1u);
      const auto sdata = sdataOf(lookUploads()[0]);
      // Both parts of the upload are indexed by category, and a house purchase is looked up under
      // "house" instead of "char".
      EXPECT_EQ(sdata[row.mode == H ? "house" : "char"][row.cate], row.idx);
    } else {
      // Yes without enough gold turns the box into another message instead of closing it, and
      // nothing is charged or uploaded.
      EXPECT_EQ(box().type(), "not_enough_gold");
      EXPECT_EQ(data().getGold(), row.gold);
      EXPECT_EQ(shop().selectedItem(), &cell(row.cate, row.idx));  // the preview stays
      EXPECT_TRUE(cell(row.cate, row.idx).buyMark()->visible);
      EXPECT_TRUE(lookUploads().empty());
      press(box().noBtn());
    }
  }
  // One for each of the two purchases; the refused one doesn't play it.
  EXPECT_EQ(played("SOUND_SET"), 2);
}

TEST_F(Shop, NoLeavesTheItemPreviewedAndATapOffersItAgain) {
  tap(CharAni::CATE_GLASS, 2);
  tap(CharAni::CATE_GLASS, 2);
  press(box().noBtn());
  EXPECT_EQ(shop().selectedItem(), &cell(CharAni::CATE_GLASS, 2));
  EXPECT_EQ(heroine().shownFashion(CharAni::CATE_GLASS), 2);
  // One tap is enough, because No kept the item previewed and this counts as the second tap on it.
  tap(CharAni::CATE_GLASS, 2);
  EXPECT_TRUE(box().isShown());
}

TEST_F(Shop, AnItemAboveThePlayersLevelOpensTheLevelPopupUnlessItIsOwned) {
  setLevel(0);
  // Outfit 10 is the first that needs level 1, so a level-0 player is stopped before any preview
  // starts.
  tap(CharAni::CATE_CLOTH, 10);  // level 1
  EXPECT_EQ(played("SOUND_UNSET"), 1);
  EXPECT_EQ(log.of("popup"), std::vector<std::string>{"heart"});
  EXPECT_EQ(shop().selectedItem(), nullptr);
  EXPECT_EQ(heroine().shownFashion(CharAni::CATE_CLOTH), 0);

  // Records the ownership directly, without gold or a level check, to give the player an item
  // above their level.
  data().buyCharItem(CharAni::CATE_CLOTH, 10);
  // Moves to another tab first, so that the next tap opens the outfits afresh after the item was
  // added from outside the shop.
  shop().openTab(CharAni::CATE_CHAR);
  tap(CharAni::CATE_CLOTH, 10);  // owned: worn at once
  EXPECT_EQ(data().getZeluObj()->items[CharAni::CATE_CLOTH], 10);
  EXPECT_EQ(played("SOUND_CLICK_BUYITEM"), 1);
  // Still the one popup from the first tap: an owned item passes the level gate.
  EXPECT_EQ(log.of("popup").size(), 1u);
}

TEST_F(Shop, OwnedItemsAreWornWithTheirBuyAnimation) {
  struct Row {
    int cate, idx, tab;
    const char* animation;
    const char* sound;
  };
  const Row rows[] = {
      {CharAni::CATE_BAND, 2, 5, "buy_cloth", "SOUND_TASTE_GOOD0"},
      {CharAni::CATE_EAR, 1, 5, "buy_cap", "SOUND_TASTE_GOOD1"},
      {CharAni::CATE_HAND, 3, 4, "buy_tool", "SOUND_TASTE_GOOD0"},
  };
  // Everything is owned before the first tap, so one tap wears an item without a preview or a
  // message box.
  for (const Row& row : rows) data().buyCharItem(row.cate, row.idx);
  for (const Row& row : rows) {
    // Two rows share a sound, so each row compares with the count before its own tap instead of a
    // fixed number.
    const int before = played(row.sound);
    // Starts from an unrelated animation, so the one expected below must come from this tap.
    heroine().ani("d1");
    tap(row.cate, row.idx, row.tab);
    EXPECT_EQ(heroine().currentAni(), row.animation) << row.cate;
    EXPECT_EQ(played(row.sound), before + 1) << row.cate;
    EXPECT_EQ(data().getZeluObj()->items[row.cate], row.idx);
    EXPECT_TRUE(cell(row.cate, row.idx).chkMark()->visible);
  }
}

TEST_F(Shop, NoneOnTheAccessoriesTakesEarringsAndBraceletOffAndSaves) {
  data().buyCharItem(CharAni::CATE_EAR, 1);
  data().buyCharItem(CharAni::CATE_BAND, 2);
  tap(CharAni::CATE_EAR, 1, 5);
  tap(CharAni::CATE_BAND, 2, 5);
  // One tap on the none cell must clear two categories, since it carries only category 5 but the
  // tab also lists category 6.
  tap(5, -1, 5);
  EXPECT_EQ(data().getZeluObj()->items[CharAni::CATE_EAR], -1);
  EXPECT_EQ(data().getZeluObj()->items[CharAni::CATE_BAND], -1);
  EXPECT_FALSE(shop().cells()[0]->chkMark()->visible);  // the none cell is never checked
  EXPECT_EQ(savedLook().at(CharAni::CATE_EAR), -1);
  EXPECT_EQ(savedLook().at(CharAni::CATE_BAND), -1);
}

TEST_F(Shop, ABraceletWithoutEarringsSurvivesTheNextPreview) {
  setGold(5000);
  tap(CharAni::CATE_BAND, 0, 5);
  tap(CharAni::CATE_BAND, 0, 5);
  press(box().yesBtn());
  // Earrings and bracelets share a tab but not a slot: ending this preview must put back the
  // earrings alone, not take the bracelet off with them.
  tap(CharAni::CATE_EAR, 3, 5);  // a preview, ended by the next tap
  tap(CharAni::CATE_EAR, 4, 5);
  shop().unselectedItem();
  EXPECT_EQ(heroine().getMyFashion(CharAni::CATE_BAND), 0);
  EXPECT_EQ(heroine().shownFashion(CharAni::CATE_BAND), 0);
  EXPECT_EQ(data().getZeluObj()->items[CharAni::CATE_BAND], 0);
}

TEST_F(Shop, ATrialAfterAVideoMarksTheItemTried) {
  // Set before the taps, because the box picks its message when the item is offered: with a video
  // ready it is the one with the trial button.
  ads.videoReady = true;
  tap(CharAni::CATE_CAP, 6);
  tap(CharAni::CATE_CAP, 6);
  EXPECT_EQ(box().type(), "zelu_deco_ad");
  press(box().videoBtn());
  ASSERT_EQ(ads.videos, std::vector<std::string>{"char"});
  ASSERT_TRUE(ads.lastVideo.callback);
  // Run by hand in place of the advert finishing; the trial is granted by this callback, not by
  // the press on the button.
  ads.lastVideo.callback(ads.lastVideo.args);
  EXPECT_TRUE(data().getBuyCharTmp(CharAni::CATE_CAP, 6));
  // A trial is recorded apart from a purchase: the item is worn, but it isn't owned.
  EXPECT_FALSE(data().getBuyCharItem(CharAni::CATE_CAP, 6));
  EXPECT_EQ(data().getZeluObj()->items[CharAni::CATE_CAP], 6);
  EXPECT_TRUE(cell(CharAni::CATE_CAP, 6).exMark()->visible);
  EXPECT_FALSE(cell(CharAni::CATE_CAP, 6).price()->visible);
  EXPECT_EQ(played("SOUND_SET"), 0);
  advance(1.0 / 60);  // the look goes up once nothing covers her
  EXPECT_EQ(lookUploads().size(), 1u);
}

TEST_F(Shop, ALateTrialRewardMarksTheRightItemOrIsDropped) {
  ads.videoReady = true;
  // Previews an item, offers it and starts its video, then returns a copy of the reward data, so
  // the test can deliver the reward whenever it likes.
  auto watch = [&](int cate, int idx, int tab) {
    tap(cate, idx, tab);
    tap(cate, idx, tab);
    press(box().videoBtn());
    return ads.lastVideo;
  };
  // The tab changed while the video played: the item is tried and worn; the new tab's cells untouched.
  VideoRewardData late = watch(CharAni::CATE_GLASS, 3, CharAni::CATE_GLASS);
  // The same cells now show this tab's items, so a reward that remembered its cell would mark the
  // wrong one.
  shop().openTab(CharAni::CATE_HAND);
  late.callback(late.args);
  EXPECT_TRUE(data().getBuyCharTmp(CharAni::CATE_GLASS, 3));
  EXPECT_EQ(data().getZeluObj()->items[CharAni::CATE_GLASS], 3);
  for (int i = 0; i < shop().maxItemIdx(); ++i) EXPECT_FALSE(shop().cells()[i]->exMark()->visible) << i;
  shop().openTab(CharAni::CATE_GLASS);
  EXPECT_TRUE(cell(CharAni::CATE_GLASS, 3).exMark()->visible);

  // The shop was left (its cells disposed) and entered again: still by item, never by an old cell.
  shop().setMode(H);
  VideoRewardData later = watch(InZelu::CATE_TABLE, 5, InZelu::CATE_TABLE);
  // Leaving disposes the cells while the reward is still pending, so the callback mustn't hold on
  // to one of them.
  go("zeluToGame");
  later.callback(later.args);
  EXPECT_FALSE(data().getBuyHouseTmp(InZelu::CATE_TABLE, 5));
  EXPECT_EQ(log.of("zelu").back(), "trial reward after the shop was left: dropped");
  go("gameToZelu");
  // The dropped call used nothing up, so the same reward can be delivered again. It must carry its
  // own mode, because the shop now shows fashion and the item is a table.
  later.callback(later.args);  // open again (in fashion mode): the table is tried and placed
  EXPECT_TRUE(data().getBuyHouseTmp(InZelu::CATE_TABLE, 5));
  EXPECT_EQ(data().getHouseSetValue(InZelu::CATE_TABLE), 5);
}

TEST_F(Shop, BackRestoresTheStoredLookBeforeTheThumbnailAndLeaves) {
  tap(CharAni::CATE_CLOTH, 3);  // previewed, not bought
  press(*shop().backBtn());
  // The preview has to end before the upload is made, or the thumbnail would show outfit 3, which
  // she doesn't own.
  EXPECT_EQ(heroine().shownFashion(CharAni::CATE_CLOTH), 0);
  ASSERT_EQ(lookUploads().size(), 1u);
  EXPECT_EQ(sdataOf(lookUploads()[0])["char"][CharAni::CATE_CLOTH], 0);
  // One from the tap on the outfit and one from the back button.
  EXPECT_EQ(played("SOUND_BTN_CLICK"), 2);
  advance(0.5);  // the change runs behind the transition
  EXPECT_EQ(log.of("screen").back(), "zeluToGame");
  EXPECT_EQ(game->getNowScreen(), "Game");
}

TEST_F(Shop, ThePhotoSavesTheWholeScreen) {
  press(*shop().cameraBtn());
  // The shutter sounds even though the capture that follows has nothing to save.
  EXPECT_EQ(played("SOUND_CAMERA"), 1);
  // No display in logic tests: the capture is empty and the save reports its failure.
  EXPECT_EQ(shop().lastPhoto(), "");
}

}  // namespace
}  // namespace game::testing
