/*
 * Assembles the shared background of the ranking popups, back to front in the order the children
 * are added, and hands the X button to the caller to listen to.
 */
#include "game/ui/RankFrame.h"

#include "game/Assets.h"
#include "game/ui/Popup.h"
#include "game/util/Lang.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

std::shared_ptr<rt::Button> addRankFrame(rt::Sprite& popup, const std::string& titlePrefix, float titleX) {
  auto atlas = Assets::getPopup();
  // The popup's origin is the stage's corner here, so the box needs the stage centre.
  popup.addChild(Popup::makeDimBox(0.7f, 240, 400));
  auto frame = std::make_shared<rt::Image>(atlas->getTexture("popBgM0000"));
  frame->setScale(1.12f);
  frame->x = 15, frame->y = 122;
  // A touch on the frame goes through to the dim box, which takes it.
  frame->touchable = false;
  popup.addChild(frame);
  auto panel = std::make_shared<rt::Image>(atlas->getTexture("popInBg0000"));
  panel->setWidth(386), panel->setHeight(487);
  panel->x = 47, panel->y = 150;
  panel->touchable = false;
  popup.addChild(panel);
  auto title = std::make_shared<rt::Image>(atlas->getTexture(Lang::langFrameName(titlePrefix)));
  title->x = titleX, title->y = 94;
  title->touchable = false;
  popup.addChild(title);
  auto xBtn = std::make_shared<rt::Button>(atlas->getTexture("xBtn0000"));
  xBtn->x = 410, xBtn->y = 98;
  popup.addChild(xBtn);
  return xBtn;
}

}  // namespace game
