/*
 * Runs as a chain of delayed steps and touch handlers: each step schedules the next with later(),
 * and the flags _plateOn, _cakeOn, _photoOn and _exitOn decide which touches count at the moment.
 * init() resets them and takes one of two ways: ORDER leads through order() to a tap on the plate,
 * FINISH through serve() and eat() to the dragging in onCake() and the stages of eatCus(). The
 * cake that is dragged is a picture of the FoodObj drawn into _texture, so all its parts move and
 * shrink as one sprite. After the last bite reward() pays and saves, then order() runs again in
 * mode REORDER, and both ways meet at the plate.
 */
#include "game/cook/CustomerAct.h"

#include <algorithm>
#include <cmath>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/cook/BubbleObj.h"
#include "game/cook/CookObj.h"
#include "game/cook/FoodObj.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/PhotoFolder.h"
#include "game/manager/SaveMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/CharAni.h"
#include "game/util/Lang.h"
#include "game/util/TezUtil.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/RenderTexture.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

// Centre and size of the mouth, which make a rectangle from x 140 to 340 and y 125 to 275.
// inMouth() and the quad in build() both use these numbers.
constexpr float MOUTH_X = 240, MOUTH_Y = 200, MOUTH_W = 200, MOUTH_H = 150;

// The picture's pivot is its centre, so the sprite's x and y are the middle of the button and
// showButton() can grow it from there. The button stays hidden until then.
std::shared_ptr<rt::Sprite> button(const std::string& prefix) {
  auto sp = std::make_shared<rt::Sprite>();
  auto img =
      std::make_shared<rt::Image>(Assets::getAtlasCook()->getTexture(Lang::frameName(prefix, Lang::frame())));
  img->pivotX = std::floor(img->width() / 2), img->pivotY = std::floor(img->height() / 2);
  sp->addChild(img);
  sp->visible = false;
  return sp;
}

void sound(const char* name) {
  SoundMgr::getInstance().playSound(name);
}

}  // namespace

// The left and top edges belong to the mouth, the right and bottom ones do not: (140, 125) is a
// bite, (340, 200) is not.
bool CustomerAct::inMouth(float px, float py) {
  return px >= MOUTH_X - MOUTH_W / 2 && px < MOUTH_X + MOUTH_W / 2 && py >= MOUTH_Y - MOUTH_H / 2 &&
         py < MOUTH_Y + MOUTH_H / 2;
}

// The cake shrinks as it rises from its resting place. At y 500 or lower on the screen the scale
// is 1, at y 200 it is 1 - 300 * 0.0014 = 0.58, and from about y 143 upward it stays at 0.5.
float CustomerAct::dragScale(float py) {
  return std::clamp(1.f - (CANVAS_Y - py) * 0.0014f, 0.5f, 1.f);
}

CustomerAct::CustomerAct(CookObj& cookObj) : CookScene(cookObj) {}

CustomerAct::~CustomerAct() = default;

void CustomerAct::build() {
  _plate = std::make_shared<rt::Sprite>();
  auto dish = std::make_shared<rt::Image>(Assets::getAtlasCook2()->getTexture("dish0000"));
  dish->pivotX = std::floor(dish->width() / 2), dish->pivotY = std::floor(dish->height() / 2);
  _plate->addChild(dish);
  _plate->x = 240, _plate->y = PLATE_Y;
  _plate->addEventListener(rt::Event::TOUCH, this, &CustomerAct::onPlate);
  addChild(_plate);

  // With the pivot at (240, 300) and y at CANVAS_Y, the top edge of this texture lies at y 200 in
  // the scene. The offset used in serve() has to match that edge.
  _texture = std::make_unique<rt::RenderTexture>(480, 600);
  _cakeImage = std::make_shared<rt::Image>(_texture->texture());
  _cakePic = std::make_shared<rt::Sprite>();
  _cakePic->addChild(_cakeImage);
  _cakePic->pivotX = 240, _cakePic->pivotY = 300;
  _cakePic->x = 240, _cakePic->y = CANVAS_Y;
  _cakePic->visible = false;
  _cakePic->addEventListener(rt::Event::TOUCH, this, &CustomerAct::onCake);
  addChild(_cakePic);

  _eatHint = std::make_shared<rt::MovieClip>(Assets::getAtlasCook2()->getTextures("eatGuide"), 24.f);
  _eatHint->pivotX = std::floor(_eatHint->width() / 2), _eatHint->pivotY = std::floor(_eatHint->height() / 2);
  _eatHint->x = 240, _eatHint->y = 200;
  // The hint is added after the cake and so lies above it; it must let touches through to the
  // cake.
  _eatHint->touchable = false;
  _eatHint->visible = false;
  addChild(_eatHint);

  // A fully transparent marker of the mouth that takes no touches. The decision about a bite comes
  // from inMouth(), not from this quad.
  _mouth = std::make_shared<rt::Quad>(MOUTH_W, MOUTH_H, 0xFFFFFF);
  _mouth->pivotX = MOUTH_W / 2, _mouth->pivotY = MOUTH_H / 2;
  _mouth->x = MOUTH_X, _mouth->y = MOUTH_Y;
  _mouth->alpha = 0;
  _mouth->touchable = false;
  addChild(_mouth);

  _photoBtn = button("picBtn");
  _photoBtn->x = PHOTO_X, _photoBtn->y = BUTTON_Y;
  _photoBtn->addEventListener(rt::Event::TOUCH, this, &CustomerAct::onPhoto);
  addChild(_photoBtn);
  _exitBtn = button("exitBtn");
  _exitBtn->x = EXIT_X, _exitBtn->y = BUTTON_Y;
  _exitBtn->addEventListener(rt::Event::TOUCH, this, &CustomerAct::onExit);
  addChild(_exitBtn);
  // The bite burst is an optional particle effect; this build goes without it (no timing changes).
}

void CustomerAct::heroineAni(const std::string& ani) {
  if (_char) _char->playAni(ani);
}

void CustomerAct::init(int mode) {
  ensureBuilt();
  visible = true;
  // EAT and REORDER are reached from inside the scene, by eat() and the last stage of eatCus(), so
  // any start value other than FINISH becomes ORDER.
  _mode = mode == FINISH ? FINISH : ORDER;
  if (_char) {
    _char->visible = false;
    _char->x = 240;
  }
  _plate->visible = false;
  _plate->y = PLATE_Y;
  // Touches are closed before anything is shown again; each flag is set once the entrance of its
  // picture is over.
  _plateOn = _cakeOn = _photoOn = _exitOn = false;
  _hintGone = false;
  _eatHint->visible = false;
  if (_food) _food->visible = false;
  _photoBtn->visible = false;
  _exitBtn->visible = false;
  _cakePic->visible = false;
  if (_mode == ORDER) {
    TezUtil::shuffle(_cusList);
    rt::trace("cook", "customer orders");
    later(0.7, [this] { order(); });
  } else {
    _cookObj.setBackBtn(false);
    _photoPaid = false;  // a newly served cake: its first photo pays
    showButton(*_photoBtn);
    later(0.3, [this] { _photoOn = true; });
    _plate->visible = true;
    _plate->y = PLATE_SERVE_Y;
    if (_char) {
      _char->visible = true;
      // _cus still holds the customer of the latest order(), so the one who ordered is also the
      // one who gets the cake.
      _char->changeCusFashion(_cus);
    }
    if (auto* bar = CookObj::bar()) {
      bar->initBar(TOTAL_BAR);
      bar->showFoodName(_cookObj.mMat());
    }
    rt::trace("cook", "cake served");
    later(0.7, [this] { serve(); });
  }
}

// The steps overlap: the customer slides in for 0.5 s, the bubble comes at 0.6 s, the plate starts
// at 0.7 s and can be tapped at 1.3 s. It serves both the first customer and the one after a
// finished cake.
void CustomerAct::order() {
  if (auto* bar = CookObj::bar()) bar->init();
  _cus = _cusList.front();
  // The customer goes to the back of the list, so all six come before one repeats, unless init()
  // shuffles again. From 3 0 5 1 4 2, customer 3 walks in and the list becomes 0 5 1 4 2 3.
  _cusList.erase(_cusList.begin());
  _cusList.push_back(_cus);
  if (_char) {
    _char->visible = true;
    _char->changeCusFashion(_cus);
    _char->initSceneAni(CharAni::SCENE_COOK);
    // The resting place is set first because the tween runs with `from`: it starts at 640 and ends
    // at the value held now.
    _char->x = 240;
    rt::TweenOptions o;
    o.from = true;
    tweenOf(*_char, 0.5, {{"x", 640.f}}, o);
  }
  rt::trace("cook", "customer " + std::to_string(_cus) + " walks in");
  later(0.6, [this] {
    if (_bubble) _bubble->order();
  });
  later(0.7, [this] {
    _plate->visible = true;
    rt::TweenOptions o;
    o.from = true;
    o.transition = rt::Transitions::easeOutBack;
    tweenOf(*_plate, 0.6, {{"x", 240.f - 300.f}}, o);
    later(0.6, [this] {
      _plateOn = true;
      _cookObj.showTouchGuide(240, 390);
    });
  });
}

void CustomerAct::onPlate(rt::Event& e) {
  auto& touch = static_cast<rt::TouchEvent&>(e);
  if (!_plateOn || !touch.getTouch(_plate.get(), rt::TouchPhase::BEGAN)) return;
  // Cleared at once, so a second tap cannot start another cake.
  _plateOn = false;
  sound("SOUND_CLICK");
  _cookObj.hideTouchGuide();
  if (_mode == REORDER && _food) _food->destroy();
  if (_char) _char->changeAllFashion();
  rt::trace("cook", "plate touched: a cake starts");
  _cookObj.startCook();
  destroy();
}

void CustomerAct::serve() {
  _texture->clear();
  if (_food) {
    // The cake is shown for the drawing and hidden again in the same call; from here on the player
    // sees the picture, not the object.
    _food->visible = true;
    rt::Matrix m;
    // Moves the cake up by the 200 that _cakePic's top edge lies below the scene's. A plate at y
    // 585 is drawn at 385 in the texture and appears at 585 again.
    m.ty = -200;
    _texture->draw(*_food, m);
    _food->visible = false;
  }
  cakeBack(true);
  _cakeOn = false;
  later(0.5, [this] {
    _cookObj.showClear(CookObj::CLEAR_FOOD);
    heroineAni(CharAni::ANI_COOK_COMPLETE);
  });
  later(4.0, [this] { eat(); });
}

// Puts the picture back on the plate at full size, which also undoes the shrinking of a drag or a
// bite. With `drop` it falls in from 100 higher; a cake let go outside the mouth returns without
// the fall.
void CustomerAct::cakeBack(bool drop) {
  _cakePic->visible = true;
  _cakePic->x = 240, _cakePic->y = CANVAS_Y;
  _cakePic->scaleX = _cakePic->scaleY = 1;
  if (drop) {
    rt::TweenOptions o;
    o.from = true;
    o.transition = rt::Transitions::easeOutBack;
    tweenOf(*_cakePic, 0.3, {{"y", CANVAS_Y - 100}}, o);
  }
}

void CustomerAct::eat() {
  _mode = EAT;
  _bitesLeft = TOTAL_BAR;
  _eatHint->visible = true;
  _eatHint->play();
  // The juggler advances the hint's frames. The first touch of the cake takes it out again, or
  // destroy() if no touch came.
  if (platform().app) platform().app->juggler().add(_eatHint);
  if (_char) _char->initSceneAni(CharAni::SCENE_EAT);
  if (_bubble) _bubble->wait();
  _cakeOn = true;
  rt::trace("cook", "the customer waits to eat");
}

void CustomerAct::onCake(rt::Event& e) {
  auto& touch = static_cast<rt::TouchEvent&>(e);
  rt::Touch* t = touch.getTouch(_cakePic.get());
  if (!t || !_cakeOn) return;
  if (t->phase() == rt::TouchPhase::BEGAN) {
    if (!_hintGone) {
      _hintGone = true;
      _eatHint->visible = false;
      if (platform().app) platform().app->juggler().remove(_eatHint.get());
    }
    sound("SOUND_TOUCH");
  } else if (t->phase() == rt::TouchPhase::MOVED) {
    // The movement is measured in the scene's coordinates, the same ones as _cakePic's x and y.
    // Measured in the cake's own space it would be distorted by the drag scale.
    rt::Point d = t->getMovement(this);
    _cakePic->x += d.x, _cakePic->y += d.y;
    _cakePic->scaleX = _cakePic->scaleY = dragScale(_cakePic->y);
  } else if (t->phase() == rt::TouchPhase::ENDED) {
    if (inMouth(_cakePic->x, _cakePic->y))
      eatCus(0);
    else
      cakeBack(false);
  }
}

// Stage 0 pulls the cake into the mouth and 1 counts the bite; then 2 brings the cake back while
// bites remain, or 3 sends the customer away. With three bites the stages run 0 1 2, 0 1 2, 0 1 3,
// and each 0 waits for the player to drop the cake in the mouth.
void CustomerAct::eatCus(int stage) {
  switch (stage) {
    case 0: {
      // Stops the waiting bubble that stage 2 may still have pending, so that it does not pop up
      // while the customer is eating.
      cancel(_waitCall);
      if (_bubble) _bubble->hide();
      // A second release during the short move to the mouth must not count as another bite.
      _cakeOn = false;
      tweenOf(*_cakePic, 0.2, {{"x", 240.f}, {"y", 210.f}, {"scale", 0.2f}});
      later(0.2, [this] { eatCus(1); });
      break;
    }
    case 1: {
      _cakePic->visible = false;
      // eatCus() is public, so the count is held at 0 if more bites are asked for than the bar
      // has.
      _bitesLeft = std::max(0, _bitesLeft - 1);
      if (auto* bar = CookObj::bar()) bar->setBar(_bitesLeft);
      heroineAni(CharAni::ANI_EAT);
      sound("SOUND_AUTO_FOOD");
      rt::trace("cook", "bite, " + std::to_string(_bitesLeft) + " left");
      later(2.0, [this] {
        heroineAni(rt::random() < 0.5 ? CharAni::ANI_COOK_CLEAR1 : CharAni::ANI_COOK_CLEAR2);
        if (_bubble) _bubble->good();
      });
      later(4.0, [this] {
        if (_bubble) _bubble->hide();
        if (_char) _char->initSceneAni(CharAni::SCENE_EAT);
      });
      if (_bitesLeft > 0) {
        later(4.0, [this] { eatCus(2); });
      } else {
        // The last bite leaves 1 s after the good bubble before the reward, and 3 s of reward
        // before the customer walks off.
        later(5.0, [this] { reward(); });
        later(8.0, [this] { eatCus(3); });
      }
      break;
    }
    case 2: {
      cancel(_waitCall);
      _waitCall = later(2.0, [this] {
        // The call has run, so its id is dropped and a later cancel has nothing to act on.
        _waitCall = 0;
        if (_bubble) _bubble->wait();
      });
      cakeBack(true);
      // Dragging opens when the 0.3 s drop ends; earlier, the tween and the finger would both set
      // the cake's y.
      later(0.3, [this] { _cakeOn = true; });
      break;
    }
    default: {
      if (_char) {
        _char->initSceneAni(CharAni::SCENE_EAT);
        // From x 240 this ends at -160, off the left side. order() later puts the heroine back at
        // 240 as the next customer.
        tweenOf(*_char, 0.5, {{"x", _char->x - 400}});
      }
      later(1.0, [this] {
        _mode = REORDER;
        showButton(*_exitBtn);
        later(0.3, [this] { _exitOn = true; });
        order();
      });
      break;
    }
  }
}

void CustomerAct::reward() {
  heroineAni(CharAni::ANI_COOK_COMPLETE);
  _cookObj.showClear(CookObj::CLEAR_SCENE);
  // The cake's own state first, so the rewards' saves carry it too: whenever the game stops, the cake
  // is in the collection exactly when its gold and hearts are paid.
  auto& food = FoodMgr::getInstance();
  food.addMakeFood(_cookObj.mMat());
  // Digits and figures share one range of item numbers: digits 0 to 9 take 32 to 41 and figures
  // start at 42. Candles 2 and 5 with figure 1 unlock items 34, 37 and 43.
  food.setUnlockItem({_cookObj.deco() + 42});
  for (int digit : _cookObj.candleArr()) food.setUnlockItem({digit + 32});
  HeartMgr::getInstance().makeGoldHeart(240, 400, HeartMgr::COOK_GOLD, HeartMgr::COOK_HEART, 5);
  DataMgr::getInstance().saveLocal();  // the unlocks, also at the top level where no hearts come
  _cookObj.setBackBtn(false);
  // The button stays visible for up to a second while it fades, so its touches are closed here.
  _photoOn = false;
  fadeButton(*_photoBtn);
  sound("SOUND_BTN_CLICK");
  sound("SOUND_MANY_COIN");
  rt::trace("cook", "reward: gold " + std::to_string(HeartMgr::COOK_GOLD) + ", hearts " +
                        std::to_string(HeartMgr::COOK_HEART) + ", cake " + std::to_string(_cookObj.mMat()));
}

// Sets the final look first, since the tween grows from 0.2 to the present scale. This also brings
// back a button whose alpha fadeButton() took to 0.
void CustomerAct::showButton(rt::Sprite& b) {
  b.visible = true;
  b.touchable = true;
  b.alpha = 1;
  b.scaleX = b.scaleY = 1;
  rt::TweenOptions o;
  o.from = true;
  o.transition = rt::Transitions::easeOutBack;
  tweenOf(b, 0.3, {{"scale", 0.2f}}, o);
}

// Touches are not blocked here; the caller clears the button's flag. The callback keeps a
// reference to `b`, which must outlive the tween; both callers pass members of the scene.
void CustomerAct::fadeButton(rt::Sprite& b) {
  rt::TweenOptions o;
  o.delay = 0.5;
  o.onComplete = [&b] { b.visible = false; };
  tweenOf(b, 0.5, {{"alpha", 0.f}}, o);
}

void CustomerAct::onPhoto(rt::Event& e) {
  auto& touch = static_cast<rt::TouchEvent&>(e);
  if (!_photoOn || !touch.getTouch(_photoBtn.get(), rt::TouchPhase::BEGAN)) return;
  // Every press takes a photo; only the first of a served cake pays, so hearts cannot be farmed.
  if (!_photoPaid) {
    _photoPaid = true;
    HeartMgr::getInstance().makeHeart(240, 400, HeartMgr::PHOTO_SAVE_HEART, HeartMgr::PHOTO_SAVE_HEART);
  }
  // Without an app there is no stage to capture, but the hearts above are paid all the same.
  if (platform().app) {
    rt::Bitmap shot = TezUtil::PrismCapture(platform().app->stage(), 0, 0, 480, 800);
    SaveMgr::getInstance().saveFileImage(shot, PhotoFolder::newFilePath(PhotoFolder::COOK));
  }
  sound("SOUND_CAMERA");
  rt::trace("cook", "photo of the served cake");
}

void CustomerAct::onExit(rt::Event& e) {
  auto& touch = static_cast<rt::TouchEvent&>(e);
  if (!_exitOn || !touch.getTouch(_exitBtn.get(), rt::TouchPhase::BEGAN)) return;
  _exitOn = false;
  fadeButton(*_exitBtn);
  rt::trace("cook", "exit button");
  _cookObj.nextScene();
}

// May run before build(), hence the null checks. The hint has to leave the juggler here because a
// scene closed before the first touch would leave it playing.
void CustomerAct::destroy() {
  CookScene::destroy();
  _waitCall = 0;
  _plateOn = _cakeOn = false;
  if (_texture) _texture->clear();
  if (_eatHint && platform().app) platform().app->juggler().remove(_eatHint.get());
}

}  // namespace game
