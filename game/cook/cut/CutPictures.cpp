/*
 * Finds the pictures of each ingredient and board tool in the cooking atlas. A fixed table lists
 * the names per id; of() and tool() pass such a list to load(), which returns one entry per name
 * in the same order. That order is the contract with the cutters, which pick their textures by
 * index. A name ending in * stands for an entry of several frames, any other for a single picture.
 * What isn't found is traced and left as an empty entry, so that the indices after it still hold.
 */
#include "game/cook/cut/CutPictures.h"

#include <map>

#include "game/Assets.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

// Built on the first call and kept for the whole run, so references into it stay valid. Names must
// stand in the order of the cutter's texture roles: for the red pepper to chop, 0 is the clip, 1
// the strip, 2 the piece and 3 the knife. The squid lists its rings one by one because each is a
// texture of its own; a single name with * would make them frames of one entry. The map keeps just
// one of two rows with the same id, without a warning.
const std::map<int, std::vector<std::string>>& table() {
  static const std::map<int, std::vector<std::string>> names = {
      {CutTemplete::STRAWBERRY, {"strawberry00000", "strawberry10000", "strawberry20000"}},
      {CutTemplete::MANGO_CHOP, {"mangoC*", "mangoCLine*", "cMangoC0000"}},
      {CutTemplete::SWEETPOTATO, {"sPotato0000", "pSPotato0000"}},
      {CutTemplete::CHERRY, {"cherry*"}},
      {CutTemplete::RASPBERRY, {"raspberry*", "pRaspberry0000"}},
      {CutTemplete::BLUEBERRY, {"blueberry*", "pBlueberry00000", "pBlueberry10000"}},
      {CutTemplete::SAUSAGE, {"cutSausage0000", "pcutSausage0000"}},
      {CutTemplete::CHEESE, {"cutCheese0000", "pcutCheese0000"}},
      {CutTemplete::SQUID,
       {"cutSquidRing0000", "cutSquidRing0001", "cutSquidRing0002", "cutSquidRing0003", "cutSquidRing0004",
        "cutSquidRing0005", "cutSquid0000"}},
      {CutTemplete::MEAT, {"cutMeat0000", "pcutMeat0000"}},
      {CutTemplete::GARLIC, {"cutGarlic0000", "pcutGarlic0000"}},
      {CutTemplete::POTATO, {"cutPotato0000", "pcutPotato0000"}},
      {CutTemplete::MUSHROOM, {"cutMushroom0000", "pcutMushroom0000"}},
      {CutTemplete::RPAPRIKA, {"cutPaprika0000", "pcutPaprika0000"}},
      {CutTemplete::HOTPEPPER, {"cutHotPepper0000", "pcutHotPepper0000"}},
      {CutTemplete::KIWI, {"cutKiwi0000", "pcutKiwi0000"}},
      {CutTemplete::LEMON, {"cutLemon0000", "pcutLemon0000"}},
      {CutTemplete::ORANGE, {"cutOrange0000", "pcutOrange0000"}},
      {CutTemplete::CUCUMBER, {"cutCucumber0000", "pcutCucumber0000"}},
      {CutTemplete::CHICKEN, {"cutChicken0000", "pcutChicken0000"}},
      {CutTemplete::OCTOPUS, {"cutOctopus0000", "pcutOctopus0000"}},
      {CutTemplete::TUNA, {"cutTuna0000", "pcutTuna0000"}},
      {CutTemplete::EGGROLL, {"cutEggRoll0000", "pcutEggRoll0000"}},
      {CutTemplete::LEEK, {"cutLeek0000", "pcutLeek0000", "pcutLeek0001"}},
      {CutTemplete::FISHCAKE_FLOWER, {"cutFishCakeF0000", "pcutFishCakeF0000"}},
      {CutTemplete::CABBAGE_WINTER,
       {"cutCabbageW0000", "pcutCabbageW0000", "pcutCabbageW0001", "pcutCabbageW0002", "pcutCabbageW0003",
        "pcutCabbageW0004", "pcutCabbageW0005", "pcutCabbageW0006", "pcutCabbageW0007", "pcutCabbageW0008"}},
      {CutTemplete::PORK, {"cutPork0000", "pcutPork0000"}},
      {CutTemplete::SAUSAGEL, {"cutSausageL0000", "pcutSausageL0000"}},
      {CutTemplete::FISHCAKE, {"cutFishCake0000", "pcutFishCake0000"}},
      {CutTemplete::SAUSAGES, {"cutSausageS*"}},
      {CutTemplete::LETTUCE_CHOP, {"cutLettuceChop0000", "pcutLettuceChop0000"}},
      {CutTemplete::KIMCHI, {"cutKimchi0000", "pcutKimchi0000"}},
      {CutTemplete::MANGO, {"cutMango0000", "pcutMango0000"}},
      {CutTemplete::CUCUMBER_DIAGNOL, {"cutCucumberD*", "pcutCucumberD0000"}},
      {CutTemplete::PICKLE, {"cutPickle0000", "pcutPickle0000"}},
      {CutTemplete::PORKBELLY, {"cutPorkBelly0000", "pcutPorkBelly0000"}},
      {CutTemplete::TOFU, {"cutTofu0000", "pcutTofu0000"}},
      {CutTemplete::CHICKENB,
       {"cutChickenB0000", "pcutChickenB0000", "pcutChickenB0001", "pcutChickenB0002", "pcutChickenB0003"}},
      {CutTemplete::MACKEREL, {"cutMackerel0000"}},
      {CutTemplete::ROLLCAKE, {"cutRollCake*"}},
      {CutTemplete::ASPARAGUS, {"cutAsparagus*"}},
      {CutTemplete::BEANSPROUTS, {"cutBeanSprouts*"}},
      {CutTemplete::TOMATOS, {"cutTomatoS*"}},
      {CutTemplete::CRABSTICK, {"cutCrabStick*"}},
      {CutTemplete::BROCCOLI, {"cutBroccoli*"}},
      {CutTemplete::ENOKITAKE, {"cutEnokitake*"}},
      {CutTemplete::RICECAKE, {"cutRiceCake*"}},
      {CutTemplete::SHRIMPH, {"cutShrimpHB0000", "cutShrimpHT0000"}},
      {CutTemplete::HARDROLL2,
       {"cutHardRoll20000", "cutHardRollCover0000", "cutHardRollCrack0000", "cutHardRollCrackL0000",
        "cutHardRollLine0000", "cutHardRollLineL0000"}},
      {CutTemplete::BACON, {"cutBacon0000", "cutBacon0001", "cutBacon0002", "cutBacon0003", "lineBacon0000"}},
      {CutTemplete::BREAD, {"cutBread0000", "cutBread0001", "cutBread0002", "cutBread0003", "lineBread0000"}},
      // The frame-peeled ones.
      {CutTemplete::BANANASKIN, {"fleshBananaS0000", "peelBananaS*"}},
      {CutTemplete::BANANA, {"peelBananaR*", "fleshBananaR0000", "ppeelBananaR0000"}},
      {CutTemplete::ONION, {"fleshOnion0000", "peelOnion*", "ppeelOnion0000"}},
      // The sawn breads.
      {CutTemplete::MACBREAD, {"cutMacBread0000", "lineMacBread0000"}},
      {CutTemplete::ROLLBREAD, {"cutRollBread0000", "lineRollBread0000"}},
      {CutTemplete::HARDROLL, {"sawHardRoll*", "topSawHardRoll0000", "lineSawHardRoll0000"}},
      {CutTemplete::BAGUETTE, {"cutBaguette0000", "pcutBaguette0000", "knifeBaguette0000"}},
      // The ones prepared by hand.
      {CutTemplete::LETTUCE,
       {"leafLettuce0000", "leafLettuce0001", "leafLettuce0002", "leafLettuce0003", "leafLettuce0004",
        "leafLettuce0005"}},
      {CutTemplete::SHRIMPS, {"tailShrimpS0000", "cutShrimpS0000"}},
      {CutTemplete::SHRIMPB,
       {"cutShrimpB0000", "legsShrimpB0000", "headShrimpB0000", "shellShrimpB0000", "arrowShrimpB0000"}},
      {CutTemplete::MUSSEL, {"dirtMussel0000", "cutMussel0000", "spongeMussel0000"}},
      {CutTemplete::GRAPE, {"cutGrape*", "pcutGrape0000", "stemGrape0000"}},
      // The multi-stage ones.
      {CutTemplete::TOMATO, {"stageTomato*", "stalkTomato0000"}},
      {CutTemplete::AVOCADO, {"stageAvocado0000", "stalkAvocado0000", "halfAvocado0000", "stoneAvocado0000"}},
      {CutTemplete::EGG, {"stageEgg*", "halfEgg0000"}},
      {CutTemplete::PEA, {"stagePea*", "pstagePea0000"}},
      {CutTemplete::CUCUMBER_HALF, {"stageCucumberH*", "pstageCucumberH0000"}},
      {CutTemplete::CARROT, {"stageCarrot0000", "markCarrot0000", "pstageCarrot0000"}},
      {CutTemplete::PUMPKIN, {"stagePumpkin0000", "markPumpkin0000", "pstagePumpkin0000"}},
      {CutTemplete::CAKEPIECE, {"stageCakePiece0000", "markCakePiece0000", "pstageCakePiece0000"}},
      {CutTemplete::PINEAPPLE, {"stagePineappleU0000", "stagePineappleL0000", "pstagePineapple0000"}},
      // The ones peeled with the peeler.
      {CutTemplete::KIWI_SKIN, {"skinKiwi0000", "fleshKiwi0000", "pfleshKiwi0000", "peeler0000"}},
      {CutTemplete::POTATO_SKIN,
       {"skinPotato0000", "fleshPotato*", "linePotato*", "cubePotato0000", "peeler0000"}},
      {CutTemplete::PINEAPPLE_SKIN,
       {"skinPineapple0000", "fleshPineapple0000", "pfleshPineapple0000", "crownPineapple0000",
        "peeler0000"}},
      // The diced and the chopped ones.
      {CutTemplete::MEAT_CHOP, {"chopMeat0000", "lineChopMeat*", "cubeMeat0000"}},
      {CutTemplete::ONION_CHOP, {"fleshOnionC0000", "lineOnionC*", "skinOnionC*", "cubeOnionC0000"}},
      {CutTemplete::RPAPRIKA_CHOP,
       {"chopPaprikaR*", "stripPaprikaR0000", "pchopPaprikaR0000", "chopKnife0000"}},
      {CutTemplete::GPAPRIKA_CHOP,
       {"chopPaprikaG*", "stripPaprikaG0000", "pchopPaprikaG0000", "chopKnife0000"}},
      {CutTemplete::CUCUMBER_CHOP,
       {"chopCucumber*", "sliceCucumberC0000", "pchopCucumber0000", "chopKnife0000"}},
  };
  // Returned by reference, as the lists are only read and copying the map on each lookup would be
  // wasteful.
  return names;
}

}  // namespace

// An id without a row gives an empty list, not an error. of() then returns no textures, and
// addObj() refuses the id if it needs some.
const std::vector<std::string>& CutPictures::namesOf(int id) {
  // Static because the function returns a reference; a local list would be gone by the time the
  // caller read it.
  static const std::vector<std::string> none;
  auto it = table().find(id);
  // Both sides are const lists, so the result refers to the stored one and nothing is copied.
  return it == table().end() ? none : it->second;
}

// The kinds are the tool constants of CutTemplete, looked up apart from the ingredient ids. Each
// list is built once, on the first call, and the order of the guides is the order of their texture
// indices.
const std::vector<std::string>& CutPictures::toolNames(int kind) {
  static const std::vector<std::string> board = {"cuttingBoard0000"};
  static const std::vector<std::string> slash = {"cutAni*"};
  static const std::vector<std::string> guides = {"dirArrow0000", "shakeArrow0000", "line0000", "lineB0000"};
  static const std::vector<std::string> none;
  switch (kind) {
    case CutTemplete::TOOL_BOARD:
      return board;
    case CutTemplete::CUT_ANI:
      return slash;
    case CutTemplete::CUT_GUIDE:
      return guides;
    // An unknown kind gives an empty list, so tool() returns no textures and traces nothing.
    default:
      return none;
  }
}

// Loads afresh on each call and keeps nothing, so the caller owns the returned list and may move
// it on, for example into addObj().
CutTextures CutPictures::of(int id) {
  return load(namesOf(id));
}

// Follows the same rules as of(): one entry per name, and an empty one where a picture is missing.
CutTextures CutPictures::tool(int kind) {
  return load(toolNames(kind));
}

// The result always has as many entries as there are names, whatever the atlas holds. Its length
// therefore says nothing about success; look for empty entries instead.
CutTextures CutPictures::load(const std::vector<std::string>& names) {
  CutTextures out;
  // Fetched once for the whole list. If it is null, every name is traced as missing and gets an
  // empty entry, so the caller sees a full list of gaps instead of a crash.
  auto atlas = Assets::getAtlasCook();
  for (const std::string& name : names) {
    CutTexture entry;
    if (atlas) {
      // The empty test has to come first, since back() on an empty string is undefined.
      if (!name.empty() && name.back() == '*') {
        // The star is cut off before asking: "lineOnionC*" asks for "lineOnionC". Too few frames
        // go unnoticed here as long as there is one; addObj() compares the number with what the
        // cutter needs.
        entry = atlas->getTextures(name.substr(0, name.size() - 1));
      } else if (auto t = atlas->getTexture(name)) {
        entry.push_back(t);
      }
    }
    // Names the picture, which addObj() can't do: its own trace knows only the id's class and the
    // texture index.
    if (entry.empty()) rt::trace("cut", "no picture \"" + name + "\" in the cooking atlas");
    // Pushed even when empty. If the pepper's strip were skipped, the piece would slide to index 1
    // and the knife to 2, and the cutter would draw the wrong pictures.
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace game
