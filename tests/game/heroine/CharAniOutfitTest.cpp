// The heroine's outfit: every item of every category reaches the bones that show it, -1 hides, the
// earrings take the bracelet with them, and the own record survives looks shown without storing.

#include <gtest/gtest.h>

#include <vector>

#include "game/custom/InGameConst.h"
#include "game/manager/DataMgr.h"
#include "tests/game/heroine/HeroineFixture.h"

namespace game::testing {
namespace {

using Outfit = HeroineFixture;
using Look = CharAni::Look;

// Per category: a bone path that shows its item, the label prefix, and the customers' indices.
struct CategoryRow {
  int category;
  std::vector<std::vector<const char*>> paths;
  char prefix;
};

const std::vector<CategoryRow>& categories() {
  static const std::vector<CategoryRow> rows{
      {CharAni::CATE_CHAR,
       {{"Head"},
        {"Hair_3"},
        {"Eyes", "eyeR"},
        {"Body_1", "Body_1"},
        {"R_arm_2", "Arm_2"},
        {"L_leg_3", "Leg_3"}},
       'i'},
      {CharAni::CATE_CLOTH,
       {{"Body_1"}, {"Body_2"}, {"L_arm_1"}, {"R_leg_2", "Pants_3"}, {"L_leg_3", "Shoes_1"}},
       't'},
      {CharAni::CATE_CAP, {{"Headband"}}, 'i'},
      {CharAni::CATE_GLASS, {{"Glasses"}}, 'i'},
      {CharAni::CATE_HAND, {{"Stick"}}, 'i'},
      {CharAni::CATE_EAR, {{"L_earring"}, {"R_earring"}}, 'i'},
      {CharAni::CATE_BAND, {{"Bracelet"}}, 'i'},
  };
  return rows;
}

TEST_F(Outfit, EveryShopAndCustomerItemShowsItsLabelAndIsStored) {
  for (const CategoryRow& row : categories()) {
    std::vector<int> indices;
    for (int i = 0; i < InGameConst::CATE_MAX_FASHION_ARR[row.category]; ++i) indices.push_back(i);
    for (const Look& customer : CharAni::CUSTOMER_LOOKS)
      if (customer[row.category] >= 0) indices.push_back(customer[row.category]);
    for (int index : indices) {
      heroine->changeOneFashion(row.category, index);
      EXPECT_EQ(heroine->getMyFashion(row.category), index);
      const std::string label = row.prefix + std::to_string(index + 1);
      for (const auto& path : row.paths)
        EXPECT_EQ(shown(path), label)
            << "category " << row.category << " index " << index << " at " << path.front();
    }
  }
  // The hands take the figure's index with their letter.
  heroine->changeOneFashion(CharAni::CATE_CHAR, 6);
  EXPECT_EQ(shown({"L_hand_1"}), "ia7");
  EXPECT_EQ(shown({"R_hand_1"}), "ia7");
}

TEST_F(Outfit, NothingWornHidesOrEmptiesTheBone) {
  struct Row {
    int category;
    const char* bone;
  };
  for (Row row : {Row{CharAni::CATE_CAP, "Headband"}, Row{CharAni::CATE_GLASS, "Glasses"},
                  Row{CharAni::CATE_EAR, "L_earring"}, Row{CharAni::CATE_EAR, "R_earring"},
                  Row{CharAni::CATE_BAND, "Bracelet"}}) {
    heroine->changeOneFashion(row.category, 2);
    EXPECT_EQ(alphaOf(row.bone), 1) << row.bone;
    heroine->changeOneFashion(row.category, -1);
    EXPECT_EQ(alphaOf(row.bone), 0) << row.bone;
    EXPECT_EQ(heroine->getMyFashion(row.category), -1);
  }
  heroine->changeOneFashion(CharAni::CATE_HAND, 4);
  heroine->changeOneFashion(CharAni::CATE_HAND, -1);
  EXPECT_EQ(shown({"Stick"}), "none");
  EXPECT_EQ(alphaOf("Stick"), 1);  // the tool's transparency is the poses' business
}

TEST_F(Outfit, TwoFiguresHideOneHairPieceEach) {
  struct Row {
    int figure;
    float hair3, hair4;
  };
  for (Row row : {Row{13, 0, 1}, Row{8, 1, 0}, Row{0, 1, 1}, Row{20, 1, 1}}) {
    heroine->changeOneFashion(CharAni::CATE_CHAR, row.figure);
    EXPECT_EQ(alphaOf("Hair_3"), row.hair3) << row.figure;
    EXPECT_EQ(alphaOf("Hair_4"), row.hair4) << row.figure;
  }
}

TEST_F(Outfit, ABraceletWithoutEarringsStaysUntilTheEarringsAreTakenOff) {
  const Look look{0, 0, -1, -1, -1, -1, 3};
  heroine->changeAllFriendFashion(look);
  EXPECT_EQ(alphaOf("Bracelet"), 1);
  EXPECT_EQ(shown({"Bracelet"}), "i4");
  EXPECT_EQ(heroine->returnWebObj(), CharAni::DEFAULT_LOOK);  // nothing stored

  // Her own record with a bracelet and no earrings (bought that way) keeps it when re-applied, as
  // the saved and uploaded look does.
  heroine->parseJSON(look);
  EXPECT_EQ(alphaOf("Bracelet"), 1);
  EXPECT_EQ(heroine->getMyFashion(CharAni::CATE_BAND), 3);
  heroine->changeOneFashion(CharAni::CATE_CAP, 4, true, false);  // a preview, then its end
  heroine->changeAllFashion();
  EXPECT_EQ(alphaOf("Bracelet"), 1);
  EXPECT_EQ(heroine->returnSaveObj().items, look);

  // Taking the earrings off (stored) takes the bracelet off as well; without cascade it stays.
  heroine->changeOneFashion(CharAni::CATE_EAR, 2);
  heroine->changeOneFashion(CharAni::CATE_BAND, 5);
  heroine->changeOneFashion(CharAni::CATE_EAR, -1, false);
  EXPECT_EQ(heroine->getMyFashion(CharAni::CATE_BAND), 5);
  heroine->changeOneFashion(CharAni::CATE_EAR, -1);
  EXPECT_EQ(heroine->getMyFashion(CharAni::CATE_BAND), -1);
  EXPECT_EQ(alphaOf("Bracelet"), 0);
}

TEST_F(Outfit, CustomersAreShownAndTheOwnLookComesBack) {
  const Look own{3, 4, 5, 6, 7, 8, 9};
  heroine->parseJSON(own);
  heroine->changeCusFashion(6);
  heroine->changeCusFashion(-1);
  EXPECT_EQ(shown({"Head"}), "i4");
  heroine->changeCusFashion(2);
  EXPECT_EQ(shown({"Head"}), "i18");
  EXPECT_EQ(shown({"Body_2"}), "t29");
  EXPECT_EQ(alphaOf("Bracelet"), 1);
  EXPECT_EQ(shown({"Bracelet"}), "i22");
  EXPECT_EQ(shown({"Stick"}), "none");
  EXPECT_EQ(heroine->returnWebObj(), own);
  heroine->changeAllFashion();
  EXPECT_EQ(shown({"Head"}), "i4");
  EXPECT_EQ(shown({"Glasses"}), "i7");
  heroine->changeOneFashion(7, 1);  // no such category
  heroine->changeOneFashion(-1, 1);
  EXPECT_EQ(heroine->returnWebObj(), own);

  // What the web form hands out is the caller's: changing it leaves her record as it was.
  auto&& handedOut = heroine->returnWebObj();
  handedOut[CharAni::CATE_CAP] = 9;
  EXPECT_EQ(heroine->returnWebObj(), own);
}

TEST_F(Outfit, SavedLookRoundTripsAndInitAppliesIt) {
  // A new game: the default look, and the player state stays without one.
  heroine->changeOneFashion(CharAni::CATE_CAP, 4);
  heroine->init(CharAni::SCENE_DEFAULT);
  EXPECT_EQ(heroine->returnSaveObj().items, CharAni::DEFAULT_LOOK);
  EXPECT_FALSE(DataMgr::getInstance().getZeluObj());

  FashionSet saved;
  saved.items = {14, 25, 26, 13, 18, 15, 16};
  DataMgr::getInstance().setZeluObj(saved);
  heroine->init(CharAni::SCENE_SHOP);
  EXPECT_EQ(heroine->returnSaveObj(), saved);
  EXPECT_EQ(shown({"Headband"}), "i27");
  EXPECT_EQ(FashionSet::fromAmf(heroine->returnSaveObj().toAmf()), saved);
  for (int c = 0; c < FashionSet::CATE_NUM; ++c) EXPECT_EQ(heroine->getCateFashion(c), saved[c]);

  heroine->parseObj(std::nullopt);
  EXPECT_EQ(heroine->returnSaveObj().items, CharAni::DEFAULT_LOOK);
}

}  // namespace
}  // namespace game::testing
