// The save file: its bytes, every member back after a restart, old and partial files, and files that
// are missing, cut short or not the player's state at all.

#include <string>
#include <vector>

#include <filesystem>

#include "game/custom/InGameConst.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/ReplyRow.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/MsgTable.h"
#include "runtime/storage/AmfDecoder.h"
#include "runtime/storage/AmfEncoder.h"
#include "tests/game/state/StateFixture.h"

namespace game::testing {
namespace {

using rt::amf3::AmfArray;
using rt::amf3::AmfObject;
using rt::amf3::AmfType;
using rt::amf3::AmfValue;
using Bytes = std::vector<std::uint8_t>;

class SaveFileTest : public StateFixture {
 protected:
  AmfObject savedObject() {
    auto v = rt::amf3::AmfDecoder::decode(readFile(DataMgr::SAVE_FILE));
    EXPECT_TRUE(v.ok()) << v.error();
    return v.ok() && v->object() ? *v->object() : AmfObject{};
  }
};

Bytes text(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(SaveFileTest, FirstStartIsANewPlayerAndWritesNothing) {
  struct Case {
    std::string lang;
    std::string nick;
  };
  for (const Case& c : {Case{"ko", "보파젤루"}, Case{"ja", "ゼル"}, Case{"en", "ZELU"}, Case{"zh", "ZELU"}}) {
    lang = c.lang;
    DataMgr& d = restart();
    EXPECT_EQ(d.lastLoad(), DataMgr::LoadOutcome::NewGame);
    EXPECT_EQ(d.getNick(), c.nick);
    EXPECT_EQ(d.getGold(), 0);
    EXPECT_EQ(d.getExp(), 0);
    EXPECT_FALSE(d.getZeluObj());
  }
  DataMgr& d = DataMgr::getInstance();
  for (int c = 0; c < 7; ++c)
    for (int i = 0; i < InGameConst::CATE_MAX_FASHION_ARR[c]; ++i)
      EXPECT_EQ(d.getBuyCharItem(c, i), i == 0 && c <= FashionSet::CATE_CLOTH) << c << "/" << i;
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(d.getHouseSetValue(c), 3);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.getBuyHouseItem(c, i), i == 3);
  }
  for (int id = 0; id < 48; ++id) EXPECT_EQ(FoodMgr::getInstance().getIsLockArr(id), 0);
  EXPECT_FALSE(saveExists());
}

TEST_F(SaveFileTest, DebugBuildStartsWithGoldAndANewGameWithHearts) {
  debug = true;
  DataMgr& d = start();
  EXPECT_EQ(d.getGold(), 1000);
  EXPECT_EQ(d.getExp(), 100);
  d.incExp(400);
  d.saveLocal();
  DataMgr& again = restart();
  EXPECT_EQ(again.getGold(), 1000);
  EXPECT_EQ(again.getExp(), 500);  // a loaded game keeps its experience
}

// The head of the file, byte for byte: an anonymous dynamic object whose members start with nick,
// gold, exp and food, the food object reusing the first traits.
TEST_F(SaveFileTest, BytesOfTheSaveFileHead) {
  lang = "en";
  DataMgr& d = start();
  d.incGold(300);
  d.incExp(5);
  FoodMgr::getInstance().addMakeFood(3);
  d.saveLocal();
  const Bytes expected = cat({
      {0x0A, 0x0B, 0x01},  // object, dynamic anonymous traits
      {0x09},
      text("nick"),
      {0x06, 0x09},
      text("ZELU"),  // nick "ZELU"
      {0x09},
      text("gold"),
      {0x04, 0x82, 0x2C},  // gold 300
      {0x07},
      text("exp"),
      {0x04, 0x05},  // exp 5
      {0x09},
      text("food"),
      {0x0A, 0x01},  // food: object, traits reference 0
      {0x17},
      text("makeFoodArr"),
      {0x09, 0x03, 0x01, 0x04, 0x03},  // [3]
      {0x13},
      text("isLockArr"),
      {0x09, 0x61, 0x01},  // 48 dense entries
  });
  const Bytes bytes = readFile(DataMgr::SAVE_FILE);
  ASSERT_GE(bytes.size(), expected.size());
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + expected.size()), expected);
}

TEST_F(SaveFileTest, OutfitIsAnAnonymousObjectOfSevenIntegers) {
  FashionSet set;
  set.items = {3, 7, -1, 2, -1, 5, 16};
  Bytes expected = {0x0A, 0x0B, 0x01};
  for (int c = 0; c < 7; ++c) {
    const std::string_view name = FashionSet::NAMES[c];
    expected.push_back(static_cast<std::uint8_t>(name.size() << 1 | 1));
    expected.insert(expected.end(), name.begin(), name.end());
    expected.push_back(0x04);
    if (set[c] < 0) {
      expected.insert(expected.end(), {0xFF, 0xFF, 0xFF, 0xFF});  // -1 in 29 bits
    } else {
      expected.push_back(static_cast<std::uint8_t>(set[c]));
    }
  }
  expected.push_back(0x01);
  auto bytes = rt::amf3::AmfEncoder::encode(set.toAmf());
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(*bytes, expected);
}

TEST_F(SaveFileTest, MembersInOrderWithTheirKinds) {
  DataMgr& d = start();
  d.setZeluObj(FashionSet{});
  d.saveLocal();
  const AmfObject o = savedObject();
  std::vector<std::string> names;
  for (const auto& m : o.dynamicMembers) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"nick", "gold", "exp", "food", "eatLv", "zelu", "myChar",
                                             "myHouseBuy", "myHouseSet"}));
  EXPECT_TRUE(o.className.empty());
  EXPECT_EQ(o.get("gold").type(), AmfType::Integer);
  const AmfArray* myChar = o.get("myChar").array();
  ASSERT_TRUE(myChar);
  ASSERT_EQ(myChar->dense.size(), 7u);
  for (int c = 0; c < 7; ++c) {
    ASSERT_EQ(myChar->dense[c].array()->dense.size(), std::size_t(InGameConst::CATE_MAX_FASHION_ARR[c]));
    EXPECT_EQ(myChar->dense[c].array()->dense[0].type(), AmfType::Boolean);
  }
  EXPECT_EQ(o.get("myHouseSet"), AmfValue(AmfArray({3, 3, 3, 3})));
  EXPECT_EQ(o.get("eatLv"), AmfValue(AmfArray({0, 0, 0, 0})));
  std::vector<std::string> food;
  for (const auto& m : o.get("food").object()->dynamicMembers) food.push_back(m.name);
  EXPECT_EQ(food, (std::vector<std::string>{"makeFoodArr", "isLockArr", "totalFood", "myContainer",
                                            "myContainer2", "myTable", "dishNum", "flyTime", "isNewRecord",
                                            "isCollection", "cNewArr"}));
}

TEST_F(SaveFileTest, EveryMemberSurvivesARestart) {
  DataMgr& d = start();
  FoodMgr& f = FoodMgr::getInstance();
  d.setNick("케이크왕");
  d.incGold(300'000'000);  // beyond AMF3's 29-bit integers: travels as a double
  d.incExp(2100);
  d.upgradeEatManyLevel();
  d.upgradeEatFeverLevel();
  FashionSet outfit;
  outfit.items = {4, 25, 26, -1, 18, 15, 16};
  d.setZeluObj(outfit);
  for (int c = 0; c < FashionSet::CATE_NUM; ++c)  // worn items are owned, or the next start takes them off
    if (outfit[c] != -1) d.buyCharItem(c, outfit[c]);
  d.buyHouseItem(HouseSet::CATE_CARPET, 15);
  d.setHouseSetValue(HouseSet::CATE_CARPET, 15);
  advance(2.5);  // the fly timer starts on the clock's whole seconds
  f.addMakeFood(5);
  f.addMakeFood(0);
  f.setUnlockItem({33, 47});
  f.setMyTable(6);
  f.setMyContainer(4);
  f.incTotalFood(21);
  f.setIsNewRecord(0);
  f.setCNewArr({0});
  d.saveLocal();
  const Bytes first = readFile(DataMgr::SAVE_FILE);
  const int gold = d.getGold();

  DataMgr& e = restart();
  FoodMgr& g = FoodMgr::getInstance();
  EXPECT_EQ(e.lastLoad(), DataMgr::LoadOutcome::Loaded);
  EXPECT_EQ(e.getNick(), "케이크왕");
  EXPECT_EQ(e.getGold(), gold);
  EXPECT_EQ(e.getExp(), 2100);
  EXPECT_EQ(e.getEatLevels(), (std::array<int, 4>{1, 0, 0, 1}));
  EXPECT_EQ(e.getZeluObj(), outfit);
  EXPECT_TRUE(e.getBuyCharItem(FashionSet::CATE_CAP, 26));
  EXPECT_TRUE(e.getBuyHouseItem(HouseSet::CATE_CARPET, 15));
  EXPECT_EQ(e.getHouseSetValue(HouseSet::CATE_CARPET), 15);
  EXPECT_EQ(g.getMakeFoodArr(), (std::vector<int>{5, 0}));
  EXPECT_EQ(g.getIsLockArr(33) + g.getIsLockArr(47) + g.getIsLockArr(7) + g.getIsLockArr(13), 4);
  EXPECT_EQ(g.getIsLockArr(1), 0);
  EXPECT_EQ(g.getMyTable(), 6);
  EXPECT_EQ(g.getMyContainer(), 4);
  EXPECT_EQ(g.getTotalFood(), 21);
  EXPECT_EQ(g.getIsNewRecord(), 0);
  EXPECT_EQ(g.getDishNum(), 2);
  EXPECT_EQ(g.getFlyTime(), 2);
  EXPECT_EQ(g.getCNewArr(), (std::vector<int>{0}));
  EXPECT_TRUE(g.getNewArr().empty());  // new toppings last one run
  e.saveLocal();
  EXPECT_EQ(readFile(DataMgr::SAVE_FILE), first);  // read back and written again, byte for byte
}

TEST_F(SaveFileTest, TriedItemsLastOneRun) {
  DataMgr& d = start();
  d.buyCharTmp(FashionSet::CATE_GLASS, 5);
  d.buyHouseTmp(HouseSet::CATE_WALL, 9);
  EXPECT_TRUE(d.getBuyCharTmp(FashionSet::CATE_GLASS, 5));
  EXPECT_TRUE(d.getBuyHouseTmp(HouseSet::CATE_WALL, 9));
  EXPECT_FALSE(d.getBuyCharItem(FashionSet::CATE_GLASS, 5));
  EXPECT_TRUE(saveExists());  // trying saves the rest of the state
  DataMgr& e = restart();
  EXPECT_FALSE(e.getBuyCharTmp(FashionSet::CATE_GLASS, 5));
  EXPECT_FALSE(e.getBuyHouseTmp(HouseSet::CATE_WALL, 9));
}

// Files written by older versions or by hand: members missing, null, short lists, old text forms.
TEST_F(SaveFileTest, PartialAndOldFilesKeepTheNewGameValueOfWhatIsMissing) {
  AmfObject food;
  food.set("makeFoodArr", "0,2,5");
  food.set("isLockArr", "1,0,1");
  food.set("myTable", 9);  // no such table: the first
  AmfObject save;
  save.set("nick", "old");
  save.set("gold", 1234.0);  // a double that holds a whole number
  save.set("exp", 450);
  save.set("food", food);
  save.set("zelu", AmfValue::null());
  save.set("myChar", AmfArray(std::vector<AmfValue>{
                         AmfValue(AmfArray({false, true}))}));  // one short list: the rest not owned
  writeFile(DataMgr::SAVE_FILE, rt::amf3::AmfEncoder::encode(save).value());

  DataMgr& d = start();
  FoodMgr& f = FoodMgr::getInstance();
  EXPECT_EQ(d.lastLoad(), DataMgr::LoadOutcome::Loaded);
  EXPECT_EQ(d.getNick(), "old");
  EXPECT_EQ(d.getGold(), 1234);
  EXPECT_EQ(d.getLevel(), 2);
  EXPECT_EQ(d.getEatLevels(), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_FALSE(d.getZeluObj());
  EXPECT_FALSE(d.getBuyCharItem(0, 0));
  EXPECT_TRUE(d.getBuyCharItem(0, 1));
  EXPECT_FALSE(d.getBuyCharItem(FashionSet::CATE_CLOTH, 0));
  EXPECT_TRUE(d.getBuyHouseItem(HouseSet::CATE_TABLE, 3));  // new-game table for the missing member
  EXPECT_EQ(d.getHouseSetValue(HouseSet::CATE_TABLE), 3);
  EXPECT_EQ(f.getMakeFoodArr(), (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(f.getIsLockArr(0) + f.getIsLockArr(2), 2);
  EXPECT_EQ(f.getIsLockArr(1) + f.getIsLockArr(47), 0);
  EXPECT_EQ(f.getIsCollection(), 0);
  EXPECT_EQ(f.getIsNewRecord(), 0);
  EXPECT_EQ(f.getMyTable(), 0);
  d.saveLocal();
  EXPECT_EQ(savedObject().dynamicMembers.size(), 9u);
}

TEST_F(SaveFileTest, OldFoodWithSixMenusAndNoFlagStillOwesTheReward) {
  AmfObject food;
  food.set("makeFoodArr", AmfArray({4, 1, 0, 2, 5, 3}));
  AmfObject save;
  save.set("food", food);
  writeFile(DataMgr::SAVE_FILE, rt::amf3::AmfEncoder::encode(save).value());
  start();
  EXPECT_EQ(FoodMgr::getInstance().getIsCollection(), 1);
  EXPECT_EQ(FoodMgr::getInstance().getEarnGold(3), 50);
}

// A file that exists but is not a readable state: kept aside under a name of its own (never
// overwritten), and a new game starts.
TEST_F(SaveFileTest, UnreadableFilesAreKeptAsideAndANewGameStarts) {
  AmfObject save;
  save.set("gold", 777);
  save.set("nick", "someone");
  const Bytes good = rt::amf3::AmfEncoder::encode(save).value();
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"cut short", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"empty", {}},
      {"not AMF3", text("not a save file")},
      {"a number, not an object", {0x04, 0x05}},
  };
  std::vector<std::string> kept;
  for (const auto& [what, bytes] : cases) {
    Instances::resetAll();
    installHooks();
    writeFile(DataMgr::SAVE_FILE, bytes);
    DataMgr& d = start();
    EXPECT_EQ(d.lastLoad(), DataMgr::LoadOutcome::Corrupt) << what;
    EXPECT_EQ(d.getGold(), 0) << what;
    EXPECT_EQ(d.getNick(), "보파젤루") << what;
    EXPECT_FALSE(saveExists()) << what;
    ASSERT_FALSE(d.corruptCopy().empty()) << what;
    EXPECT_EQ(readFile(d.corruptCopy()), bytes) << what;
    kept.push_back(d.corruptCopy());
    d.incGold(10);
    d.saveLocal();  // the new game saves normally
    EXPECT_TRUE(saveExists());
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"com.tez.mozelu.data2.bad", "com.tez.mozelu.data2.bad1",
                                            "com.tez.mozelu.data2.bad2", "com.tez.mozelu.data2.bad3"}));
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheOldFileAndTheStateInMemory) {
  DataMgr& d = start();
  d.incGold(50);
  d.saveLocal();
  const Bytes before = readFile(DataMgr::SAVE_FILE);
  storage->setFailBeforeRenameForTesting(true);
  d.incGold(50);
  d.saveLocal();  // swallowed
  EXPECT_EQ(readFile(DataMgr::SAVE_FILE), before);
  EXPECT_EQ(d.getGold(), 100);
  storage->setFailBeforeRenameForTesting(false);
  d.saveLocal();  // the next save event tries again
  EXPECT_EQ(restart().getGold(), 100);
}

// Numbers at the ends of what a file can hold come back inside the ranges the game uses, so the
// sums the game makes of them cannot overflow (UBSan halts the test if one does).
TEST_F(SaveFileTest, NumbersAtTheirExtremesAreHeldToTheirRanges) {
  const double huge = 9.3e18;  // past the 64-bit range
  const struct {
    const char* what;
    AmfValue gold, totalFood, flyTime, dishNum;
    int wantGold, wantFood, wantDishes;
    std::int64_t wantFly;
  } cases[] = {
      {"largest", AmfValue(2147483647.0), AmfValue(2147483647.0), AmfValue(huge), AmfValue(2147483647.0),
       ReplyRow::MAX_AMOUNT, ReplyRow::MAX_COUNT, ReplyRow::MAX_COUNT, ReplyRow::MAX_TIME},
      {"smallest", AmfValue(-2147483648.0), AmfValue(-2147483648.0), AmfValue(-9223372036854775808.0),
       AmfValue(-1), 0, 0, 0, 0},
      {"beyond 64 bits", AmfValue(huge), AmfValue(-huge), AmfValue(-huge), AmfValue(huge),
       ReplyRow::MAX_AMOUNT, 0, ReplyRow::MAX_COUNT, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Instances::resetAll();
    installHooks();
    AmfObject food;
    food.set("totalFood", c.totalFood);
    food.set("flyTime", c.flyTime);
    food.set("dishNum", c.dishNum);
    AmfObject save;
    save.set("gold", c.gold);
    save.set("exp", c.gold);
    save.set("food", food);
    writeFile(DataMgr::SAVE_FILE, rt::amf3::AmfEncoder::encode(save).value());
    DataMgr& d = start();
    FoodMgr& f = FoodMgr::getInstance();
    EXPECT_EQ(d.getGold(), c.wantGold);
    EXPECT_EQ(f.getTotalFood(), c.wantFood);
    EXPECT_EQ(f.getFlyTime(), c.wantFly);
    EXPECT_EQ(f.getDishNum(), c.wantDishes);
    // What the game then does with them.
    f.incTotalFood(1);
    (void)f.isFlyTime();
    f.incDishNum();
    d.incGold(HeartMgr::DAYKING_REWARD_GOLD);
    d.incExp(HeartMgr::DAYKING_REWARD_HEART);
    (void)d.getLevel();
  }
}

// A nick whose bytes are not UTF-8 is no name the player chose: the default nick, which then travels
// in the requests like any other.
TEST_F(SaveFileTest, ANickThatIsNotTextBecomesTheDefaultNick) {
  AmfObject save;
  save.set("nick", "\xEC\xA0\xA4\xEB\xA3");  // the last character cut by a flipped bit
  save.set("gold", 77);
  writeFile(DataMgr::SAVE_FILE, rt::amf3::AmfEncoder::encode(save).value());
  DataMgr& d = start();
  EXPECT_EQ(d.lastLoad(), DataMgr::LoadOutcome::Loaded);
  EXPECT_EQ(d.getNick(), "보파젤루");
  EXPECT_EQ(d.getGold(), 77);
  ConnectMgr::getInstance().saveLvData();
  app->runFrames(1);
  const auto sent = sentActions(*web, "save_lv");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].value("nick", ""), "보파젤루");
}

// A request whose JSON cannot be written fails alone, as a network failure does, and the game goes
// on: nothing from outside may end it.
TEST_F(SaveFileTest, ARequestThatCannotBeWrittenFailsAlone) {
  DataMgr& d = start();
  ASSERT_TRUE(d.setNick("\xFF\xFE"));
  EXPECT_NO_THROW(ConnectMgr::getInstance().saveLvData());
  EXPECT_NO_THROW(ConnectMgr::getInstance().getRank());
  app->runFrames(2);
  EXPECT_TRUE(sentActions(*web, "save_lv").empty());
  EXPECT_EQ(rankRequests(), 1);  // the next request on the same object still goes
}

// Storage that refuses the save: the old file stays, the player is told once in their language,
// and the newest state is written as soon as the storage takes it again.
TEST_F(SaveFileTest, ASaveThatCannotBeWrittenIsRetriedAndThePlayerToldOnce) {
  DataMgr& d = start();
  d.incGold(10);
  d.saveLocal();
  const Bytes before = readFile(DataMgr::SAVE_FILE);
  storage->setFailBeforeRenameForTesting(true);  // as a full disk fails
  d.incGold(20);
  d.saveLocal();
  EXPECT_EQ(readFile(DataMgr::SAVE_FILE), before);
  storage->setFailBeforeRenameForTesting(false);
  std::filesystem::remove(file(DataMgr::SAVE_FILE));
  std::filesystem::create_directory(file(DataMgr::SAVE_FILE));  // a folder in the file's place
  d.incGold(30);
  d.saveLocal();
  advance(SaveMgr::SAVE_RETRY_SECONDS + 0.1);
  EXPECT_EQ(messages(), std::vector<std::string>{"save_err"});
  EXPECT_TRUE(std::filesystem::is_directory(file(DataMgr::SAVE_FILE)));
  std::filesystem::remove(file(DataMgr::SAVE_FILE));
  advance(SaveMgr::SAVE_RETRY_SECONDS + 0.1);
  EXPECT_EQ(messages(), std::vector<std::string>{"save_err"});
  EXPECT_EQ(restart().getGold(), 60);
  for (const char* l : {"ko", "ja", "en"}) {
    const MsgEntry* e = MsgTable::find("save_err");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(MsgTable::text(*e, l, std::span<const MsgArg>{}).empty()) << l;
  }
}

TEST_F(SaveFileTest, DayKingFile) {
  DataMgr& d = start();
  EXPECT_EQ(d.getDayKingIdx(), 0);
  d.saveDayKingData(41);
  EXPECT_EQ(readFile(DataMgr::KING_FILE), (Bytes{0x00, 0x00, 0x00, 0x29}));
  d.saveDayKingData();  // -1 writes the kept index again
  EXPECT_EQ(readFile(DataMgr::KING_FILE), (Bytes{0x00, 0x00, 0x00, 0x29}));
  EXPECT_EQ(restart().getDayKingIdx(), 41);
  writeFile(DataMgr::KING_FILE, {0x00, 0x01});  // cut short: index 0
  EXPECT_EQ(restart().getDayKingIdx(), 0);
}

TEST_F(SaveFileTest, TypedElementsByKind) {
  SaveMgr& files = SaveMgr::getInstance();
  AmfObject obj;
  obj.set("a", true);
  const SaveMgr::Values values{AmfValue(-2), AmfValue("é"), AmfValue::null(), AmfValue(obj), AmfValue(1.5)};
  ASSERT_TRUE(files.saveLocalFile("typed", values));
  EXPECT_EQ(readFile("typed"), cat({{0xFF, 0xFF, 0xFF, 0xFE},                   // 4-byte integer
                                    {0x00, 0x02, 0xC3, 0xA9},                   // UTF with length
                                    rt::amf3::AmfEncoder::encode(obj).value(),  // null wrote nothing
                                    rt::amf3::AmfEncoder::encode(1.5).value()}));
  SaveMgr::Values tmpl{AmfValue(0), AmfValue(""), AmfValue::null(), AmfValue(AmfObject{}), AmfValue(0.0)};
  EXPECT_TRUE(files.loadLocalFile("typed", tmpl));
  EXPECT_EQ(tmpl, values);

  SaveMgr::Values missing{AmfValue(7)};
  EXPECT_EQ(files.readLocalFile("absent", missing), SaveMgr::ReadOutcome::Missing);
  SaveMgr::Values tooLong{AmfValue(0), AmfValue(""), AmfValue(AmfObject{}), AmfValue(0.0), AmfValue(0)};
  const SaveMgr::Values untouched = tooLong;
  EXPECT_EQ(files.readLocalFile("typed", tooLong), SaveMgr::ReadOutcome::Corrupt);
  EXPECT_EQ(tooLong, untouched);  // all or nothing
  EXPECT_EQ(missing, SaveMgr::Values{AmfValue(7)});
  EXPECT_FALSE(files.saveLocalFile("../escape", values));
  EXPECT_FALSE(files.saveLocalFile("big", {AmfValue(std::string(70'000, 'x'))}));
  EXPECT_FALSE(std::filesystem::exists(file("big")));
}

TEST_F(SaveFileTest, SecondInstancesAreRefused) {
  SaveMgr::getInstance();
  DataMgr::getInstance();
  FoodMgr::getInstance();
  for (auto make : {+[] { SaveMgr s; }, +[] { DataMgr d; }, +[] { FoodMgr f; }}) {
    try {
      make();
      ADD_FAILURE() << "a second instance was made";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "인스턴스 생성 오류");
    }
  }
}

}  // namespace
}  // namespace game::testing
