#pragma once
// The dress-up and house shop as a player uses it, for headless sessions: the script fragments in
// tests/e2e/scripts/shop/ ("dress.txt" buys and wears the first earrings, "furnish.txt" buys and lays
// out carpet 0), each from the hub with nothing open back to the hub, and the check that a later run
// still finds what they bought. A fragment line "#shot NAME" becomes a screenshot NAME.png in the
// folder given, or stays a comment without one.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/manager/DataMgr.h"
#include "game/objects/FashionSet.h"
#include "game/objects/HouseSet.h"
#include "game/screens/InZelu.h"
#include "game/screens/InZeluItems.h"
#include "tests/e2e/Session.h"

namespace e2e {

/// One item a fragment buys: the shop's mode (InZelu::MODE_FASHION or MODE_HOUSE), category and item.
struct ShopItem {
  int mode, cate, idx;
  int price() const { return game::InZeluItems::getItemPrice(mode, cate, idx); }
};

/// What the dress-up fragment buys and wears: the first earrings.
constexpr ShopItem DRESS_ITEM{game::InZelu::MODE_FASHION, game::FashionSet::CATE_EAR, 0};
/// What the furnishing fragment buys and lays out: carpet 0.
constexpr ShopItem FURNISH_ITEM{game::InZelu::MODE_HOUSE, game::HouseSet::CATE_CARPET, 0};

/// The fragment "NAME.txt"; "#shot" lines become screenshots in `shots` when it is given.
inline std::string shopScript(const std::string& name, const fs::path& shots = {}) {
  const fs::path file = fs::path(ZELU_SOURCE_DIR) / "tests" / "e2e" / "scripts" / "shop" / (name + ".txt");
  EXPECT_TRUE(fs::exists(file)) << file;
  std::string out;
  std::istringstream in(slurp(file));
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("#shot ") && !shots.empty())
      out += "shot " + (shots / (line.substr(6) + ".png")).string() + "\n";
    else
      out += line + "\n";
  }
  return out;
}

/// The shop's trace line of a purchase: the item, its price and the gold left.
inline std::string boughtLine(const ShopItem& item, int goldLeft) {
  return std::string("[zelu] bought ") + (item.mode == game::InZelu::MODE_HOUSE ? "house" : "fashion") +
         " item " + std::to_string(item.idx) + " of category " + std::to_string(item.cate) + " for " +
         std::to_string(item.price()) + " gold, " + std::to_string(goldLeft) + " left";
}

/// The gold left after the purchase of `item` in `trace`, read from its line; nullopt without one.
inline std::optional<int> goldLeftAfter(const std::string& trace, const ShopItem& item) {
  const std::string head = boughtLine(item, 0);
  const std::string prefix = head.substr(0, head.rfind(", ") + 2);
  const std::size_t at = trace.find(prefix);
  if (at == std::string::npos) return std::nullopt;
  return std::stoi(trace.substr(at + prefix.size()));
}

/// After a run that played both fragments (its trace `shopTrace`) and later runs: each item was paid
/// once at its price, and the player's save, read from `playerStorage` with the game's own loader (the
/// files are copied into `gameStorage`, the storage folder of the test's own game), holds both items
/// owned, the earrings worn and the carpet laid out. With `savedGold`, the save holds that much gold.
inline void expectShopKept(const std::string& shopTrace, const fs::path& playerStorage,
                           const fs::path& gameStorage, std::optional<int> savedGold = std::nullopt) {
  // Paid once each, at its price.
  for (const ShopItem& item : {DRESS_ITEM, FURNISH_ITEM}) {
    const std::optional<int> left = goldLeftAfter(shopTrace, item);
    ASSERT_TRUE(left.has_value()) << "no purchase of " << item.cate << "/" << item.idx << "\n" << shopTrace;
    EXPECT_GE(*left, 0);
    const std::string line = boughtLine(item, *left);
    EXPECT_EQ(shopTrace.find(line, shopTrace.find(line) + 1), std::string::npos) << "paid twice: " << line;
  }
  EXPECT_EQ(shopTrace.find("[message] not_enough_gold"), std::string::npos) << shopTrace;

  fs::create_directories(gameStorage);
  for (const auto& entry : fs::directory_iterator(playerStorage))
    fs::copy(entry.path(), gameStorage / entry.path().filename(),
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  game::DataMgr& data = game::DataMgr::getInstance();
  data.loadLocal();
  ASSERT_EQ(data.lastLoad(), game::DataMgr::LoadOutcome::Loaded);
  EXPECT_TRUE(data.getBuyCharItem(DRESS_ITEM.cate, DRESS_ITEM.idx));
  ASSERT_TRUE(data.getZeluObj().has_value());
  EXPECT_EQ((*data.getZeluObj())[DRESS_ITEM.cate], DRESS_ITEM.idx);
  EXPECT_TRUE(data.getBuyHouseItem(FURNISH_ITEM.cate, FURNISH_ITEM.idx));
  EXPECT_EQ(data.getHouseSetValue(FURNISH_ITEM.cate), FURNISH_ITEM.idx);
  // What a new player owns stays owned.
  EXPECT_TRUE(
      data.getBuyHouseItem(FURNISH_ITEM.cate, game::InGameConst::DEFAULT_HOUSE_ITEM[FURNISH_ITEM.cate]));
  if (savedGold) {
    EXPECT_EQ(data.getGold(), *savedGold);
  }
}

}  // namespace e2e
