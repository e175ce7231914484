/*
 * Turns an ingredient id into a ready cutter on the board. One table, indexed by id, gives each
 * ingredient its class name, place, touch rule, maker and texture needs, and the small queries
 * read the same table through cutRecipe(). addObj() checks the id and the textures against it
 * first, and only then builds the cutter, adds it as a child, places it, connects its callback to
 * nextAct() and stores it under its id. A refusal is traced and returns false with nothing added.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "game/cook/cut/ChopCutters.h"
#include "game/cook/cut/CutTemplete.h"
#include "game/cook/cut/FramePeelCutters.h"
#include "game/cook/cut/FruitCutters.h"
#include "game/cook/cut/HandCutters.h"
#include "game/cook/cut/MultiLineObj.h"
#include "game/cook/cut/PeelCutters.h"
#include "game/cook/cut/SawCutters.h"
#include "game/cook/cut/SingleCutObj.h"
#include "game/cook/cut/SliceMembers.h"
#include "game/cook/cut/StageCutters.h"
#include "runtime/trace/Trace.h"

// The factory of the cutting family: the class, place and touch rule of every ingredient id.

namespace game {

namespace {

// Gives every class a maker with the same signature, so the table can hold plain function
// pointers. T must be constructible from a CutTextures alone and derive from CutTemplete.
template <class T>
std::shared_ptr<CutTemplete> make(CutTextures textures) {
  return std::make_shared<T>(std::move(textures));
}

// A slot is {texture index, least number of frames}; index -1 marks an unused slot, which addObj()
// skips.
constexpr std::array<std::pair<int, int>, 3> NO_FRAMES = {{{-1, 0}, {-1, 0}, {-1, 0}}};
// Five frames: the pepper starts on frame 0 and steps on once per slice, so four slices end on
// frame 4.
constexpr std::array<std::pair<int, int>, 3> PEPPER_FRAMES = {{{0, 5}, {-1, 0}, {-1, 0}}};
// Frame 0 is the whole cucumber, 1 the halved one and 2 the halves laid out, and the cutter sets
// each by number.
constexpr std::array<std::pair<int, int>, 3> CUCUMBER_FRAMES = {{{0, 3}, {-1, 0}, {-1, 0}}};

// Every id has its maker; a row without one would be refused by name. The slice members take their
// texture needs from their own rows.
const std::array<CutRecipe, CutTemplete::ID_COUNT> RECIPES = {{
    {"BreadObj", 157, 538, false, &make<BreadObj>, 5, NO_FRAMES},                                 // 0
    {"ShrimpSObj", 179, 458, false, &make<ShrimpSObj>, 2, NO_FRAMES},                             // 1
    {"SausageObj", 90, 455, false, &make<SausageObj>, 0, NO_FRAMES},                              // 2
    {"CheeseObj", 100, 430, false, &make<CheeseObj>, 0, NO_FRAMES},                               // 3
    {"Strawberry", 190, 473, false, &make<Strawberry>, 3, {{{-1, 0}, {-1, 0}, {-1, 0}}}},         // 4
    {"SquidObj", 100, 410, false, &make<SquidObj>, 0, NO_FRAMES},                                 // 5
    {"MeatObj", 120, 440, false, &make<MeatObj>, 0, NO_FRAMES},                                   // 6
    {"GarlicObj", 200, 480, false, &make<GarlicObj>, 0, NO_FRAMES},                               // 7
    {"PotatoObj", 150, 440, false, &make<PotatoObj>, 0, NO_FRAMES},                               // 8
    {"BaconObj", 110, 480, false, &make<BaconObj>, 5, NO_FRAMES},                                 // 9
    {"PineappleObj", 170, 450, false, &make<PineappleObj>, 3, NO_FRAMES},                         // 10
    {"MushroomObj", 195, 470, false, &make<MushroomObj>, 0, NO_FRAMES},                           // 11
    {"PaprikaObj", 120, 450, false, &make<PaprikaObj>, 0, NO_FRAMES},                             // 12
    {"HotPepperObj", 120, 460, false, &make<HotPepperObj>, 0, NO_FRAMES},                         // 13
    {"CherryObj", 150, 440, false, &make<CherryObj>, 1, {{{0, 2}, {-1, 0}, {-1, 0}}}},            // 14
    {"KiwiObj", 150, 460, false, &make<KiwiObj>, 0, NO_FRAMES},                                   // 15
    {"LemonObj", 140, 460, false, &make<LemonObj>, 0, NO_FRAMES},                                 // 16
    {"BananaObj", 40, 380, false, &make<BananaObj>, 3, {{{0, 6}, {-1, 0}, {-1, 0}}}},             // 17
    {"BlueberryObj", 160, 475, false, &make<BlueberryObj>, 3, {{{0, 5}, {-1, 0}, {-1, 0}}}},      // 18
    {"GrapeObj", 120, 415, false, &make<GrapeObj>, 3, {{{0, 8}, {-1, 0}, {-1, 0}}}},              // 19
    {"OrangeObj", 140, 450, false, &make<OrangeObj>, 0, NO_FRAMES},                               // 20
    {"TomatoSObj", 170, 490, false, &make<TomatoSObj>, 1, {{{0, 2}, {-1, 0}, {-1, 0}}}},          // 21
    {"AsparagusObj", 60, 500, false, &make<AsparagusObj>, 1, {{{0, 2}, {-1, 0}, {-1, 0}}}},       // 22
    {"LettuceObj", 250, 590, false, &make<LettuceObj>, 6, NO_FRAMES},                             // 23
    {"CucumberObj", 60, 480, false, &make<CucumberObj>, 0, NO_FRAMES},                            // 24
    {"BaguetteObj", 90, 465, false, &make<BaguetteObj>, 3, NO_FRAMES},                            // 25
    {"OnionObj", 230, 525, false, &make<OnionObj>, 3, {{{1, 5}, {-1, 0}, {-1, 0}}}},              // 26
    {"MusselObj", 170, 420, true, &make<MusselObj>, 3, NO_FRAMES},                                // 27
    {"ChickenObj", 100, 450, false, &make<ChickenObj>, 0, NO_FRAMES},                             // 28
    {"BroccoliObj", 135, 425, false, &make<BroccoliObj>, 1, {{{0, 2}, {-1, 0}, {-1, 0}}}},        // 29
    {"ShrimpBObj", 210, 465, false, &make<ShrimpBObj>, 5, NO_FRAMES},                             // 30
    {"PineappleSkinObj", 240, 520, true, &make<PineappleSkinObj>, 5, NO_FRAMES},                  // 31
    {"PaprikaChopObj", 100, 450, false, &make<PaprikaChopObj>, 4, PEPPER_FRAMES},                 // 32
    {"PaprikaChopObj", 100, 450, false, &make<PaprikaChopObj>, 4, PEPPER_FRAMES},                 // 33
    {"ShrimpHObj", 160, 490, false, &make<ShrimpHObj>, 2, NO_FRAMES},                             // 34
    {"OctopusObj", 60, 420, false, &make<OctopusObj>, 0, NO_FRAMES},                              // 35
    {"TunaObj", 70, 470, false, &make<TunaObj>, 0, NO_FRAMES},                                    // 36
    {"AvocadoObj", 150, 400, false, &make<AvocadoObj>, 4, NO_FRAMES},                             // 37
    {"CrabStickObj", 65, 490, false, &make<CrabStickObj>, 1, {{{0, 2}, {-1, 0}, {-1, 0}}}},       // 38
    {"EggRollObj", 50, 470, false, &make<EggRollObj>, 0, NO_FRAMES},                              // 39
    {"EggObj", 240, 510, false, &make<EggObj>, 2, {{{0, 4}, {-1, 0}, {-1, 0}}}},                  // 40
    {"LeekObj", 50, 470, false, &make<LeekObj>, 0, NO_FRAMES},                                    // 41
    {"BeanSproutsObj", 100, 440, false, &make<BeanSproutsObj>, 1, {{{0, 2}, {-1, 0}, {-1, 0}}}},  // 42
    {"FishCakeFObj", 120, 470, false, &make<FishCakeFObj>, 0, NO_FRAMES},                         // 43
    {"CabbageWObj", 90, 440, false, &make<CabbageWObj>, 0, NO_FRAMES},                            // 44
    {"PorkObj", 90, 440, false, &make<PorkObj>, 0, NO_FRAMES},                                    // 45
    {"EnokitakeObj", 220, 510, false, &make<EnokitakeObj>, 1, {{{0, 2}, {-1, 0}, {-1, 0}}}},      // 46
    {"SausageLObj", 50, 465, false, &make<SausageLObj>, 0, NO_FRAMES},                            // 47
    {"FishCakeObj", 60, 465, false, &make<FishCakeObj>, 0, NO_FRAMES},                            // 48
    {"SausageSObj", 210, 460, false, &make<SausageSObj>, 0, NO_FRAMES},                           // 49
    {"OnionChopObj", 230, 525, false, &make<OnionChopObj>, 4, {{{1, 5}, {2, 5}, {-1, 0}}}},       // 50
    {"LettuceChopObj", 130, 460, false, &make<LettuceChopObj>, 0, NO_FRAMES},                     // 51
    {"MeatChopObj", 220, 515, false, &make<MeatChopObj>, 3, {{{1, 5}, {-1, 0}, {-1, 0}}}},        // 52
    {"KimchiObj", 60, 420, false, &make<KimchiObj>, 0, NO_FRAMES},                                // 53
    {"KiwiSkinObj", 220, 520, true, &make<KiwiSkinObj>, 4, NO_FRAMES},                            // 54
    {"CucumberHObj", 40, 430, false, &make<CucumberHObj>, 2, {{{0, 3}, {-1, 0}, {-1, 0}}}},       // 55
    {"MangoObj", 90, 470, false, &make<MangoObj>, 0, NO_FRAMES},                                  // 56
    {"PumpkinObj", 80, 470, false, &make<PumpkinObj>, 3, NO_FRAMES},                              // 57
    {"CarrotObj", 80, 480, false, &make<CarrotObj>, 3, NO_FRAMES},                                // 58
    {"PotatoSkinObj", 240, 520, true, &make<PotatoSkinObj>, 5, {{{1, 2}, {2, 5}, {-1, 0}}}},      // 59
    {"PeaObj", 210, 500, false, &make<PeaObj>, 2, {{{0, 8}, {-1, 0}, {-1, 0}}}},                  // 60
    {"CucumberDObj", 20, 480, false, &make<CucumberDObj>, 0, NO_FRAMES},                          // 61
    {"PickleObj", 90, 470, false, &make<PickleObj>, 0, NO_FRAMES},                                // 62
    {"TomatoObj", 160, 480, false, &make<TomatoObj>, 2, {{{0, 2}, {-1, 0}, {-1, 0}}}},            // 63
    {"PorkBellyObj", 90, 460, false, &make<PorkBellyObj>, 0, NO_FRAMES},                          // 64
    {"TofuObj", 100, 440, false, &make<TofuObj>, 0, NO_FRAMES},                                   // 65
    {"ChickenBObj", 65, 365, false, &make<ChickenBObj>, 0, NO_FRAMES},                            // 66
    {"MackerelObj", 55, 455, false, &make<MackerelObj>, 0, NO_FRAMES},                            // 67
    {"MangoChopObj", 240, 520, false, &make<MangoChopObj>, 3, {{{0, 2}, {1, 3}, {-1, 0}}}},       // 68
    {"CakePieceObj", 100, 450, false, &make<CakePieceObj>, 3, NO_FRAMES},                         // 69
    {"RaspberryObj", 110, 420, false, &make<RaspberryObj>, 2, {{{0, 9}, {-1, 0}, {-1, 0}}}},      // 70
    {"RiceCakeObj", 125, 460, false, &make<RiceCakeObj>, 1, {{{0, 2}, {-1, 0}, {-1, 0}}}},        // 71
    {"BananaSkinObj", 160, 330, false, &make<BananaSkinObj>, 2, {{{1, 4}, {-1, 0}, {-1, 0}}}},    // 72
    {"CucumberChopObj", 40, 430, false, &make<CucumberChopObj>, 4, CUCUMBER_FRAMES},              // 73
    {"RollCakeObj", 70, 460, false, &make<RollCakeObj>, 0, NO_FRAMES},                            // 74
    {"MacBreadObj", 130, 440, false, &make<MacBreadObj>, 2, NO_FRAMES},                           // 75
    {"RollBreadObj", 220, 415, false, &make<RollBreadObj>, 2, NO_FRAMES},                         // 76
    {"HardRollObj", 100, 390, false, &make<HardRollObj>, 3, {{{0, 2}, {-1, 0}, {-1, 0}}}},        // 77
    {"HardRollObj2", 100, 390, false, &make<HardRollObj2>, 6, NO_FRAMES},                         // 78
    {"SweetPotatoObj", 90, 470, false, &make<SweetPotatoObj>, 0, NO_FRAMES},                      // 79
}};

// Stands in for ids outside the table. Its empty name, null maker and zero counts let the queries
// answer without a range check of their own.
const CutRecipe NO_RECIPE = {"", 0, 0, false, nullptr, 0, NO_FRAMES};

// Only traces the reason; the caller still has to return false itself.
void refuse(int id, const std::string& why) {
  rt::trace("cut", "addObj " + std::to_string(id) + " refused: " + why);
}

}  // namespace

// The position in the table is the id, so rows can't be reordered or removed without shifting
// every id after them. The reference points to static data and stays valid.
const CutRecipe& cutRecipe(int id) {
  if (id < 0 || id >= CutTemplete::ID_COUNT) return NO_RECIPE;
  return RECIPES[static_cast<size_t>(id)];
}

// Not a unique key: ids 32 and 33 both answer "PaprikaChopObj". An id out of range gives an empty
// string, not null.
const char* CutTemplete::className(int id) {
  return cutRecipe(id).className;
}

// False for an id out of range as well, since NO_RECIPE has no maker.
bool CutTemplete::isBuilt(int id) {
  return cutRecipe(id).make != nullptr;
}

// A slice row, where the id has one, overrides the table's count, so a 0 in the table need not
// mean that no texture is wanted. An id that can't be built needs 0.
int CutTemplete::texturesNeeded(int id) {
  if (!isBuilt(id)) return 0;
  if (const SliceRow* row = SliceObj::rowOf(id)) return SliceObj::texturesNeeded(*row);
  return cutRecipe(id).texturesNeeded;
}

// True for four ids, 27, 31, 54 and 59; the others are made untouchable when added.
bool CutTemplete::staysTouchable(int id) {
  return cutRecipe(id).touchable;
}

// Gives (0, 0) for an id out of range, which looks like a real place, so check the id first where
// that matters.
rt::Point CutTemplete::placeOf(int id) {
  const CutRecipe& r = cutRecipe(id);
  return {r.x, r.y};
}

// Takes the list by value and moves it into the cutter at the end, so every check that reads it
// has to come before the maker runs. The tests also depend on their order: the length check makes
// the later indexing valid.
bool CutTemplete::addObj(int id, CutTextures textures) {
  // cutRecipe() would accept a bad id too, but the trace would then complain of a missing maker
  // under an empty name.
  if (id < 0 || id >= ID_COUNT) {
    refuse(id, "ids run from 0 to 79");
    return false;
  }
  const CutRecipe& recipe = cutRecipe(id);
  if (!recipe.make) {
    refuse(id, std::string(recipe.className) + " has no maker");
    return false;
  }
  const int need = texturesNeeded(id);
  // Longer lists pass, and entries beyond the needed ones are not examined. The cucumber to chop
  // (id 73) with three textures is refused as needing 4, got 3.
  if (static_cast<int>(textures.size()) < need) {
    refuse(id, std::string(recipe.className) + " needs " + std::to_string(need) + " textures, got " +
                   std::to_string(textures.size()));
    return false;
  }
  // Each needed entry must hold at least one frame and no null one. A picture that
  // CutPictures::load() didn't find arrives as an empty entry and is refused here with its index.
  for (int i = 0; i < need; ++i) {
    const CutTexture& entry = textures[static_cast<size_t>(i)];
    if (entry.empty() || std::find(entry.begin(), entry.end(), nullptr) != entry.end()) {
      refuse(id, std::string(recipe.className) + ": texture " + std::to_string(i) + " is missing");
      return false;
    }
  }
  // A copy, because the recipe is const and a slice member may replace slot 0 below. A slice row
  // that wants a single frame needs no slot, as the loop above has already ensured one.
  auto frames = recipe.frames;
  if (const SliceRow* row = SliceObj::rowOf(id); row && SliceObj::framesNeeded(*row) > 1)
    frames[0] = {0, SliceObj::framesNeeded(*row)};
  // For the onion to chop (id 50) this asks for five frames in texture 1 and five in texture 2. In
  // the table each index is below its row's texture count, so a new slot must keep to that or the
  // access below would run past the list.
  for (const auto& [index, count] : frames) {
    if (index < 0) continue;
    const size_t got = textures[static_cast<size_t>(index)].size();
    if (static_cast<int>(got) < count) {
      refuse(id, std::string(recipe.className) + ": texture " + std::to_string(index) + " needs " +
                     std::to_string(count) + " frames, got " + std::to_string(got));
      return false;
    }
  }

  // The list is moved from here on and must not be read again.
  std::shared_ptr<CutTemplete> obj = recipe.make(std::move(textures));
  addChild(obj);
  // Two cutters of the same class get the same name, so a lookup by name can't tell the red pepper
  // from the green one.
  obj->name = recipe.className;
  // Only ever switches touch off; for the touchable rows the cutter's own setting stands.
  if (!recipe.touchable) obj->touchable = false;
  // Puts the bread's pivot at half its size, so its table position (157, 538) is its middle
  // instead of its corner. The bounds are taken in its own space, and rounding down keeps the
  // pivot on whole pixels: a width of 301 gives 150.
  if (id == BREAD) {
    const rt::Rect b = obj->getBounds(obj.get());
    obj->pivotX = std::floor(b.width / 2);
    obj->pivotY = std::floor(b.height / 2);
  }
  obj->x = recipe.x, obj->y = recipe.y;
  // nextAct() is virtual, so a finished cutter reaches the override of the step it belongs to,
  // such as ActCut's. The lambda holds a plain pointer to the parent, which keeps the two from
  // owning each other.
  obj->setCallBackFunc([this] { nextAct(); });
  // Stored by id, and only after every check has passed, so a refused call leaves the slot as it
  // was.
  _vBody[static_cast<size_t>(id)] = obj;
  return true;
}

}  // namespace game
