/*
 * Drives one message box from a table of entries. init looks up the entry for a key, pays a bonus
 * or collection reward first, then fills in text, figures, picture, light and buttons and shows
 * the box. A press goes through onButton to runAction, which works on the values kept in _data and
 * _data2. Closing with destroy starts init again for the front of _nextPopData, and that can
 * overwrite _type, _data and _data2, so an action copies what it needs before it closes. tg, th
 * and _bonusW carry a reward from its payment at opening to the wording and to the pickups shown
 * at OK.
 */
#include "game/ui/PopMsg.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/adtez/OfferwallService.h"
#include "game/custom/InGameConst.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/CharAni.h"
#include "game/objects/ItemObj.h"
#include "game/objects/NumObj.h"
#include "game/ui/ExitDialog.h"
#include "game/ui/PopMsgData.h"
#include "game/util/Instances.h"
#include "game/util/Lang.h"
#include "runtime/anim/Juggler.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/device/Device.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// The text starts at x -160, so the full width of 320 is centred on the box. The narrow width
// keeps that left edge and ends at x 10, which leaves the right side free for a figure such as the
// one at x 66.
constexpr float TEXT_W = 320, TEXT_H = 160, NARROW_W = 170;
constexpr float LIGHT_STEP = 0.03f;  // radians per frame
constexpr double REWARD_X = 240, REWARD_Y = 400;

/// x of each button (OK, yes, no, gold-yes, video); the no button stands further right in mode 3.
struct Layout {
  float ok, yes, no, gold, video;
};
constexpr Layout LAYOUT{-53, -120, 5, -160, -53};
constexpr float NO_X_MODE3 = 55;

/// The text of a plain value: a text, a number or a JSON text or number; anything else is empty.
std::string plain(const std::any& v) {
  if (const auto* s = std::any_cast<std::string>(&v)) return *s;
  if (const auto* c = std::any_cast<const char*>(&v)) return *c ? *c : "";
  if (const auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
  // Fractions are cut, not rounded: 12.9 becomes "12". A JSON number with a fraction gets the same
  // treatment below, after the integer test has let whole numbers through unchanged.
  if (const auto* d = std::any_cast<double>(&v)) return std::to_string(static_cast<long long>(*d));
  if (const auto* j = std::any_cast<nlohmann::json>(&v)) {
    if (j->is_string()) return j->get<std::string>();
    if (j->is_number_integer()) return std::to_string(j->get<long long>());
    if (j->is_number()) return std::to_string(static_cast<long long>(j->get<double>()));
  }
  return {};
}

// Reads a value as a whole number, from an int or any JSON number. Text is not parsed, so "12"
// gives nullopt, and a caller can tell a missing number from 0.
std::optional<int> number(const std::any& v) {
  if (const auto* i = std::any_cast<int>(&v)) return *i;
  if (const auto* j = std::any_cast<nlohmann::json>(&v); j && j->is_number()) return j->get<int>();
  return std::nullopt;
}

/// Addresses a notice may open outside the game: the web and the store, nothing local.
/// The heroine's thumbnail as PNG, sent with the eating-ranking entry; empty when she has none yet.
std::vector<std::uint8_t> charThumbPng() {
  auto heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  return heroine ? heroine->getCharThumbPng() : std::vector<std::uint8_t>{};
}

bool openableAddress(const std::string& url) {
  for (std::string_view scheme : {"http://", "https://", "market://"})
    if (url.rfind(scheme, 0) == 0) return true;
  return false;
}

}  // namespace

PopMsg::PopMsg() {
  visible = false;
  buildOnce();
}

PopMsg::~PopMsg() = default;

void PopMsg::build() {
  const std::string lang = Lang::current();
  const std::string faceFrame = Lang::frameName("", Lang::frame());
  auto popup = Assets::getPopup();
  auto popup2 = Assets::getPopup2();
  // The box's pictures live in popup atlas 2; a catalogue that keeps one in atlas 1 still serves it.
  auto getTexture = [&](const std::string& texName, bool first = false) -> std::shared_ptr<rt::Texture> {
    // Atlas 2 is asked first unless `first` is set, and atlas 1 is the last resort in either case.
    // A name found nowhere is noted in _missing and comes back as null, so the part is still
    // created and later code can use it without a null check.
    std::shared_ptr<rt::Texture> t;
    if (first && popup) t = popup->getTexture(texName);
    if (!t && popup2) t = popup2->getTexture(texName);
    if (!t && popup) t = popup->getTexture(texName);
    if (!t) {
      _missing.push_back(texName);
      rt::trace("popmsg", "missing picture " + texName);
    }
    return t;
  };

  // Twice 480 by twice 800, shifted by half its size, so the dark backdrop is centred on the box's
  // own origin. Being a child of the box, it also grows with the opening tween. Children are added
  // from back to front, so the order of the addChild calls decides what covers what.
  _backBox = std::make_shared<rt::Quad>(960, 1600, 0x000000);
  _backBox->alpha = 0.7f;
  _backBox->x = -480;
  _backBox->y = -800;
  addChild(_backBox);

  _bgEff = std::make_shared<rt::Image>(getTexture("lightBgEff0000", true));
  // The pivot is put in the middle so that onEnterFrame turns the light about its centre; with the
  // default corner pivot it would swing round the box.
  _bgEff->pivotX = _bgEff->width() / 2;
  _bgEff->pivotY = _bgEff->height() / 2;
  _bgEff->blendMode = rt::BlendMode::ADD;
  _bgEff->setScale(2.3f);
  _bgEff->touchable = false;
  _bgEff->visible = false;
  addChild(_bgEff);

  _bg = std::make_shared<rt::Image>(getTexture("popBgS0000"));
  _bg->x = -_bg->width() / 2;
  _bg->y = -_bg->height() / 2;
  addChild(_bg);

  if (popup2) _addonFrames = popup2->getTextures("msgPopAdd");
  if (_addonFrames.empty()) _missing.push_back("msgPopAdd0000");
  _addon = std::make_shared<rt::Image>(_addonFrames.empty() ? nullptr : _addonFrames.front());
  _addon->touchable = false;
  _addon->visible = false;
  addChild(_addon);

  _goldBg = std::make_shared<rt::Image>(getTexture("goldBg0000"));
  _goldBg->x = -90;
  _goldBg->touchable = false;
  _goldBg->visible = false;
  addChild(_goldBg);

  _numObj = std::make_shared<NumObj>(6, NumObj::PYM2, false, NumObj::RIGNT);
  _numObj->touchable = false;
  _numObj->visible = false;
  addChild(_numObj);

  // Buttons start hidden and without an x. setButton gives them both, and the listener, at each
  // opening.
  auto button = [&](std::shared_ptr<rt::Texture> up) {
    auto b = std::make_shared<rt::Button>(std::move(up));
    b->y = BUTTON_Y;
    b->visible = false;
    addChild(b);
    return b;
  };
  // Faces by language: frame 0000 Korean, 0001 English, 0002 Japanese.
  auto face = [&](const std::string& prefix) { return getTexture(prefix + faceFrame); };
  _okBtn = button(face("okBtn"));
  _yesBtn = button(face("yesBtn"));
  _noBtn = button(face("noBtn"));
  _yesBtn2 = button(getTexture("yesBtn20000"));
  // Without its own face the gold-yes button wears the yes face, so the offer can still be taken.
  if (!_yesBtn2->upState()) _yesBtn2->setUpState(_yesBtn->upState());
  _goldNum = std::make_shared<NumObj>(6, NumObj::PYM2, false, NumObj::CENTER);
  _goldNum->x = -2;  // six places span the button, so the price stands centred on it
  _goldNum->y = 30;
  _goldNum->touchable = false;
  _goldNum->visible = false;
  // As a child of the button, the price moves and hides with it, and its position is relative to
  // the button. Its own visible flag only decides whether a price is drawn on the button.
  _yesBtn2->addChild(_goldNum);
  _videoBtn = button(face("videoBtn"));

  _msgTxt = std::make_shared<rt::TextField>(TEXT_W, TEXT_H, "", "Verdana", 18, 0x4a2c14);
  _msgTxt->x = -160;
  _msgTxt->y = -110;
  _msgTxt->setHAlign(rt::HAlign::CENTER);
  _msgTxt->setVAlign(rt::VAlign::CENTER);
  // A long text (a notice, the English bonus beside its picture) shrinks rather than run off the box.
  _msgTxt->setAutoScale(true);
  _msgTxt->touchable = false;
  addChild(_msgTxt);
}

const std::string& PopMsg::text() const {
  // The result is a reference, so the empty text has to outlive the call; a local string would
  // leave the caller with a dangling reference.
  static const std::string empty;
  return _msgTxt ? _msgTxt->text() : empty;
}

bool PopMsg::lightShown() const {
  return _bgEff && _bgEff->visible;
}

float PopMsg::lightRotation() const {
  return _bgEff ? _bgEff->rotation : 0;
}

namespace {

/// Whether the OK of a message pays the player: such a message must never be replaced unpaid.
bool okPays(const std::string& key) {
  const MsgEntry* entry = MsgTable::find(key);
  if (!entry) return false;
  switch (entry->okAction) {
    case MsgAction::PAY_BONUS:
    case MsgAction::COLLECTION_REWARD:
    // Listed although this reward is not paid at opening: runAction asks for it only when OK is
    // pressed, so replacing the message before that would lose it.
    case MsgAction::DAY_KING_REWARD:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Opens in a fixed order: the checks that may queue or drop the message, the reset of what the
// last one left, the payment, and only then the wording, because fills and figureValue read the
// tg, th and _bonusW that the payment sets. An entry that does not pay is replaced at once, and
// its own values are not put back later.
void PopMsg::init(const std::string& key, std::any a, std::any b) {
  ensureBuilt();
  if (visible && okPays(_type)) {
    // A later message waits behind one whose OK pays, instead of replacing it unpaid.
    rt::trace("message", key + " waits behind " + _type);
    _nextPopData.push_back({key, std::move(a), std::move(b)});
    return;
  }
  // The collection flag doubles as the proof that the reward is still due. payCollection sets it
  // to 0, so a second request stops here before it can pay again or disturb a message already on
  // show.
  if (const MsgEntry* e = MsgTable::find(key);
      e && e->okAction == MsgAction::COLLECTION_REWARD && FoodMgr::getInstance().getIsCollection() <= 0) {
    // Asked twice (two hub entries in a row): the first one paid it, this one has nothing to say.
    rt::trace("message", key + " already taken");
    if (!visible) destroy();  // the next queued message, if any, opens instead
    return;
  }
  rt::trace("message", key);
  if (auto* app = platform().app) {
    // An opening tween still running from the previous message would fight over the scale with the
    // new one, so it is removed before the box restarts at half size.
    app->juggler().removeTweens(this);
    setScale(0.5f);
    app->juggler().tween(*this, 0.3, {{"scale", 1.f}}, {.transition = rt::Transitions::easeOutBack});
  }
  _type = key;
  _msgTxt->setVAlign(rt::VAlign::CENTER);
  _msgTxt->setBoxSize(TEXT_W, TEXT_H);
  // The parts are shared by all messages, so extras of the previous one are hidden here and shown
  // again below only when the new entry asks for them.
  _addon->visible = _goldBg->visible = _numObj->visible = _goldNum->visible = false;

  const std::string& lang = Lang::current();
  const bool ja = Lang::ja();
  _msgTxt->setFontName(ja ? "" : "Verdana");
  _msgTxt->setFontSize(ja ? 16 : 18);
  _msgTxt->setBold(ja);

  const MsgEntry* entry = MsgTable::find(key);
  if (!entry) {
    // Every key the game opens has an entry; a wrong one shows itself with OK, so it can be closed.
    rt::trace("popmsg", "no message " + key);
    _msgTxt->setText(key);
    setButton(MsgButtons::OK);
    visible = true;
    return;
  }

  // A reward message pays as it opens and announces what it paid; its OK only shows the pickups.
  bool heartsWithheld = false;
  switch (entry->okAction) {
    case MsgAction::PAY_BONUS:
      heartsWithheld = payBonus();
      break;
    case MsgAction::COLLECTION_REWARD:
      heartsWithheld = payCollection();
      break;
    case MsgAction::DAY_KING_REWARD:
      // Nothing is paid here. The level alone decides whether the text should leave out the
      // hearts.
      heartsWithheld = DataMgr::getInstance().getLevel() >= DataMgr::MAX_LEVEL;
      break;
    default:
      break;
  }
  // Only the text and its fills come from the alternative entry. Picture, figure, buttons, light
  // and sounds stay those of the message that was asked for.
  const MsgEntry* wording = entry;
  if (heartsWithheld && !entry->withoutHearts.empty())
    if (const MsgEntry* gold = MsgTable::find(entry->withoutHearts)) wording = gold;
  // Must run before the values are moved into _data and _data2 further down, since a moved-from
  // value would leave the text without its fills. The same holds for the figure read from b.
  const std::vector<MsgArg> args = fills(*wording, a, b);
  _msgTxt->setText(MsgTable::text(*wording, lang, args));

  if (entry->topPicture && !_addonFrames.empty()) {
    // A picture number past the end shows the last frame: with three frames, number 5 becomes
    // index 2. The size is readjusted before the x below is worked out from the width, otherwise
    // the picture would be centred by the previous frame's width.
    _addon->setTexture(_addonFrames[std::min<std::size_t>(*entry->topPicture, _addonFrames.size() - 1)]);
    _addon->readjustSize();
  }
  if (entry->topPicture) {
    _addon->x = -_addon->width() / 2 - 2;
    _addon->y = -138;
    _addon->visible = true;
  }
  if (entry->narrow) _msgTxt->setBoxSize(NARROW_W, TEXT_H);
  const bool hasFigure = entry->figureValue.has_value();
  const int figure = hasFigure ? figureValue(*entry->figureValue, b) : 0;
  switch (entry->figure) {
    case MsgFigure::PLATE:
      _goldBg->visible = true;
      _numObj->x = -80;
      _numObj->y = 5;
      _numObj->visible = true;
      if (hasFigure) _numObj->num(figure);
      break;
    case MsgFigure::AT_PICTURE:
      _numObj->x = 66;
      _numObj->y = -107;
      _numObj->visible = true;
      if (hasFigure) _numObj->num(figure);
      break;
    case MsgFigure::GOLD_YES:
      _goldNum->visible = true;
      if (hasFigure) _goldNum->num(figure);
      break;
    case MsgFigure::NONE:
      break;
  }
  if (entry->light) showLight(true);

  switch (entry->data) {
    case MsgData::ICON_CALLBACK:
    case MsgData::CALLBACK:
    case MsgData::ENTRY_ID:
    case MsgData::TEXT:
    case MsgData::NUMBER:
      _data = std::move(a);
      break;
    case MsgData::BUY_TRIAL_PRICE:
    case MsgData::TEXT_ACTION:
      // A notice without an action stores none, so its OK never runs an earlier notice's.
      _data = std::move(a);
      _data2 = std::move(b);
      break;
    case MsgData::NONE:
    case MsgData::IGNORED:
      break;
  }
  MsgButtons mode = entry->buttons;
  // The second value is read from _data2 because b has been moved there by now. A notice whose
  // action is missing, empty or of an unreadable kind gets the entry's other set of buttons.
  if (entry->buttonsWithoutAction && plain(_data2).empty()) mode = *entry->buttonsWithoutAction;
  setButton(mode);
  openSound(*entry);
  visible = true;
}

// Waits behind any visible message, whereas init waits only behind one whose OK pays. Both append
// to the same queue, so waiting messages open in the order they were asked for.
void PopMsg::reinit(const std::string& key, std::any a, std::any b) {
  if (visible) {
    rt::trace("msgqueue", key);
    _nextPopData.push_back({key, std::move(a), std::move(b)});
  } else
    init(key, std::move(a), std::move(b));
}

void PopMsg::destroy() {
  // Has to come before the next init. If a closing bonus message still counted as visible, init
  // would find that its OK pays and put the waiting message back in the queue instead of opening
  // it.
  visible = false;
  if (isBuilt()) {
    for (auto* b : {_okBtn.get(), _yesBtn.get(), _noBtn.get()})
      b->removeEventListener(rt::Event::TRIGGERED, this, &PopMsg::onButton);
  }
  if (!_nextPopData.empty()) {
    Queued next = std::move(_nextPopData.front());
    // Taken off the queue before it opens, because init may call destroy again when a collection
    // reward was already taken. That inner call must find the following message, not this one
    // again.
    _nextPopData.pop_front();
    init(next.key, std::move(next.a), std::move(next.b));
  }
}

void PopMsg::showLoading() {
  if (_game) _game->showMk();
}

void PopMsg::hideLoading() {
  if (_game) _game->hideMk();
}

void PopMsg::showCustomPopup(const std::string& key, const std::any& a, const std::any& b) {
  if (_game)
    _game->showCustomPopup(key, a, b);
  else
    rt::trace("popup", key + ": no root to open it");
}

std::shared_ptr<rt::DisplayObject> PopMsg::getPopupObj(const std::string& key) {
  return _game ? _game->getPopupObj(key) : nullptr;
}

void PopMsg::setButton(MsgButtons mode) {
  _mode = mode;
  // All five are hidden first, so a change of mode never leaves a button of the previous message
  // on show. The no button is placed anew in each mode that uses it: x 5 beside yes, x 55 when the
  // video button stands between.
  for (auto* b : {_okBtn.get(), _yesBtn.get(), _noBtn.get(), _yesBtn2.get(), _videoBtn.get()})
    b->visible = false;
  switch (mode) {
    case MsgButtons::OK:
      _okBtn->x = LAYOUT.ok;
      _okBtn->visible = true;
      break;
    case MsgButtons::YES_NO:
      _yesBtn->x = LAYOUT.yes;
      _noBtn->x = LAYOUT.no;
      _yesBtn->visible = _noBtn->visible = true;
      break;
    case MsgButtons::GOLD_NO_VIDEO:
      _yesBtn2->x = LAYOUT.gold;
      _videoBtn->x = LAYOUT.video;
      _noBtn->x = NO_X_MODE3;
      _yesBtn2->visible = _videoBtn->visible = _noBtn->visible = true;
      break;
    case MsgButtons::NONE:
      break;
  }
  // Registering is idempotent, so a button never gets the handler twice.
  for (auto* b : {_okBtn.get(), _yesBtn.get(), _noBtn.get(), _yesBtn2.get(), _videoBtn.get()})
    b->addEventListener(rt::Event::TRIGGERED, this, &PopMsg::onButton);
}

// OK, yes and gold-yes all run the entry's okAction; the mode decides which of them can be
// pressed. The no button closes without any action. For a key that has no entry, OK simply closes
// the box.
void PopMsg::onButton(rt::Event& e) {
  auto keep = shared();  // an action may reset the game; finish this press on a live box
  const auto* target = e.currentTarget();
  const MsgEntry* entry = MsgTable::find(_type);
  if (target == _noBtn.get()) {
    destroy();
  } else if (target == _videoBtn.get()) {
    if (entry) runAction(entry->videoAction);
  } else {
    runAction(entry ? entry->okAction : MsgAction::CLOSE);
  }
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
}

bool PopMsg::payBonus() {
  // Worked out as it opens: the dishes the friends washed leave the kitchen now, and what they and
  // the likes bring is paid in the same save.
  auto& data = DataMgr::getInstance();
  auto& food = FoodMgr::getInstance();
  // Friends cannot wash more dishes than the kitchen holds: 7 washes with 4 dishes count as 4, and
  // both gold and hearts follow from that 4. The inner max keeps the upper bound from falling
  // below 0, which std::clamp does not allow. The count is fixed before the loop, as the loop
  // itself takes dishes away.
  const int w = std::clamp(data.getFriWash(), 0, std::max(0, food.getDishNum()));
  for (int i = 0; i < w; ++i) food.decDishNum();
  _bonusW = w;
  tg = (data.getBonusExp() + data.getFriLike()) * HeartMgr::VOTE_GET_GOLD + w * HeartMgr::WASH_GOLD;
  const int hearts = w * HeartMgr::WASH_HEART;
  const std::optional<int> paid = HeartMgr::getInstance().payGoldHeart(tg, hearts);
  if (!paid && tg <= 0) data.saveLocal();  // the dishes taken off, even when nothing pays
  th = paid.value_or(0);
  // With no washed dishes no hearts were due, so an empty result from payGoldHeart then does not
  // switch the text to the one without hearts.
  return hearts > 0 && !paid;
}

bool PopMsg::payCollection() {
  // The flag is cleared in the save that pays, so the reward can be neither lost nor taken twice.
  FoodMgr::getInstance().setIsCollection(0);
  tg = HeartMgr::COLLECTION_GOLD;
  const std::optional<int> paid = HeartMgr::getInstance().payGoldHeart(tg, HeartMgr::COLLECTION_HEArt);
  th = paid.value_or(0);
  return !paid;
}

void PopMsg::showPaid() {
  // The amounts are copied and cleared before the pickups are started, so a second call shows
  // nothing. A zero amount starts no pickup.
  const int gold = tg, hearts = th;
  tg = th = 0;
  HeartMgr& rewards = HeartMgr::getInstance();
  if (gold > 0) rewards.showGold(REWARD_X, REWARD_Y, gold, -1, true);
  if (hearts > 0) rewards.showHeart(REWARD_X, REWARD_Y, hearts, -1, true);
}

// Gold equal to the amount is enough. On failure init has already replaced the question with the
// notice, so the caller must leave without calling destroy, which would close that notice at once.
bool PopMsg::pay(int amount) {
  auto& data = DataMgr::getInstance();
  if (data.getGold() < amount) {
    init("not_enough_gold");
    return false;
  }
  data.incGold(-amount);
  return true;
}

void PopMsg::runAction(MsgAction action) {
  switch (action) {
    case MsgAction::NONE:
      break;
    case MsgAction::CLOSE:
      destroy();
      break;
    case MsgAction::PAY_UNLOCK: {
      const auto* unlock = std::any_cast<PopMsgUnlock>(&_data);
      // Checked before any gold is taken: a value of the wrong kind or an empty function closes
      // the box and costs the player nothing.
      if (!unlock || !unlock->unlock) {
        destroy();
        break;
      }
      const PopMsgUnlock call = *unlock;  // closing may open a queued message over _data
      if (!pay(InGameConst::UNLOCK_PRICE)) break;
      call.unlock(call.icon);
      destroy();
      break;
    }
    case MsgAction::PAY_ITEM: {
      const auto* calls = std::any_cast<PopMsgItemCalls>(&_data);
      const auto* price = std::any_cast<PopMsgItemPrice>(&_data2);
      if (!calls || !price || !calls->buy) {
        destroy();
        break;
      }
      const PopMsgItemCalls call = *calls;
      const PopMsgItemPrice item = *price;
      if (!pay(item.price)) break;
      call.buy(item.category, item.index, item.cell);
      destroy();
      break;
    }
    case MsgAction::OPEN_SHOP:
      destroy();
      showCustomPopup("shop");
      break;
    case MsgAction::PAY_BONUS: {
      showPaid();  // before closing: a queued reward works out its own figures as it opens
      destroy();
      break;
    }
    case MsgAction::DAY_KING_REWARD:
      // Turned off before destroy, because destroy may open a queued message with its own light,
      // and switching it off afterwards would darken that one.
      showLight(false);
      destroy();
      ConnectMgr::getInstance().getDayKingReward();
      break;
    case MsgAction::COLLECTION_REWARD:
      showLight(false);
      showPaid();
      destroy();
      break;
    case MsgAction::END_COOK: {
      // The cast matches only an exact std::function<void()>; a bare lambda put into the std::any
      // is not found, and the box then just closes. The function is copied out first and called
      // once the box has closed, so a message it opens is not shut by this press.
      const auto* end = std::any_cast<std::function<void()>>(&_data);
      const std::function<void()> call = end ? *end : nullptr;
      destroy();
      if (call) call();
      break;
    }
    case MsgAction::NOTICE: {
      // Read before closing, since a queued notice may store its own action in _data2. Known words
      // open an offerwall or the shop; anything else is treated as an address and has to pass
      // openableAddress.
      const std::string act = plain(_data2);
      destroy();
      if (act.empty()) break;
      if (act == "tnk") {
        OfferwallService::get().showTNK();
      } else if (act == "adpop") {
        OfferwallService::get().showAdpop();
      } else if (act == "tapjoy") {
        OfferwallService::get().showTapjoy();
      } else if (act == "shop") {
        showCustomPopup("shop");
      } else if (!openableAddress(act)) {
        rt::trace("popmsg", "notice address refused");
      } else if (auto* device = platform().device) {
        device->openUrl(act);
      }
      break;
    }
    case MsgAction::SHOW_BOARD:
      destroy();
      SoundMgr::getInstance().stopAll();
      BoardMgr::getInstance().setOrderType(BoardMgr::ORDER_TIME);
      NavigationEvent::changeScreen(*this, "decoToBoard", true);
      break;
    case MsgAction::REMOVE_ENTRY: {
      // The number is taken out before destroy for the same reason as above. A value that is no
      // number removes nothing.
      const std::optional<int> idx = number(_data);
      destroy();
      if (idx) ConnectMgr::getInstance().removeData(*idx);
      break;
    }
    case MsgAction::RANK_EAT: {
      // The total must reach the limit and also exceed getMyCnt(): a total equal to it is refused
      // with "rank_eat_err". Both refusals replace this message in place, as its OK does not pay.
      const int eaten = FoodMgr::getInstance().getTotalFood();
      if (eaten < FoodMgr::EAT_RANK_LIMIT)
        init("rank_eat_err2");
      else if (eaten <= DataMgr::getInstance().getMyCnt())
        init("rank_eat_err");
      else
        ConnectMgr::getInstance().regRank(charThumbPng());
      break;
    }
    case MsgAction::EXIT_APP:
      Main::exitDialog().exitFunc();
      break;
    case MsgAction::LINK_MARKET:
      ConnectMgr::getInstance().linkMarket();
      break;
    case MsgAction::VIDEO_RAND_HEART:
      AdService::get().showVideoAd("rand_heart", {});
      break;
    case MsgAction::VIDEO_UNLOCK: {
      // This pointer looks into _data, which destroy may overwrite, so the whole reward is put
      // together before the box closes. Without a usable function the video is still shown, with
      // no callback attached.
      const auto* unlock = std::any_cast<PopMsgUnlock>(&_data);
      VideoRewardData reward;
      if (unlock && unlock->unlock) {
        // The icon is held weakly: a palette left before the reply must not be kept alive or called.
        reward.callback = [fn = unlock->unlock,
                           icon = std::weak_ptr<rt::DisplayObject>(unlock->icon)](const nlohmann::json&) {
          if (auto alive = icon.lock()) fn(alive);
        };
        reward.setTarget(unlock->icon);
      }
      destroy();
      AdService::get().showVideoAd("unlock", std::move(reward));
      break;
    }
    case MsgAction::VIDEO_CHAR: {
      const auto* calls = std::any_cast<PopMsgItemCalls>(&_data);
      const auto* price = std::any_cast<PopMsgItemPrice>(&_data2);
      VideoRewardData reward;
      if (calls && price && calls->trial) {
        // The callback keeps its own copies of the function and the item, because the reply can
        // come long after _data and _data2 hold another message's values.
        reward.callback = [trial = calls->trial, item = *price](const nlohmann::json&) {
          trial(item.category, item.index, item.cell);
        };
        reward.args = nlohmann::json::array({price->price, price->category, price->index});
        reward.setTarget(cellObject(price->cell));
      }
      destroy();
      AdService::get().showVideoAd("char", std::move(reward));
      break;
    }
  }
}

// A std::any gives back only the exact type put in, so a pointer to a derived class is not found
// by asking for the base. Each pointer type a caller may hand over is therefore tried by itself.
std::shared_ptr<rt::DisplayObject> PopMsg::cellObject(const std::any& cell) {
  if (const auto* object = std::any_cast<std::shared_ptr<rt::DisplayObject>>(&cell)) return *object;
  if (const auto* sprite = std::any_cast<std::shared_ptr<rt::Sprite>>(&cell)) return *sprite;
  if (const auto* item = std::any_cast<std::shared_ptr<ItemObj>>(&cell)) return *item;
  return nullptr;
}

// The frame listener exists only while the light is on, so a box without light does no work per
// frame.
void PopMsg::showLight(bool on) {
  _bgEff->visible = on;
  if (on)
    addEventListener(rt::Event::ENTER_FRAME, this, &PopMsg::onEnterFrame);
  else
    removeEventListener(rt::Event::ENTER_FRAME, this, &PopMsg::onEnterFrame);
}

void PopMsg::onEnterFrame() {
  // At 0.03 radians a frame, a full turn takes about 209 frames. The speed follows the frame rate,
  // not the clock.
  if (_bgEff->visible) _bgEff->rotation += LIGHT_STEP;
}

void PopMsg::openSound(const MsgEntry& entry) {
  SoundMgr& sound = SoundMgr::getInstance();
  if (entry.warn) sound.playCSound(SoundMgr::C_WARN);
  for (std::string_view effect : entry.effects)
    if (!effect.empty()) sound.playSound(std::string(effect));
}

// Keeps the order of the entry's list. The first value goes in as text and the others as whole
// numbers; the second value is used only where a price is asked for.
std::vector<MsgArg> PopMsg::fills(const MsgEntry& entry, const std::any& a, const std::any& b) {
  std::vector<MsgArg> out;
  out.reserve(entry.fills.size());
  for (MsgValue v : entry.fills) {
    if (v == MsgValue::A)
      out.emplace_back(plain(a));
    else
      out.emplace_back(figureValue(v, b));
  }
  return out;
}

// Reads the figures at the moment of the call, so W, G and H are right only after the payment in
// init. A price of the wrong kind, and A, which is text, give 0.
int PopMsg::figureValue(MsgValue value, const std::any& b) const {
  auto& data = DataMgr::getInstance();
  switch (value) {
    case MsgValue::A:
      return 0;
    case MsgValue::PRICE: {
      const auto* price = std::any_cast<PopMsgItemPrice>(&b);
      return price ? price->price : 0;
    }
    case MsgValue::C:
      return data.getBonusExp();
    case MsgValue::L:
      return data.getFriLike();
    case MsgValue::W:
      return _bonusW;
    case MsgValue::G:
      return tg;
    case MsgValue::H:
      return th;
    case MsgValue::N:
      return BoardMgr::getInstance().leftUploadNum();
    case MsgValue::K: {
      // Counts in rounds of five and yields 1 to 5, never 0, for a count of zero or more: 7 votes
      // give 2, while 10 votes leave no remainder and give 5.
      const int k = BoardMgr::getInstance().getVoteNum() % 5;
      return k == 0 ? 5 : k;
    }
    case MsgValue::MAX:
      return BoardMgr::MAX_UPLOAD_NUM;
    case MsgValue::LIMIT:
      return FoodMgr::EAT_RANK_LIMIT;
    case MsgValue::R:
      return data.getMyRank();
    case MsgValue::GOLD:
      return HeartMgr::COLLECTION_GOLD;
    case MsgValue::HEARTS:
      return HeartMgr::COLLECTION_HEArt;
    case MsgValue::UNLOCK_PRICE:
      return InGameConst::UNLOCK_PRICE;
  }
  return 0;
}

}  // namespace game
