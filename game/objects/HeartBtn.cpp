/*
 * Runs the level meter and the pooled pieces and labels of reward pickups. showHeart and showGold
 * add the amount to a pending total and hand over to launch, which takes a label and pieces from
 * the pools. onFrame moves them, and an arriving piece calls upExp, which lowers the pending
 * total, refreshes the display and pools the piece again. The meter draws the credited experience
 * less the pending hearts, so that total must change before setStarBtn runs.
 */
#include "game/objects/HeartBtn.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/ui/PopMsgRoot.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Renderer.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

constexpr double HEART_EMIT_SECONDS = 0.1;
constexpr float ARRIVAL_SCALE = 1.2f;
constexpr double ARRIVAL_SECONDS = 0.3;

// The result decides whether drawGame tries to make particles. The lambda takes unsigned char
// because std::tolower is undefined for negative values other than EOF.
bool hardwareRendering() {
  std::string driver = rt::Renderer::driverDescription();
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return driver.find("software") == std::string::npos;
}

void playSound(const char* name) {
  SoundMgr::getInstance().playSound(name);
}

}  // namespace

HeartBtn::HeartBtn(PopMsgRoot* root) : _root(root), _hardware(hardwareRendering()) {
  visible = false;
  buildOnce();
}

HeartBtn::~HeartBtn() {
  if (_ps && platform().app) platform().app->juggler().remove(_ps.get());
  // The pieces call back this meter: they must not outlive it in someone else's layer.
  for (const auto& layer : {_pieces, _labelLayer})
    if (layer) layer->removeFromParent();
}

// Before the build the layer is just remembered for drawGame. Afterwards both sprites move, pieces
// first so that the labels stay above them; a null layer leaves them where they are.
void HeartBtn::setPickupLayer(const std::shared_ptr<rt::Sprite>& layer) {
  _pickupLayer = layer;
  if (!layer || !_pieces) return;
  layer->addChild(_pieces);
  layer->addChild(_labelLayer);
}

// Each settle runs upExp, so the pending totals fall here and a due level-up view may open during
// this call.
void HeartBtn::settleAll() {
  const auto pieces = _active;  // each arrival takes its piece out of the list
  for (const auto& piece : pieces) piece->settle();
  for (auto& pool : _labels) {
    for (auto& label : pool.active) label->visible = false;
    pool.free.insert(pool.free.end(), pool.active.begin(), pool.active.end());
    pool.active.clear();
  }
}

// Caps the count, divides evenly and leaves the rest to the last piece, so the values add up to a
// positive amount exactly. 50 with -1 asks for 50 pieces, is cut to 20, and gives nineteen of 2
// and one of 12. A count of 0 gives one piece with the whole amount; a negative amount gives one
// piece of 0.
std::vector<int> HeartBtn::splitReward(int amount, int pieces) {
  int n = pieces == -1 || pieces > amount ? amount : pieces;
  n = std::min(n, MAX_PIECES);
  if (n <= 0) return {std::max(amount, 0)};
  std::vector<int> values(static_cast<size_t>(n), amount / n);
  values.back() = amount - amount / n * (n - 1);
  return values;
}

void HeartBtn::drawGame() {
  auto atlas = Assets::getAtlas();

  _meter = std::make_shared<rt::Sprite>();
  auto back = std::make_shared<rt::Image>(atlas->getTexture("heartBack0000"));
  _meter->addChild(back);
  _front = std::make_shared<rt::Image>(atlas->getTexture("heartFront0000"));
  _fillBox = std::make_shared<rt::Sprite>();
  _fillBox->addChild(_front);
  _meter->addChild(_fillBox);
  _digit = std::make_shared<rt::MovieClip>(atlas->getTextures("heartNum"));
  const rt::Rect db = _digit->localBounds();
  const rt::Rect bb = back->localBounds();
  _digit->x = (bb.width - db.width) / 2, _digit->y = (bb.height - db.height) / 2;
  _digit->touchable = false;
  _meter->addChild(_digit);
  // The pivot is at the centre so that the bounce in upExp scales the meter about its middle, not
  // its corner.
  _meter->pivotX = bb.width / 2, _meter->pivotY = bb.height / 2;
  _meter->x = METER_X, _meter->y = METER_Y;
  addChild(_meter);

  if (_hardware) {
    const std::string xml = Assets::getXml("ParticleConfigHeartS");
    try {
      if (!xml.empty())
        _ps = rt::ParticleSystem::fromXml(xml, "ParticleConfigHeartS", atlas->getTexture("heartEff0000"));
    } catch (const std::exception& err) {
      rt::trace("asset", err.what());
    }
    // _ps stays null without hardware rendering, with an empty config or after an exception while
    // loading, and upExp tests for that.
    if (_ps) {
      _ps->setEmitterX(EMIT_X), _ps->setEmitterY(EMIT_Y);
      _ps->touchable = false;
      addChild(_ps);
      platform().app->juggler().add(_ps);
    }
  }

  _pieces = std::make_shared<rt::Sprite>();
  _labelLayer = std::make_shared<rt::Sprite>();
  _labelLayer->touchable = false;
  const std::shared_ptr<rt::Sprite> layer = _pickupLayer.lock();
  (layer ? *layer : static_cast<rt::Sprite&>(*this)).addChild(_pieces);
  (layer ? *layer : static_cast<rt::Sprite&>(*this)).addChild(_labelLayer);

  for (int i = 0; i < FIRST_PIECES; ++i) {
    auto piece = std::make_shared<HeartObj>(this);
    _pieces->addChild(piece);
    _free.push_back(piece);
  }
  // The free lists are still empty here, so each takeLabel makes a new label. Freeing them inside
  // the inner loop would hand out the same one again and again.
  for (int kind : {HeartObj::HEART, HeartObj::GOLD}) {
    for (int i = 0; i < FIRST_LABELS; ++i) {
      auto label = takeLabel(kind);
      label->visible = false;
    }
    auto& pool = _labels[kind];
    pool.free.insert(pool.free.end(), pool.active.begin(), pool.active.end());
    pool.active.clear();
  }
  setStarBtn();
}

void HeartBtn::init() {
  ensureBuilt();
  visible = true;
  setStarBtn();
  for (auto& pool : _labels)
    for (auto& label : pool.free) label->visible = false;
  _meter->addEventListener(rt::Event::TOUCH, this, &HeartBtn::onMeterTouch);
  _pieces->addEventListener(rt::Event::TOUCH, this, &HeartBtn::onPiecesTouch);
  addEventListener(rt::Event::ENTER_FRAME, this, &HeartBtn::onFrame);
}

int HeartBtn::shownExp() const {
  // Widened so that the subtraction cannot overflow int. With 120 credited and 30 on the way the
  // meter shows 90.
  const long long shown = static_cast<long long>(DataMgr::getInstance().getExp()) - _pendingExp;
  return static_cast<int>(std::max<long long>(shown, std::numeric_limits<int>::min()));
}

void HeartBtn::setStarBtn() {
  if (!isBuilt()) return;
  DataMgr& data = DataMgr::getInstance();
  const int exp = shownExp();
  const int level = std::clamp(DataMgr::levelOf(exp), 0, DataMgr::MAX_LEVEL);
  _digit->setCurrentFrame(level);
  const rt::Rect fb = _front->localBounds();
  const float f =
      level >= DataMgr::MAX_LEVEL ? 1.0f : static_cast<float>(std::clamp(DataMgr::expPerOf(exp), 0.0, 1.0));
  // Clips from the top so that the heart fills upwards: with a height of 60 and f = 0.25, top is
  // 45 and the lowest 15 pixels show.
  const float top = fb.height - f * fb.height;
  _fillBox->clipRect = rt::Rect{0, top, fb.width, fb.height - top};
  // The view stays due until it really opens: the root refuses it while the title is current.
  if (HeartMgr::getInstance().levelUpDue() && level >= data.getLevel() && _root) {
    _root->showCustomPopup("heart", nlohmann::json::array({true}), {});
    playSound("SOUND_MANY_COIN");
  }
}

void HeartBtn::showHeart(double px, double py, int amount, int pieces, bool stagger) {
  // Raised before launch, which may build the meter and so redraw it; the credited experience
  // already holds this reward and would show early. A negative amount counts as 0, matching the
  // piece values from splitReward.
  _pendingExp += std::max(amount, 0);
  launch(HeartObj::HEART, px, py, amount, pieces, stagger);
  playSound("SOUND_HEART");
}

void HeartBtn::showGold(double px, double py, int amount, int pieces, bool stagger) {
  _pendingGold += std::max(amount, 0);
  launch(HeartObj::GOLD, px, py, amount, pieces, stagger);
  playSound("SOUND_COIN");
}

void HeartBtn::launch(int kind, double px, double py, int amount, int pieces, bool stagger) {
  ensureBuilt();
  auto label = takeLabel(kind);
  _labelLayer->addChild(label);  // on top of the other labels
  label->num(amount);
  label->alpha = 1;
  label->visible = true;
  // Longer numbers start nearer the launch point: 50 is placed 96 pixels to its left, 500 at 80
  // and 10000 at 64.
  const double left = amount < 100 ? 96 : amount < 10000 ? 80 : 64;
  label->x = static_cast<float>(px - left);
  label->y = clearOfLabels(*label, label->x, static_cast<float>(py - 10));

  const std::vector<int> values = splitReward(amount, pieces);
  for (size_t i = 0; i < values.size(); ++i) {
    auto piece = takePiece();
    _active.push_back(piece);
    if (stagger) {
      piece->init(kind, values[i], static_cast<float>(px), static_cast<float>(py), static_cast<int>(i));
    } else {
      const float bottom = static_cast<float>(440 + rt::random() * 120);
      piece->init(kind, values[i], static_cast<float>(px), static_cast<float>(py), 0, bottom);
    }
  }
}

float HeartBtn::clearOfLabels(const NumObj& label, float left, float top) const {
  const rt::Rect own = label.shownBounds(&label);
  // Each pass moves the label below one label it covers; a few passes settle any pile-up.
  for (int pass = 0; pass < 8; ++pass) {
    bool moved = false;
    for (const auto& pool : _labels) {
      for (const auto& other : pool.active) {
        // takeLabel has already listed this label as active, so it has to skip itself.
        if (other.get() == &label || !other->visible) continue;
        const rt::Rect o = other->shownBounds(other->parent());  // the label layer, as `left` and `top`
        const rt::Rect mine{left + own.x, top + own.y, own.width, own.height};
        if (!mine.intersects(o)) continue;
        // own.y is the offset of the drawn digits from the label's origin. With own.y = 4 and a
        // covered label ending at 130, top becomes 126 and the digits start at 130. The move may
        // cover a label tested earlier, hence the further passes.
        top = o.bottom() - own.y;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return top;
}

// Lists the label as active at once. A reused label keeps its old number, alpha and place until
// launch sets them.
std::shared_ptr<NumObj> HeartBtn::takeLabel(int kind) {
  LabelPool& pool = _labels[kind];
  std::shared_ptr<NumObj> label;
  if (pool.free.empty()) {
    label = std::make_shared<NumObj>(LABEL_DIGITS, kind == HeartObj::GOLD ? NumObj::IWB : NumObj::IRB, false,
                                     NumObj::CENTER);
    _labelLayer->addChild(label);
  } else {
    label = pool.free.back();
    pool.free.pop_back();
  }
  pool.active.push_back(label);
  return label;
}

std::shared_ptr<HeartObj> HeartBtn::takePiece() {
  if (_free.empty()) {
    auto piece = std::make_shared<HeartObj>(this);
    _pieces->addChild(piece);
    return piece;
  }
  auto piece = _free.back();
  _free.pop_back();
  return piece;
}

void HeartBtn::onFrame() {
  // Arrivals come from delayed calls, never from here, so the list keeps its shape during the walk;
  // the copy guards against a reward launched from inside an update all the same.
  const auto pieces = _active;
  for (auto& piece : pieces) piece->update();
  for (auto& pool : _labels) {
    for (size_t i = 0; i < pool.active.size();) {
      NumObj& label = *pool.active[i];
      label.y -= LABEL_RISE;
      label.alpha -= LABEL_FADE;
      // Fading from 1 by 0.02 takes about 50 frames, in which the label rises about 100 pixels.
      // The small threshold absorbs float rounding, which may leave alpha just above 0.
      if (label.alpha <= 0.0001f) {
        label.visible = false;
        pool.free.push_back(pool.active[i]);
        pool.active.erase(pool.active.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
}

// Reacts to touch phases other than hover, so a finger drawn across landed pieces collects them,
// and overlapping ones go together. act ignores a piece already flying.
void HeartBtn::onPiecesTouch(rt::TouchEvent& e) {
  rt::Touch* touch = e.getTouch(_pieces.get());
  if (!touch || touch->phase() == rt::TouchPhase::HOVER) return;
  const rt::Point at{touch->globalX(), touch->globalY()};
  const auto pieces = _active;
  for (auto& piece : pieces) {
    if (piece->moveFlag || !piece->visible) continue;
    const auto& picture = piece->shownPicture();
    if (picture && picture->getBounds(nullptr).contains(at)) piece->act();
  }
}

void HeartBtn::onMeterTouch(rt::TouchEvent& e) {
  if (!e.getTouch(_meter.get(), rt::TouchPhase::BEGAN)) return;
  if (_root) _root->showCustomPopup("heart", {}, {});
  playSound("SOUND_BTN_CLICK");
}

void HeartBtn::upExp(HeartObj& piece, bool shown) {
  const int value = std::max(piece.getExp(), 0);
  if (piece.getType() == HeartObj::HEART) {
    if (shown) {
      if (_ps) _ps->start(HEART_EMIT_SECONDS);
      rt::Juggler& juggler = platform().app->juggler();
      _meter->setScale(ARRIVAL_SCALE);
      rt::TweenOptions pulse;
      pulse.transition = rt::Transitions::easeInOutBack;
      juggler.tween(*_meter, ARRIVAL_SECONDS, {{"scale", 1.0f}}, pulse);
    }
    // Lowered before setStarBtn, which reads it through shownExp: with 120 credited, 30 pending
    // and a piece of 2, the meter goes from 90 to 92.
    _pendingExp = std::max(_pendingExp - value, 0);
    setStarBtn();
  } else {
    _pendingGold = std::max(_pendingGold - value, 0);
    DataMgr::getInstance().showGold(true);
  }
  auto it = std::find_if(_active.begin(), _active.end(), [&](const auto& p) { return p.get() == &piece; });
  if (it != _active.end()) {
    // Pooled before the erase, which invalidates the iterator. A piece that is not in the active
    // list is not pooled a second time.
    _free.push_back(*it);
    _active.erase(it);
  }
}

}  // namespace game
