#pragma once
// The top bar across the 480 x 800 stage: the level meter, the gold plate with its counter, the shop
// button and the settings button with its pull-down (collection, series games, sound, help) and the
// badge for new collection entries. Once shown it stays on the stage over every screen.
//
// Built in two steps: the constructor only registers the bar with DataMgr (so later gold changes
// reach showGold); drawGame builds the pictures once. Everything but drawGame does nothing before
// it. The buttons' popups go to the root by key; the root decides whether to close the pull-down.
// Safe to call from a listener. The bar must be owned by a shared_ptr (display objects are).

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/objects/HeartBtn.h"
#include "game/objects/NumObj.h"
#include "game/ui/PopMsgRoot.h"
#include "runtime/anim/Juggler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"

namespace game {

class TopInter : public rt::Sprite, public DataMgr::GoldShow {
 public:
  /// Where each part stands, in stage pixels.
  static constexpr float METER_X = 42, METER_Y = 40;
  static constexpr float GOLD_X = 202, GOLD_Y = 30;           // centre of the plate
  static constexpr float GOLD_NUM_DX = 54, GOLD_NUM_DY = 15;  // from the plate's top-left corner
  static constexpr float SHOP_X = 323, SHOP_Y = 1;
  static constexpr float SETUP_X = 414, SETUP_Y = 3;
  static constexpr float PANEL_X = 402, PANEL_CLOSED_Y = -435, PANEL_OPEN_Y = -150;
  static constexpr float BADGE_X = 390, BADGE_CLOSED_Y = 0, BADGE_OPEN_Y = 55;
  static constexpr int GOLD_DIGITS = 9;
  static constexpr double COUNT_SECONDS = 0.3;
  static constexpr float PULSE_SCALE = 1.05f;
  static constexpr double PULSE_SECONDS = 0.2;

  /// The four pull-down buttons, in this order in pullDown().
  enum PullDown { COLLECTION = 0, AWARD = 1, SOUND = 2, HELP = 3 };
  struct PullDownPlace {
    float x, y;
  };
  static constexpr std::array<PullDownPlace, 4> PULL_DOWN_PLACES{
      {{409, 66}, {410, 123}, {411, 203}, {415, 282}}};

  /// `root` (not owned; may be null: the buttons then open nothing) must outlive the bar.
  explicit TopInter(PopMsgRoot* root);
  ~TopInter() override;

  /// Builds every part once (the level meter last, over the rest), hands the meter to HeartMgr,
  /// leaves the bar hidden. Later calls do nothing.
  void drawGame();
  /// Shows the bar: starts the meter, arms the six buttons (once, however often it is called), the
  /// player's gold without counting, the sound button after SoundMgr's volume, the pull-down closed.
  /// Traces what the counter and the meter show ("[topbar] gold G, hearts E (level L)").
  void init();
  /// Opens or closes the pull-down at once and brings the badge up to date.
  void controlSetup(bool open);
  /// Shows a gold total: counted over COUNT_SECONDS with a pulse of the plate, or at once. The
  /// player state's changes come here less the gold of the pickups still on their way.
  void showGold(int value, bool animate = false);
  /// The player state's total: shown less the gold still flying to the counter. Nothing after dispose.
  void showGoldTotal(int total, bool animate) override;

  /// The root's layer over the screens in which the meter's pickups fly (see HeartBtn); kept for a
  /// meter drawn later.
  void setPickupLayer(const std::shared_ptr<rt::Sprite>& layer);
  /// The screen is left: the pickups on show arrive at once (HeartBtn::settleAll). Nothing before
  /// drawGame.
  void settlePickups();

  bool isOpen() const { return _isOpen; }
  bool drawn() const { return _drawn; }

  /// Null before drawGame.
  const std::shared_ptr<rt::Sprite>& goldPlate() const { return _goldPlate; }
  const std::shared_ptr<NumObj>& goldNum() const { return _goldNum; }
  const std::shared_ptr<rt::Button>& shopBtn() const { return _shopBtn; }
  const std::shared_ptr<rt::Button>& setupBtn() const { return _setupBtn; }
  const std::shared_ptr<rt::Image>& setupPanel() const { return _setupPanel; }
  const std::shared_ptr<rt::Button>& pullDown(PullDown which) const { return _pullDown[which]; }
  const std::shared_ptr<rt::Image>& badge() const { return _badge; }
  /// The level meter, which also owns the reward pickups; it lies at the bar's origin and centres its
  /// heart on (METER_X, METER_Y). Null before drawGame.
  const std::shared_ptr<HeartBtn>& meter() const { return _meter; }

  void dispose() override;

 private:
  void onSetup();
  void onCollection();
  void onAward();
  void onSound();
  void onHelp();
  void onShop();
  void openPopup(const char* key);
  /// The part of a gold total that the counter shows: without the gold still flying to it.
  int shownGold(int total) const;
  void showSoundState();

  PopMsgRoot* _root;
  std::shared_ptr<HeartBtn> _meter;
  std::shared_ptr<rt::Sprite> _pickupLayer;
  std::shared_ptr<rt::Sprite> _goldPlate;
  std::shared_ptr<NumObj> _goldNum;
  std::shared_ptr<rt::Button> _shopBtn, _setupBtn;
  std::shared_ptr<rt::Image> _setupPanel, _badge;
  std::array<std::shared_ptr<rt::Button>, 4> _pullDown;
  rt::JuggleId _pulse{};
  bool _isOpen = false;
  bool _drawn = false;
  /// Takes the bar off the player state, when it is the one registered there.
  void unregister();
};

}  // namespace game
