/*
 * Lets the player paint cream through a mask, drop sponge pieces into place and answer a yes/no
 * question. In the cream steps init() queues sub-acts and onAct() arms the spoon or a loose sponge
 * piece. A spoon drag goes through paintOn() to CreamLayer::paint(), which draws on the mask and
 * marks grid cells; once enough are covered, the virtual act() leads to finishSpread() and the
 * next sub-act. _nowAct is cleared as soon as a sub-act is done, so late reports find nothing to
 * finish. The question scene has no sub-acts: its answer may extend the scene list and then moves
 * the session on.
 */
#include "game/cook/steps/SpreadCream.h"

#include <cmath>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/anim/Transitions.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"
#include "runtime/render/RenderTexture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

constexpr float CAKE_SCALE = 10.f / 7.f;

// Cakes 3 and 5 share the sponges of 0 and 2, while cake 4 has frame 3 to itself. Adding 3 before
// the second remainder keeps negative numbers in range: -1 gives 2.
int spongeFrame(int cake) {
  return cake == 4 ? 3 : ((cake % 3) + 3) % 3;
}

void touchSound() {
  SoundMgr::getInstance().playSound("SOUND_TOUCH");
}

}  // namespace

// ---- CreamLayer ----

CreamLayer::CreamLayer() = default;
CreamLayer::~CreamLayer() = default;

// Mask and grid take their size from the clip's unscaled bounds, so brush positions, mask pixels
// and cells share one coordinate space whatever the scale. The size is measured once, here, and
// setFrame() does not measure again. A side that rounds to 0 becomes 1, so the texture is not
// created with an empty side.
void CreamLayer::build(rt::Sprite& parent, const std::string& prefix, float px, float py, float scale) {
  _cream = Assets::clip(*Assets::getAtlasCook2(), prefix, {.playing = false});
  _cream->x = px, _cream->y = py;
  _cream->setScale(scale);
  const int w = std::max(1, static_cast<int>(std::lround(_cream->localBounds().width)));
  const int h = std::max(1, static_cast<int>(std::lround(_cream->localBounds().height)));
  _mask = std::make_shared<rt::RenderTexture>(w, h);
  _cream->mask = std::make_shared<rt::Image>(_mask->texture());
  _brush = std::make_shared<rt::Image>(Assets::getAtlasCook2()->getTexture("drawer0000"));
  _grid.measure({0, 0, static_cast<float>(w), static_cast<float>(h)});
  parent.addChild(_cream);
}

void CreamLayer::setFrame(int frame) {
  if (_cream) _cream->setCurrentFrame(frame);
}

// Leaves the grid alone: covered cells are forgotten through clearCells(), which the steps call in
// init().
void CreamLayer::empty() {
  if (_mask) _mask->clear();
  _dabs = 0;
}

void CreamLayer::fill() {
  if (_mask) _mask->clear(0xFFFFFF, 1);
}

rt::Point CreamLayer::brushSize() const {
  if (!_brush) return {};
  return {_brush->localBounds().width, _brush->localBounds().height};
}

// The stage point is converted to the layer's own space and the brush is drawn there unscaled, so
// on a layer of scale 0.8 the dab looks 0.8 times as large too. Dabs add up on the mask, as it is
// not cleared in between. Before build() nothing is painted and the result is 0.
int CreamLayer::paint(rt::Point stagePoint, const std::function<void()>& fresh) {
  if (!_cream) return 0;
  const rt::Point at = _cream->globalToLocal(stagePoint);
  _mask->draw(*_brush, rt::Matrix::translation(at.x, at.y));
  ++_dabs;
  const rt::Point size = brushSize();
  return _grid.stamp({at.x, at.y, size.x, size.y}, [&](int, bool isNew) {
    if (isNew && fresh) fresh();
  });
}

// ---- CreamStep ----

CreamStep::~CreamStep() = default;

void CreamStep::buildSpoon(const std::string& prefix, const std::shared_ptr<rt::Texture>& arrow) {
  _spoon = Assets::clip(*Assets::getAtlasCook2(), prefix, {.playing = false});
  _spoon->visible = false;
  addChild(_spoon);
  _guide = std::make_shared<rt::Image>(arrow);
  _guide->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _guide->touchable = false;
  _guide->visible = false;
  addChild(_guide);
}

// layer and under are kept as plain pointers until finishSpread() or destroy() resets them, so
// both must live that long. The bar starts again at 60 for this layer.
void CreamStep::armSpread(CreamLayer& layer, rt::DisplayObject& under, float arrowX, float arrowY) {
  _layer = &layer;
  _under = &under;
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(DRAW_TOTAL);
  _guide->x = arrowX, _guide->y = arrowY;
  _guide->visible = true;
  _spoon->visible = true;
  _spoon->touchable = true;
  _spoon->alpha = 1;
  _spoon->x = SPOON_X, _spoon->y = SPOON_Y;
  // The spoon slides in from x = 620 to its resting place at 320. Dragging is attached once those
  // 0.3 s are over, so that the finger and the tween do not both move it.
  tweenOf(*_spoon, 0.3, {{"x", SPOON_X + 300}}, {.from = true});
  later(0.3, [this] {
    _spoonDrag.attach(_spoon, {.began =
                                   [this] {
                                     if (_guide->visible) _guide->visible = false;
                                     touchSound();
                                   },
                               .moved =
                                   [this](rt::Point at) {
                                     if (_layer && _under) paintOn(*_layer, *_under, localToGlobal(at));
                                   },
                               .released = {}});
  });
}

// The point is tested against the bounding box of under, not its picture. The callback just sets a
// flag, because act() fills the mask and resets _layer and should not do so while paint() is still
// stamping cells. Without a bar, the grid's own count decides.
void CreamStep::paintOn(CreamLayer& layer, const rt::DisplayObject& under, rt::Point stagePoint) {
  if (!under.getBounds(nullptr).contains(stagePoint)) return;
  _cookObj.playSound("SOUND_SAUCE_WRING_LONG");
  ProgressObj* bar = CookObj::bar();
  bool reached = false;
  layer.paint(stagePoint, [&] {
    // Cells covered after the 60th in the same dab still count; only the 60th reports.
    if (bar ? bar->incBar() : layer.grid().markedCount() == DRAW_TOTAL) reached = true;
  });
  if (!reached) return;
  if (bar) bar->clearEff();
  act(0, 0);
}

// Filling the mask hides the gaps left by up to 4 uncovered cells of the 64; it has to come before
// _layer is reset. The fade lasts as long as the wait for the next act, and armSpread() restores
// the alpha.
void CreamStep::finishSpread() {
  if (_layer) _layer->fill();
  _layer = nullptr;
  _under = nullptr;
  _nowAct.clear();
  stopSpoon();
  tweenOf(*_spoon, 0.5, {{"alpha", 0.f}});
  nextActLater(0.5);
}

void CreamStep::stopSpoon() {
  _spoonDrag.detach();
  if (_spoon) _spoon->touchable = false;
}

// ---- SpreadCream ----

SpreadCream::SpreadCream(CookObj& cookObj) : CreamStep(cookObj) {}

// The pieces are added from bottom to top, so an upper sponge covers the cream beneath it and the
// loose piece and the spoon stay in front. Sponges are placed by their centre, cream layers by
// their top-left corner.
void SpreadCream::build() {
  auto atlas = Assets::getAtlasCook2();
  _board = Assets::image(*atlas, "woodBoard0000",
                         {.x = 240, .y = 545, .centred = true, .wholePixel = true, .touchable = true});
  _board->touchable = false;
  addChild(_board);
  _breadB = Assets::clip(*Assets::getAtlasCook2(), "cakeBread",
                         {.x = 240, .y = 530, .centred = true, .wholePixel = true, .playing = false});
  addChild(_breadB);
  _cream.build(*this, "cakeCream", 98, 411, 1);
  _breadT = Assets::clip(*Assets::getAtlasCook2(), "cakeBread",
                         {.x = 240, .y = 485, .centred = true, .wholePixel = true, .playing = false});
  addChild(_breadT);
  _breadSB = Assets::clip(
      *Assets::getAtlasCook2(), "cakeBread",
      {.x = 240, .y = 430, .centred = true, .wholePixel = true, .scale = 0.8f, .playing = false});
  addChild(_breadSB);
  _creamS.build(*this, "cakeCream", 126, 329, 0.8f);
  _breadST = Assets::clip(
      *Assets::getAtlasCook2(), "cakeBread",
      {.x = 240, .y = 395, .centred = true, .wholePixel = true, .scale = 0.8f, .playing = false});
  addChild(_breadST);
  _mat = Assets::clip(*Assets::getAtlasCook2(), "cakeBread",
                      {.x = MAT_X, .y = MAT_Y, .centred = true, .wholePixel = true, .playing = false});
  _mat->visible = false;
  addChild(_mat);
  buildSpoon("cakeSpoon", atlas->getTexture("rotArrow0000"));
  visible = false;
}

std::vector<std::string> SpreadCream::actsOf(int cake) {
  if (cake >= 3 && cake <= 5) return {"cream", "addMatT", "addMatSB", "creamS", "addMatST"};
  return {"cream", "addMatT"};
}

void SpreadCream::init(int cake) {
  ensureBuilt();
  visible = true;
  _guide->visible = false;
  _spoon->visible = false;
  _breadT->visible = _breadSB->visible = _breadST->visible = _mat->visible = false;
  _breadB->visible = true;
  // Cream and spoon have a frame per cake, but sponges go through spongeFrame(): cake 5 uses cream
  // frame 5 and sponge frame 2.
  _cream.setFrame(cake);
  _creamS.setFrame(cake);
  _spoon->setCurrentFrame(cake);
  for (auto* sponge : {_breadB.get(), _breadT.get(), _breadSB.get(), _breadST.get(), _mat.get()})
    sponge->setCurrentFrame(spongeFrame(cake));
  // Just the cells are cleared here; the painted masks are emptied in destroy(), which therefore
  // has to come before a second run.
  _cream.clearCells();
  _creamS.clearCells();
  const auto acts = actsOf(cake);
  setActs(acts);
  nextActLater(0.5);
}

void SpreadCream::onAct() {
  if (_nowAct == "cream") {
    armSpread(_cream, *_breadB, 240, 520);
  } else if (_nowAct == "creamS") {
    armSpread(_creamS, *_breadSB, 240, 420);
  } else {
    // One loose clip plays the part of each dropped piece, so its visibility, size and place are
    // set afresh for each drop. It slides in for 0.3 s, then the drag hint appears, and dragging
    // starts at 0.5 s, when the slide is over.
    _mat->visible = true;
    _mat->touchable = true;
    _mat->alpha = 1;
    _mat->setScale(_nowAct == "addMatT" ? 0.9f : 0.7f);
    _mat->x = MAT_X, _mat->y = MAT_Y;
    tweenOf(*_mat, 0.3, {{"x", 700.f}}, {.from = true});
    later(0.3, [this] { _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN); });
    later(0.5, [this] {
      _matDrag.attach(_mat, {.began =
                                 [this] {
                                   _cookObj.hideDragGuide();
                                   touchSound();
                                 },
                             .moved = {},
                             .released = [this](rt::Point at) { release(at); }});
    });
  }
}

void SpreadCream::release(rt::Point at) {
  act(_board->getBounds(this).contains(at) ? 0 : 1, 0);
}

// Null while creaming and between sub-acts, which makes act() ignore a drop reported then.
rt::MovieClip* SpreadCream::dropTarget() const {
  if (_nowAct == "addMatT") return _breadT.get();
  if (_nowAct == "addMatSB") return _breadSB.get();
  if (_nowAct == "addMatST") return _breadST.get();
  return nullptr;
}

void SpreadCream::act(int code, double) {
  if (_nowAct == "cream" || _nowAct == "creamS") {
    finishSpread();
    return;
  }
  rt::MovieClip* target = dropTarget();
  if (!target) return;
  // A miss puts the piece back and shows the hint again; the drag stays attached, so the player
  // can retry at once.
  if (code != 0) {
    _mat->x = MAT_X, _mat->y = MAT_Y;
    _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN);
    return;
  }
  _cookObj.hideDragGuide();
  _mat->visible = false;
  _mat->touchable = false;
  _matDrag.detach();
  target->visible = true;
  // The fixed sponge replaces the loose one and settles from 50 px above: the upper half starts at
  // y = 435 and comes to rest at 485, overshooting slightly on the way.
  rt::TweenOptions back;
  back.transition = rt::Transitions::easeOutBack;
  back.from = true;
  tweenOf(*target, 0.2, {{"y", target->y - 50}}, back);
  SoundMgr::getInstance().playSound("SOUND_MAT_PUTDOWN");
  _nowAct.clear();
  nextActLater(0.5);
}

void SpreadCream::draw(rt::Point stagePoint) {
  if (isBuilt()) paintOn(_cream, *_breadB, stagePoint);
}

void SpreadCream::draw2(rt::Point stagePoint) {
  if (isBuilt()) paintOn(_creamS, *_breadSB, stagePoint);
}

// The calls here cope with a scene that was not built: empty() and stopSpoon() check for null
// themselves.
void SpreadCream::destroy() {
  CookScene::destroy();
  _cream.empty();
  _creamS.empty();
  stopSpoon();
  _matDrag.detach();
  _layer = nullptr;
  _under = nullptr;
  _nowAct.clear();
}

// ---- SpreadCream2 ----

SpreadCream2::SpreadCream2(CookObj& cookObj) : CreamStep(cookObj) {}

void SpreadCream2::build() {
  auto atlas = Assets::getAtlasCook2();
  _board = Assets::image(*atlas, "woodBoard0000",
                         {.x = 240, .y = 545, .centred = true, .wholePixel = true, .touchable = true});
  _board->touchable = false;
  addChild(_board);
  _cake = Assets::clip(
      *Assets::getAtlasCook2(), "cakeBody",
      {.x = 250, .y = 500, .centred = true, .wholePixel = true, .scale = CAKE_SCALE, .playing = false});
  addChild(_cake);
  _cream.build(*this, "cakeBodyCream", 80, 327, CAKE_SCALE);
  buildSpoon("cakeBodySpoon", atlas->getTexture("rotArrow0000"));
  visible = false;
}

void SpreadCream2::init(int cake) {
  ensureBuilt();
  visible = true;
  _type = cake;
  _cake->setCurrentFrame(cake);
  _cream.setFrame(cake);
  _spoon->setCurrentFrame(cake);
  _spoon->visible = false;
  _guide->visible = false;
  _cream.clearCells();
  setActs({"cream"});
  nextActLater(0.5);
}

void SpreadCream2::onAct() {
  // The hint sits higher for cakes 3 and up: y = 400 instead of 480.
  if (_nowAct == "cream") armSpread(_cream, *_cake, 240, _type < 3 ? 480.f : 400.f);
}

void SpreadCream2::act(int, double) {
  if (_nowAct == "cream") finishSpread();
}

void SpreadCream2::draw(rt::Point stagePoint) {
  if (isBuilt()) paintOn(_cream, *_cake, stagePoint);
}

void SpreadCream2::destroy() {
  CookScene::destroy();
  _cream.empty();
  stopSpoon();
  _layer = nullptr;
  _under = nullptr;
  _nowAct.clear();
}

// ---- YesOrNo ----

YesOrNo::YesOrNo(CookObj& cookObj) : CookScene(cookObj) {}

// The language is read once, when the buttons are built, so a later change does not replace their
// pictures.
void YesOrNo::build() {
  auto atlas = Assets::getAtlasCook2();
  // Korean has its own buttons; every other language shows the English ones.
  const bool ko = Lang::ko();
  _yes = std::make_shared<rt::Button>(atlas->getTexture(ko ? "yesBtn0000" : "yesBtn0001"));
  _yes->x = YES_X;
  _no = std::make_shared<rt::Button>(atlas->getTexture(ko ? "noBtn0000" : "noBtn0001"));
  _no->x = NO_X;
  for (auto* b : {_yes.get(), _no.get()}) {
    b->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
    b->y = BTN_Y;
    b->visible = false;
    b->touchable = false;
    addChild(b->shared());
  }
  visible = false;
}

// Kinds other than 0 leave the list empty. The buttons pop up for 0.3 s and are listened to after
// that, so a tap during the animation gives no answer.
void YesOrNo::init(int kind) {
  ensureBuilt();
  visible = true;
  _kind = kind;
  _scenes.clear();
  if (kind == 0) _scenes = {CookObj::SCENE_CREAM};
  rt::TweenOptions back;
  back.transition = rt::Transitions::easeOutBack;
  back.from = true;
  for (auto* b : {_yes.get(), _no.get()}) {
    b->visible = true;
    b->touchable = true;
    b->alpha = 1;
    b->setScale(1);
    tweenOf(*b, 0.3, {{"scale", 0.2f}}, back);
  }
  later(0.3, [this] { listen(true); });
}

// Removing first keeps a repeated listen(true) from registering twice and answering twice. The
// scene's address serves as the key for removal, since the lambdas cannot be compared.
void YesOrNo::listen(bool on) {
  if (!isBuilt()) return;
  _yes->removeEventListener(rt::Event::TRIGGERED, this);
  _no->removeEventListener(rt::Event::TRIGGERED, this);
  if (!on) return;
  _yes->addEventListener(rt::Event::TRIGGERED, static_cast<const void*>(this),
                         [this](rt::Event&) { answer(true); });
  _no->addEventListener(rt::Event::TRIGGERED, static_cast<const void*>(this),
                        [this](rt::Event&) { answer(false); });
}

// The extra scene has to be in the list before nextScene() runs. Switching off the listeners and
// touch at once lets a single answer count during the 0.5 s wait.
void YesOrNo::answer(bool yes) {
  if (yes) _cookObj.addRecipe(-1, _scenes);
  listen(false);
  _yes->touchable = _no->touchable = false;
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  rt::trace("cook", std::string("YesOrNo: ") + (yes ? "yes" : "no"));
  later(0.5, [this] { _cookObj.nextScene(true); });
}

void YesOrNo::destroy() {
  CookScene::destroy();
  listen(false);
  if (isBuilt()) _yes->touchable = _no->touchable = false;
}

}  // namespace game
