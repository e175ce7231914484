/*
 * Shows the help as a scrolling list of topics whose text folds out under a header when it is
 * tapped. PopHelp builds one PopHelpObj for each row of the language's table and hands them to the
 * list. A tapped topic changes its own height and then calls back to updateSp, since only the list
 * can move the topics below it. Each opening connects the headers and the close button, and close
 * disconnects them again, so the two calls must be paired.
 */
#include "game/ui/PopHelp.h"

#include <algorithm>
#include <cmath>

#include "game/Assets.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/Renderer.h"

namespace game {
namespace {

// Used both to draw a body and to measure it, so that the measured height fits the text as drawn.
struct HelpFont {
  const char* name;
  float titleSize, textSize;
  bool bold;
};

/// Japanese in the device's own font, smaller and bold; Korean and English in the packaged one.
HelpFont helpFont() {
  return Lang::ja() ? HelpFont{"", 16, 14, true} : HelpFont{"Verdana", 20, 18, false};
}

constexpr float BODY_GAP = 4;
constexpr float BODY_PAD = 10;

}  // namespace

// ---- PopHelpObj ----------------------------------------------------------------------------------

PopHelpObj::PopHelpObj(PopHelp* help, std::string title, std::string text)
    : _popHelp(help), _tTxt(std::move(title)), _mTxt(std::move(text)) {
  // Built at once, so the header has its size by the time PopHelp::build passes the topic to the
  // list.
  buildOnce();
}

void PopHelpObj::build() {
  const HelpFont font = helpFont();
  sp = std::make_shared<rt::Sprite>();
  bar = std::make_shared<rt::Image>(Assets::getPopup()->getTexture("popBar0001"));
  bar->setWidth(BODY_W);
  sp->addChild(bar);
  titleTxt =
      std::make_shared<rt::TextField>(TITLE_W, TITLE_H, _tTxt, font.name, font.titleSize, 0xffffff, true);
  titleTxt->setHAlign(rt::HAlign::LEFT);
  titleTxt->x = 10;
  titleTxt->y = (bar->height() - TITLE_H) / 2;
  titleTxt->touchable = false;
  sp->addChild(titleTxt);
  // Turned about its centre, standing at the topic's top-left corner.
  sp->pivotX = bar->width() / 2, sp->pivotY = bar->height() / 2;
  sp->x = sp->pivotX, sp->y = sp->pivotY;
  addChild(sp);

  // Made with no text and no height, and not added as a child: a topic starts closed, and toggle
  // brings the body in.
  msgTxt = std::make_shared<rt::TextField>(BODY_W, 0, "", font.name, font.textSize, 0x4a2c14, font.bold);
  msgTxt->setHAlign(rt::HAlign::LEFT);
  msgTxt->setVAlign(rt::VAlign::TOP);
  msgTxt->y = bar->height() + BODY_GAP;
}

// Renders the body at its full width and takes the height of the resulting picture plus 10.
// Without a rasterizer, or with an empty result, it estimates from the line breaks: three lines at
// size 18 give 3 x 25 + 10 = 85.
float PopHelpObj::bodyHeight() const {
  const HelpFont font = helpFont();
  if (rt::TextRasterizer* text = rt::Renderer::sharedTextRasterizer()) {
    rt::TextLayout layout;
    layout.text = _mTxt;
    layout.fontName = font.name;
    layout.fontSize = font.textSize;
    layout.bold = font.bold;
    layout.alignH = rt::TextAlignH::Left;
    layout.alignV = rt::TextAlignV::Top;
    layout.width = static_cast<int>(BODY_W);
    const rt::Bitmap b = text->render(layout);
    if (!b.empty()) return static_cast<float>(b.height) + BODY_PAD;
  }
  const auto lines = 1 + std::count(_mTxt.begin(), _mTxt.end(), '\n');
  return static_cast<float>(lines) * std::ceil(font.textSize * 1.35f) + BODY_PAD;
}

// Brings the topic back to its closed state, since the popup may have been closed with it open or
// with its header still pressed small. It does not lay out the list; PopHelp::init does that once
// all topics are closed.
void PopHelpObj::init() {
  ensureBuilt();
  sp->setScale(1);
  if (_open) toggle();
  bar->addEventListener(rt::Event::TOUCH, this, &PopHelpObj::onHeader);
}

void PopHelpObj::destroy() {
  if (bar) bar->removeEventListener(rt::Event::TOUCH, this, &PopHelpObj::onHeader);
}

// Changes only this topic. The caller has to update the list afterwards, or the topics below keep
// their old places.
void PopHelpObj::toggle() {
  _open = !_open;
  if (_open) {
    msgTxt->setText(_mTxt);
    msgTxt->setBoxSize(BODY_W, bodyHeight());
    addChild(msgTxt);
  } else {
    // An empty body out of the topic, so the closed topic is as high as its header.
    msgTxt->setText("");
    msgTxt->setBoxSize(BODY_W, 0);
    msgTxt->removeFromParent();
  }
}

void PopHelpObj::onHeader(rt::TouchEvent& e) {
  if (rt::Touch* began = e.getTouch(bar.get(), rt::TouchPhase::BEGAN)) {
    // Measured on the screen, not inside the header: the header moves along with a scrolling list,
    // so a local position would hide the drag.
    tp = began->globalY();
    sp->setScale(PRESSED_SCALE);
    return;
  }
  rt::Touch* ended = e.getTouch(bar.get(), rt::TouchPhase::ENDED);
  if (!ended) return;
  // Restored before the distance is checked, so a drag also lets the header go back to full size.
  sp->setScale(1);
  // A finger that moved this far up or down was scrolling the list, so the topic stays as it is.
  if (std::abs(ended->globalY() - tp) >= ScrollSprite::TAP_DISTANCE) return;
  toggle();
  _popHelp->updateSp();
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
}

// ---- PopHelp -------------------------------------------------------------------------------------

PopHelp::PopHelp(Game* game) : Popup(game) {}

// Picks among addresses, so the chosen table is returned by reference and not copied.
const HelpTable& PopHelp::table() {
  return *Lang::pick<const HelpTable*>(&helpTextK, &helpTextJ, &helpTextE);
}

void PopHelp::build() {
  auto atlas = Assets::getPopup();

  backBox = makeDimBox(0.7f, 240, 400);
  addChild(backBox);

  bg = std::make_shared<rt::Image>(atlas->getTexture("popBgM0000"));
  // Scaled before it is placed, because the centring and the close button's corner are worked out
  // from the scaled size.
  bg->setScale(1.12f);
  bg->x = 240 - bg->width() / 2, bg->y = 400 - bg->height() / 2;
  bg->touchable = false;
  addChild(bg);

  title = std::make_shared<rt::Image>(atlas->getTexture(Lang::langFrameName("helpTitle")));
  title->x = 240 - title->width() / 2, title->y = bg->y + 14;
  title->touchable = false;
  addChild(title);

  xBtn = std::make_shared<rt::Button>(atlas->getTexture("xBtn0000"));
  xBtn->x = bg->x + bg->width() - xBtn->width() - 12, xBtn->y = bg->y + 10;
  addChild(xBtn);

  const HelpTable& t = table();
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  for (size_t i = 0; i < t.size(); ++i) {
    vHelpObj[i] = std::make_shared<PopHelpObj>(this, std::string(t[i].title), std::string(t[i].text));
    items.push_back(vHelpObj[i]);
  }
  helpSp = std::make_shared<ScrollSprite>();
  helpSp->x = LIST_X, helpSp->y = LIST_Y;
  addChild(helpSp);
  helpSp->initData(items, rt::Rect{0, 0, LIST_W, LIST_H}, ScrollSprite::COL);
  helpSp->update(true, true);
  visible = false;
}

// The topics are closed before the list is updated, so it is laid out with header heights only.
// The popup appears at once at full scale, without an opening animation.
void PopHelp::init() {
  ensureBuilt();
  helpSp->init(true);
  for (auto& topic : vHelpObj) topic->init();
  helpSp->update(false, true);
  SoundMgr::getInstance().playSound("SOUND_POP_OPEN");
  xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopHelp::close);
  setScale(1);
  visible = true;
}

void PopHelp::updateSp() {
  helpSp->update(false, true);
}

// Undoes init: the headers, the list and the button are released, then the popup is hidden at
// once. It is the close button's own listener, which is why the click sound is played here too.
void PopHelp::close() {
  for (auto& topic : vHelpObj) topic->destroy();
  helpSp->destroy();
  SoundMgr::getInstance().playSound("SOUND_POP_CLOSE");
  xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopHelp::close);
  visible = false;
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
}

}  // namespace game
