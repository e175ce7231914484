/*
 * Hosts the screens and popups on one display tree and moves the player between screens.
 * initScreens builds the tree once, bottom layer first; later calls find a layer by class name or
 * a screen by either of its names. A change runs through onChangeScreen, which covers the stage
 * and waits, then carryOut, which leaves the old screen and enters the new one. _changing bars a
 * second change during the wait, and _nowScreen tells popups, background and ad chance where the
 * player is. Timed steps hang on the app's juggler.
 */
#include "game/Game.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/adtez/DeviceService.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/HouseAdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "game/screens/InBoard.h"
#include "game/screens/InCook.h"
#include "game/screens/InDeco.h"
#include "game/screens/InEat.h"
#include "game/screens/InFriend.h"
#include "game/screens/InGame.h"
#include "game/screens/InWash.h"
#include "game/screens/InZelu.h"
#include "game/screens/Intro.h"
#include "game/ui/PopAlarm.h"
#include "game/ui/PopAwards.h"
#include "game/ui/PopCollection.h"
#include "game/ui/PopHeart.h"
#include "game/ui/PopHelp.h"
#include "game/ui/PopHouseRank.h"
#include "game/ui/PopImgNotice.h"
#include "game/ui/PopKing.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopNewGame.h"
#include "game/ui/PopRandVote.h"
#include "game/ui/PopRank.h"
#include "game/ui/PopShop.h"
#include "game/ui/TopInter.h"
#include "game/util/Lang.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/app/Heap.h"
#include "runtime/app/Random.h"
#include "runtime/device/Device.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Texture.h"
#include "runtime/events/Event.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

// Null when the platform has no app. Callers then either do the timed step at once, as
// onChangeScreen does, or skip it, as carryOut does with the ad chance.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

/// A popup argument as JSON: the game hands lists and records as JSON; anything else is null.
nlohmann::json jsonOf(const std::any& a) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
  // argument ends as JSON null.
  if (const auto* j = std::any_cast<nlohmann::json>(&a)) return *j;
  return nullptr;
}

/// A popup argument as text (a string, or a JSON string); "" for anything else.
std::string textOf(const std::any& a) {
  if (const auto* s = std::any_cast<std::string>(&a)) return *s;
  // A string literal is stored in std::any as const char*, not as std::string, so it needs its own
  // test. A null pointer becomes empty text.
  if (const auto* c = std::any_cast<const char*>(&a)) return *c ? *c : "";
  if (const auto* j = std::any_cast<nlohmann::json>(&a); j && j->is_string()) return j->get<std::string>();
  return {};
}

/// The level popup's argument: a list whose first element is true opens the level-up view.
bool levelUpFlag(const std::any& a) {
  // The order of the tests matters: list[0] needs a non-empty array, and get<bool> throws on
  // another type. [true] gives true; [], [1] and null give false.
  const nlohmann::json list = jsonOf(a);
  return list.is_array() && !list.empty() && list[0].is_boolean() && list[0].get<bool>();
}

/// The rate prompt in the player's language; `yes` is the index of the button that rates.
struct RatePrompt {
  const char* title;
  const char* text;
  const char* first;
  const char* second;
  // Counts in the order first, second: 0 for the Korean and Japanese prompts, 1 for the English
  // one, whose first button is NO.
  int yes;
};
constexpr RatePrompt RATE_KO{"평가하기",
                             "좋은 평가(★★★★★) 주시고 가세요~ 다운로드와 피드백, 별점 평가가 큰 힘이 됩니다.",
                             "네", "아니오", 0};
constexpr RatePrompt RATE_JA{
    "評価", "良い評価(★★★★★)をください〜ダウンロードとフィードバック,星点評価が大きな力となります.", "はい",
    "いいえ", 0};
constexpr RatePrompt RATE_EN{"Rate & review", "Did you have fun games? Rate please~ (★★★★★)", "NO", "YES", 1};

}  // namespace

// initScreens picks rows by index, so the order here must match the numbers it passes. A change id
// joins names from two rows: "gameToCook" leaves "game" and enters "Cook".
const std::array<Game::ScreenRow, 9> Game::SCREENS{{
    {"intro", "Intro", -1},
    {"game", "Game", SoundMgr::BGM0},
    {"board", "Board", SoundMgr::BGM0},
    {"cook", "Cook", SoundMgr::BGM1},
    {"deco", "Deco", SoundMgr::BGM2},
    {"eat", "Eat", SoundMgr::BGM1},
    {"zelu", "Zelu", SoundMgr::BGM2},
    {"wash", "Wash", SoundMgr::BGM2},
    {"friend", "Friend", -1},
}};

Game::Game() {
  // Without ads the height is 0 and initScreens adds no mask layer. On Android a dp from 1 to 400,
  // such as 360, gives 44; a larger one, or one of 0 or below, gives 64.
  if (Main::debug || !Main::adFlag) {
    _maskHeight = 0;
  } else if (Main::android()) {
    const int dp = DeviceService::get().getDp();
    _maskHeight = dp > 0 && dp <= 400 ? 44 : 64;
  } else {
    _maskHeight = 64;
  }
  // Comes after the height is settled, because initScreens reads _maskHeight to decide on the
  // mask.
  buildOnce();
}

Game::~Game() {
  // The message box is a single instance that can outlive this root. hasInstance keeps the
  // destructor from creating one, and the comparison leaves the box alone when another root has
  // taken it over.
  if (PopMsg::hasInstance() && PopMsg::getInstance().getGame() == this)
    PopMsg::getInstance().setGame(nullptr);
}

// ---- building ----------------------------------------------------------------------------------

void Game::addLayer(const std::string& className, const std::shared_ptr<rt::DisplayObject>& layer) {
  // Names, lookup list and children grow together, so the order of the addLayer calls is both the
  // drawing order and the order layerNames reports.
  _layerNames.push_back(className);
  _layers.emplace_back(className, layer);
  addChild(layer);
}

void Game::addScreen(const ScreenRow& row, const std::shared_ptr<Screen>& screen) {
  _screens.push_back({row.left, row.entered, row.music, screen});
}

void Game::addCentred(const std::string& className, const std::shared_ptr<rt::DisplayObject>& popup,
                      float atX, float atY) {
  // The pivot is the middle of the 480 by 800 stage, so the popup's own point (240, 400) lands on
  // (atX, atY). The default position shifts nothing; PopHeart at (240, 350) sits 50 higher.
  popup->pivotX = 240, popup->pivotY = 400;
  popup->x = atX, popup->y = atY;
  addLayer(className, popup);
}

void Game::initScreens() {
  addEventListener(NavigationEvent::CHANGE_SCREEN, this, &Game::onChangeScreen);
  AniMgr& ani = AniMgr::getInstance();
  ani.initData(AniMgr::INTRO);
  ani.initData(AniMgr::COOK);
  FriendMgr::getInstance().init(this);

  // 1-10: the house background and the nine screens. A screen that is not built yet is the labelled
  // placeholder under its names; its issue replaces its one line.
  _bgObj = std::make_shared<BgObj>([this] { return _nowScreen; });
  // The background reads _nowScreen through its callback, so it gets the current name without
  // being told of a change. It exists before the screens that borrow it.
  addLayer("BgObj", _bgObj);
  auto screen = [this](const char* className, std::size_t row, std::shared_ptr<Screen> made) {
    addScreen(SCREENS[row], made);
    addLayer(className, made);
  };
  screen("InGame", 1, std::make_shared<InGame>(*this));
  screen("InBoard", 2, std::make_shared<InBoard>(*this));
  screen("InCook", 3, std::make_shared<InCook>(*this));
  screen("InDeco", 4, std::make_shared<InDeco>(*this));
  _inEat = std::make_shared<InEat>(*this);
  screen("InEat", 5, _inEat);
  screen("InZelu", 6, std::make_shared<InZelu>(*this));
  screen("InWash", 7, std::make_shared<InWash>(*this));
  screen("InFriend", 8, std::make_shared<InFriend>(*this));
  _intro = std::make_shared<Intro>(*this);
  // The title uses row 0 but is added last of the screens, so it is drawn over the other eight.
  // _intro keeps it alive after carryOut empties its slot.
  screen("Intro", 0, _intro);
  // The reward pickups fly over every screen and under every popup, whose dim covers them.
  _pickups = std::make_shared<rt::Sprite>();
  addLayer("Pickups", _pickups);

  // 11-16: popups over the screens, centred on the stage.
  addCentred("PopRank", std::make_shared<PopRank>(this));
  addCentred("PopHouseRank", std::make_shared<PopHouseRank>(this));
  addCentred("PopKing", std::make_shared<PopKing>(this));
  addCentred("PopShop", std::make_shared<PopShop>(this));
  addCentred("PopHelp", std::make_shared<PopHelp>(this));
  addCentred("PopAwards", std::make_shared<PopAwards>(this));
  // 17: the top bar, drawn on request (makeScreen "interface").
  _topInter = std::make_shared<TopInter>(this);
  _topInter->setPickupLayer(_pickups);
  addLayer("TopInter", _topInter);
  // 18-21.
  addCentred("PopRandVote", std::make_shared<PopRandVote>(this));
  addCentred("PopHeart", std::make_shared<PopHeart>(this), 240, 350);
  _popAlarm = std::make_shared<PopAlarm>();
  addLayer("PopAlarm", _popAlarm);
  addCentred("PopCollection", std::make_shared<PopCollection>(this));
  // 22-25: the message box, the picture notice, the install-offer holder, the new games.
  PopMsg& box = PopMsg::getInstance();
  // The box is not made by this root, so it has to be told which root it serves; the destructor
  // undoes this.
  box.setGame(this);
  box.x = 240, box.y = 400;
  addLayer("PopMsg", box.shared());
  auto notice = std::make_shared<PopImgNotice>(this, Assets::getPopup()->getTexture("xBtn0000"),
                                               "SOUND_POP_OPEN", "SOUND_POP_CLOSE");
  notice->x = 240, notice->y = 400;
  addLayer("PopImgNotice", notice);
  _adfreeHolder = std::make_shared<rt::Sprite>();
  _adfreeHolder->x = 425, _adfreeHolder->y = 55;
  addLayer("AdfreeHolder", _adfreeHolder);
  AdService::get().setAdfreeBtn(*_adfreeHolder);
  auto newGames = std::make_shared<PopNewGame>(this);  // at the stage origin, not centred
  addLayer("PopNewGame", newGames);

  // 26-28: the transition picture and the spinner, above every screen and popup.
  _interLoad = std::make_shared<rt::Image>(Assets::getAtlas()->getTexture("interLoad0000"));
  _interLoad->visible = false;
  _interLoad->touchable = false;
  addLayer("interLoad", _interLoad);
  // Twice the stage in each direction: it spans x -240 to 720 and y -320 to 1280, so areas outside
  // 480 by 800 are covered too. Unlike the arrow it is left touchable, which is how it holds
  // touches back.
  _spinnerDim = std::make_shared<rt::Quad>(960.f, 1600.f, 0x000000);
  _spinnerDim->alpha = 0.1f;
  _spinnerDim->x = 240 - 480, _spinnerDim->y = 480 - 800;
  _spinnerDim->visible = false;
  addLayer("spinnerDim", _spinnerDim);
  _spinnerArrow = std::make_shared<rt::Image>(Assets::getAtlas()->getTexture("loadingArrow0000"));
  // The arrow turns about its pivot, which lies 4 to the left of the picture's middle.
  _spinnerArrow->pivotX = _spinnerArrow->width() / 2 - 4;
  _spinnerArrow->pivotY = _spinnerArrow->height() / 2;
  _spinnerArrow->x = 240, _spinnerArrow->y = 400;
  _spinnerArrow->visible = false;
  _spinnerArrow->touchable = false;
  addLayer("spinnerArrow", _spinnerArrow);

  // 29-30: the house-ad banner and, with ads on, the mask under the banner advert.
  addLayer("HouseAdMgr", HouseAdMgr::getInstance().shared());
  if (_maskHeight > 0) {
    auto bannerMask = std::make_shared<rt::Image>(Assets::getTexture("Bgmask_H"));
    bannerMask->setHeight(static_cast<float>(_maskHeight));
    // Puts the mask's lower edge on the stage's: a height of 64 starts at y 736.
    bannerMask->y = static_cast<float>(800 - _maskHeight);
    _bannerMask = bannerMask;
    addLayer("Bgmask_H", bannerMask);
  }
}

void Game::setMain(Main* main) {
  _main = main;
  // The root must be built by now, or the title and the eating screen are still null. The raw
  // pointers stay valid while the root lives, because _intro and _inEat share ownership.
  ConnectMgr::getInstance().setGame(this, main, _intro.get(), _inEat.get());
}

void Game::init() {
  if (_intro) _intro->initialize();
}

void Game::makeScreen(const std::string& kind) {
  if (kind == "interface") {
    _topInter->drawGame();
  } else if (kind == "game") {
    if (Screen* hub = getScreen("game")) hub->drawGame();
  }
}

// ---- popups ------------------------------------------------------------------------------------

Popup* Game::getPopup(const std::string& className) const {
  return dynamic_cast<Popup*>(getLayer(className).get());
}

std::shared_ptr<rt::DisplayObject> Game::getLayer(const std::string& className) const {
  for (const auto& [layerName, layer] : _layers)
    if (layerName == className) return layer;
  return nullptr;
}

// The key fixes the type of the arguments: heart and alarm take JSON, king a BoardData,
// notice_img_data two texts. A wrong type does not throw: king is traced and stays closed, the
// others get null, false or empty text. The root must be built, since some keys use its members
// directly.
void Game::showCustomPopup(const std::string& key, const std::any& a, const std::any& b) {
  rt::trace("popup", key);
  auto open = [this](const char* className) {
    if (Popup* p = getPopup(className)) p->init();
  };
  auto closePullDown = [this] {
    if (_topInter && _topInter->drawn()) _topInter->controlSetup(false);
  };
  if (key == "topInter") {
    _topInter->init();
  } else if (key == "shop") {
    closePullDown();
    open("PopShop");
  } else if (key == "heart") {
    // Refused on the title: a level change reported while the game info arrives opens nothing.
    if (_nowScreen != "Intro")
      if (auto* heart = dynamic_cast<PopHeart*>(getPopup("PopHeart"))) heart->init(levelUpFlag(a));
  } else if (key == "help") {
    closePullDown();
    open("PopHelp");
  } else if (key == "collection") {
    open("PopCollection");
    closePullDown();
  } else if (key == "award") {
    closePullDown();
    open("PopAwards");
  } else if (key == "alarm") {
    _popAlarm->init(jsonOf(a));
  } else if (key == "newgame") {
    open("PopNewGame");
  } else if (key == "king") {
    auto* king = dynamic_cast<PopKing*>(getPopup("PopKing"));
    const auto* winner = std::any_cast<BoardData>(&a);
    if (king && winner)
      king->init(*winner);
    else
      rt::trace("popup", "king: no winner's record to show");
  } else if (key == "rank") {
    // Opens only when DataMgr already holds ranking data; otherwise the key does nothing.
    // houserank asks FriendMgr in the same way.
    if (DataMgr::getInstance().getRankData()) open("PopRank");
  } else if (key == "houserank") {
    if (FriendMgr::getInstance().getRankData()) open("PopHouseRank");
  } else if (key == "randvote") {
    open("PopRandVote");
  } else if (key == "notice_img_data") {
    if (auto* notice = dynamic_cast<PopImgNotice*>(getPopup("PopImgNotice")))
      notice->initData(textOf(a), textOf(b));
  } else if (key == "notice_img") {
    open("PopImgNotice");
  } else {
    rt::trace("popup", key + ": no popup of that key");
  }
}

std::shared_ptr<rt::DisplayObject> Game::getPopupObj(const std::string& key) {
  if (key == "topInter") return _topInter;
  if (key == "king") return getLayer("PopKing");
  return nullptr;
}

// ---- spinner and transition --------------------------------------------------------------------

void Game::showMk() {
  // The spinner keeps no count: after two showMk calls a single hideMk takes it away. Before the
  // tree is built there is nothing to show.
  if (!isBuilt()) return;
  // Traced as it changes, so a session shows that every spinner went away again.
  if (!_spinnerDim->visible) rt::trace("spinner", "on");
  _spinnerDim->visible = true;
  _spinnerArrow->visible = true;
  addEventListener(rt::Event::ENTER_FRAME, this, &Game::onSpinnerFrame);
}

void Game::hideMk() {
  if (!isBuilt()) return;
  if (_spinnerDim->visible) rt::trace("spinner", "off");
  _spinnerDim->visible = false;
  _spinnerArrow->visible = false;
  removeEventListener(rt::Event::ENTER_FRAME, this, &Game::onSpinnerFrame);
}

void Game::onSpinnerFrame() {
  // The step is per frame, not per second, so the turning speed follows the frame rate.
  _spinnerArrow->rotation -= 0.2f;
}

bool Game::spinnerShown() const {
  return _spinnerDim && _spinnerDim->visible;
}

bool Game::interloadShown() const {
  return _interLoad && _interLoad->visible;
}

void Game::showInterload() {
  if (!isBuilt()) return;
  SoundMgr& sound = SoundMgr::getInstance();
  // Silence comes first; the other way round, the loading sound would be stopped as well.
  sound.stopAll();
  sound.playSound("SOUND_LOADING");
  rt::Juggler* j = juggler();
  _interLoad->visible = true;
  _interLoad->alpha = 0;
  // With no juggler nothing can fade the picture in, so it is shown opaque at once.
  if (!j) {
    _interLoad->alpha = 1;
    return;
  }
  // A new showing can start while the last one is still fading, and the old tween would pull alpha
  // against the new one.
  j->removeTweens(_interLoad.get());
  j->tween(*_interLoad, FADE_IN_TIME, {{"alpha", 1.f}});
  // Between 0.15 s and 1.2 s the picture is opaque, and the screen change at 0.4 s falls inside
  // that span. The fade-out takes the remaining 0.1 s. The juggler is looked up again when the
  // call runs, not kept from now.
  j->delayedCall(_interLoad.get(), FADE_OUT_START, [this] {
    if (auto* jj = juggler()) jj->tween(*_interLoad, INTERLOAD_TIME - FADE_OUT_START, {{"alpha", 0.f}});
  });
  j->delayedCall(_interLoad.get(), INTERLOAD_TIME, [this] { _interLoad->visible = false; });
}

// ---- screen changes ----------------------------------------------------------------------------

Game::ScreenSlot* Game::slotOf(const std::string& screenName) {
  // Either name finds the slot: "cook" and "Cook" give the same one. The title's slot stays listed
  // with a null screen once it has been left, so callers test the screen as well.
  for (ScreenSlot& s : _screens)
    if (s.left == screenName || s.entered == screenName) return &s;
  return nullptr;
}

const Game::ScreenSlot* Game::slotOf(const std::string& screenName) const {
  for (const ScreenSlot& s : _screens)
    if (s.left == screenName || s.entered == screenName) return &s;
  return nullptr;
}

Screen* Game::getScreen(const std::string& screenName) const {
  const ScreenSlot* s = slotOf(screenName);
  return s ? s->screen.get() : nullptr;
}

void Game::onChangeScreen(rt::Event& e) {
  auto* nav = dynamic_cast<NavigationEvent*>(&e);
  if (!nav) return;
  const std::string id = nav->params.id;
  // The split is at the first "To", case included. In "gameToFriend" it is found at 4, so left is
  // "game" and entered is the text from 6 on, "Friend".
  const std::size_t to = id.find("To");
  if (to == std::string::npos) {
    rt::trace("screen", id + ": not a change id");
    return;
  }
  // A change asked for while one is running (a double tap) is ignored: a screen is never entered
  // twice, nor left before it was entered.
  if (_changing) {
    rt::trace("screen", id + ": ignored, a change is running");
    return;
  }
  const std::string left = id.substr(0, to);
  const std::string entered = id.substr(to + 2);
  // Without the animation the change is done inside this call, with no cover, no loading sound and
  // no decoding ahead.
  if (!nav->params.ani) {
    carryOut(id, left, entered);
    return;
  }
  _changing = true;
  if (left == "game") {
    // The heroine's thumbnail is made while the hub is still uncovered.
    AniMgr& ani = AniMgr::getInstance();
    if (ani.getFactory()) {
      if (auto heroine = std::dynamic_pointer_cast<CharAni>(ani.getChar())) heroine->getCharThumb();
    }
  }
  showInterload();
  // The entered screen's pictures decode on workers while the picture covers the change, and go to
  // the GPU a slice a frame.
  Assets::decodeAhead(entered);
  addEventListener(rt::Event::ENTER_FRAME, this, &Game::onAheadFrame);
  if (rt::Juggler* j = juggler()) {
    // The names are captured by value, because the event need not exist any more when the call
    // runs.
    j->delayedCall(this, CHANGE_TIME, [this, id, left, entered] { carryOut(id, left, entered); });
  } else {
    carryOut(id, left, entered);
  }
}

void Game::carryOut(const std::string& id, const std::string& left, const std::string& entered) {
  // Cleared before either screen runs, so a change asked for from inside initialize is accepted
  // and not ignored.
  _changing = false;
  rt::trace("screen", id);
  // The pickups belong to the screen they were launched on: they arrive now, under the cover.
  if (_topInter) _topInter->settlePickups();
  // The old screen is taken down before the new one is set up. A name with no slot, or a slot with
  // no screen, skips just its own half.
  if (ScreenSlot* out = slotOf(left); out && out->screen) {
    out->screen->disposeTemporarily();
    if (left == "intro") {
      // The title is shown once a run. The object itself stays alive: the game-service client holds it.
      out->screen->removeFromParent(true);
      // Only the slot lets go here; from now on getScreen("intro") gives null.
      out->screen.reset();
    }
  }
  // Set before initialize, so code that asks for the current screen during the entry already gets
  // the new name.
  _nowScreen = entered;
  Assets::dropAhead(entered);
  // The hub's first entry asks with 1, its later entries and most other screens with -1, while
  // Cook and Friend get no chance. The delay counts from here, so after a covered change it ends
  // 1.2 s from the start, as the picture begins to fade.
  if (entered == "Game" && _gameFirst) {
    _gameFirst = false;
    if (rt::Juggler* j = juggler()) j->delayedCall(this, AD_CHANCE_DELAY, [this] { adChance(1); });
  } else if (entered != "Cook" && entered != "Friend") {
    if (rt::Juggler* j = juggler()) j->delayedCall(this, AD_CHANCE_DELAY, [this] { adChance(-1); });
  }
  if (ScreenSlot* in = slotOf(entered); in && in->screen) {
    in->screen->initialize();
    if (in->music >= 0) SoundMgr::getInstance().playMusic(in->music);
  }
  // Once the entered screen has been drawn: textures went to the GPU at their first draw, and what the
  // left screen freed can go back to the system.
  auto settled = [this, entered] {
    rt::Heap::returnFreePages();
    traceMemory(entered);
  };
  // The wait is 0.9 s from here, which in a covered change is 1.3 s after its start, when the
  // picture is hidden.
  if (rt::Juggler* j = juggler())
    j->delayedCall(this, INTERLOAD_TIME - CHANGE_TIME, settled);
  else
    settled();
}

void Game::onAheadFrame() {
  // Takes itself off the frame event as soon as advanceAhead reports that no work is left.
  if (!Assets::advanceAhead()) removeEventListener(rt::Event::ENTER_FRAME, this, &Game::onAheadFrame);
}

void Game::traceMemory(const std::string& screen) {
  if (!rt::tracing()) return;
  const rt::Renderer* renderer = rt::Renderer::primary();
  const rt::Renderer::Memory memory =
      renderer ? renderer->memory() : rt::Renderer::Memory{0, rt::BitmapSource::heldBytes()};
  char line[96];
  // snprintf cuts a long screen name to fit the buffer instead of running past it. A megabyte is
  // 1024 × 1024 bytes here, so 3145728 bytes print as 3.0 MB.
  std::snprintf(line, sizeof line, "%s textures %.1f MB, pixels %.1f MB", screen.c_str(),
                static_cast<double>(memory.textureBytes) / (1024.0 * 1024.0),
                static_cast<double>(memory.pixelBytes) / (1024.0 * 1024.0));
  rt::trace("memory", line);
}

void Game::adChance(double probability) {
  // A banner that shows ends the chance. After the hub's first entry, which passes 1, no popup
  // follows even if none showed; with -1 the random draw decides.
  if (AdService::get().showFullBanner(probability)) return;
  if (probability == 1) return;
  // The screen is read now, at the chance, not when the change began.
  switch (drawOutcome(rt::random(), _nowScreen)) {
    case Chance::RANDVOTE:
      showCustomPopup("randvote");
      break;
    case Chance::RATE:
      linkScorePop();
      break;
    case Chance::NOTHING:
      break;
  }
}

Game::Chance Game::drawOutcome(double r, const std::string& nowScreen) {
  // Both limits are tested on one draw, so the rate prompt gets the range from 0.08 to below 0.3.
  // A draw of 0.05 opens the vote, 0.2 the rate prompt, 0.3 nothing. On the Board 0.05 falls
  // through to the rate prompt.
  if (r < RANDVOTE_CHANCE && nowScreen != "Board") return Chance::RANDVOTE;
  if (r < RATE_CHANCE) return Chance::RATE;
  return Chance::NOTHING;
}

// ---- friend visit, pause, rate prompt ----------------------------------------------------------

void Game::visitFriend(const FriendData& friendData, bool fromRanking) {
  rt::trace("friend", "visit kitchen " + std::to_string(friendData.idx()));
  auto* kitchen = dynamic_cast<InFriend*>(getScreen("friend"));
  if (!kitchen) return;
  // The friend is set before either branch below, because both lead to the kitchen's initialize.
  kitchen->setFriendData(friendData, fromRanking);
  if (_nowScreen == "Friend") {
    showInterload();
    // No change event is sent, since the kitchen is already the current screen. The 0.5 s ends
    // while the picture is opaque, and the raw pointer holds because the root keeps the kitchen.
    if (rt::Juggler* j = juggler())
      j->delayedCall(this, FRIEND_REVISIT_DELAY, [this, kitchen] {
        if (_topInter) _topInter->settlePickups();  // the last kitchen's pickups go with it
        kitchen->initialize();
      });
    return;
  }
  NavigationEvent::changeScreen(*this, "gameToFriend", true);
}

void Game::pauseGame() {
  SoundMgr::getInstance().pauseSound();
}

void Game::continueGame() {
  SoundMgr::getInstance().continueSound();
}

void Game::linkScorePop() {
  if (!Main::android() || Main::debug) return;
  rt::Storage* storage = platform().storage;
  auto marker = storage ? storage->applicationFile(SCORE_FILE) : std::nullopt;
  // The marker records an earlier yes, so the prompt stays away while the file exists. Missing
  // storage ends here too, as marker is then empty.
  if (!marker || storage->exists(*marker)) return;
  rt::Device* device = platform().device;
  if (!device) return;
  const RatePrompt& p = Lang::pick(&RATE_KO, &RATE_JA, &RATE_EN)[0];
  rt::trace("popup", "rate prompt");
  // The callback captures this number alone, so it does not depend on the root still existing when
  // the player answers.
  const int yes = p.yes;
  device->alert().show(p.title, p.text, {p.first, p.second}, [yes](int button) {
    // Another answer writes no marker, so a later chance can show the prompt again.
    if (button != yes) return;
    rt::Storage* s = platform().storage;
    // The market opens whether or not the marker could be written; without it the prompt may
    // return.
    if (auto file = s ? s->applicationFile(SCORE_FILE) : std::nullopt) {
      const std::vector<std::uint8_t> bytes{0x00, 0x01, 0x31};  // "1" with its 16-bit length
      (void)s->writeBytes(*file, bytes);
    }
    ConnectMgr::getInstance().linkMarket();
  });
}

}  // namespace game
