#pragma once
// The breads that are sawn rather than cut. Three of them drive the sawing knife (CutAni) with up and
// down drags anywhere on the stage: the knife starts with the first counted move, keeps sawing while
// the finger rests, pauses when it is lifted and resumes with the next counted move; a looping saw
// sound runs with it. When the knife's clip ends the saw is done and the cutter's act() goes on: the
// mac bread's halves part; the roll bread's sawn layer is dragged aside, twice; the hard roll's top
// comes off and three taps hollow it. The baguette has a bread knife of its own that the player drags
// up and down: every 51 counted moves cut off one slice, four slices in all.
//
// Texture lists (index: role):
//   MacBreadObj  0 the bread (drawn twice, bottom and top half), 1 its guide
//   RollBreadObj 0 one layer (drawn three times), 1 its guide
//   HardRollObj  0 frames: the roll whole, hollowed; 1 its top; 2 its guide
//   BaguetteObj  0 the bread, 1 a slice, 2 the knife

#include <memory>
#include <string>

#include "game/cook/ActQueue.h"
#include "game/cook/cut/CutTemplete.h"

namespace game {

class CutAni;

/// The sawing drag the three knife-animation breads share.
class SawObj : public CutTemplete, public ActQueue {
 public:
  /// States of a saw: armed; started (or paused by a lift); sawing after a further move; ended.
  static constexpr int SAW_ARMED = 0, SAW_STARTED = 1, SAW_GOING = 2, SAW_ENDED = 3;
  /// Vertical px a move must exceed, up or down, to saw.
  static constexpr float SAW_MOVE = 1;
  static constexpr int SAW_LOOPS = 999;
  /// The shake arrow of a saw: from the cutter's x, at a fixed y, turned.
  static constexpr int ARROW_DX = 210, ARROW_Y = 530;
  static constexpr double ARROW_TURN = 90;
  static constexpr double NEXT_DELAY = 0.5;

  /// Ends touches, pending calls, the knife and the saw sound.
  void destroy() override;

  int sawState() const { return _sawState; }
  /// The cutter's own sawing knife and guide picture.
  const std::shared_ptr<CutAni>& knife() const { return _cutAni; }
  const std::shared_ptr<rt::Image>& guide() const { return _line; }
  /// The sub-act running ("cut", "moveMat", "dig"), empty when none.

 protected:
  /// Builds the knife (not yet added: each cutter places it in its drawing order) and the guide.
  void buildSaw(const std::shared_ptr<rt::Texture>& guideTexture);
  /// Readies one saw: state armed, guide and knife shown, the knife parked with `done` as its end.
  void primeSaw(std::function<void()> done);
  /// primeSaw, then the shake arrow and touches from the whole stage at once.
  void armSaw(std::function<void()> done);
  /// The saw's share of a touch: the arrow goes on a touch, a counted move starts or resumes the knife
  /// and the sound, a lift pauses both.
  void saw(const rt::Touch& touch);
  /// The knife has ended: the saw sound stops and further moves saw no more.
  void endSaw();
  /// Takes the next sub-act and arms it through armAct(); with none left, the callback after 0.5 s.
  void nextSubAct();
  virtual void armAct(const std::string&) {}
  /// Moves `child` to just below `ref` in the drawing order.
  void putBelow(const rt::DisplayObject& child, const rt::DisplayObject& ref);

  std::shared_ptr<CutAni> _cutAni;
  std::shared_ptr<rt::Image> _line;
  int _sawState = SAW_ARMED;
};

/// Sawn once; the two halves part.
class MacBreadObj : public SawObj {
 public:
  static constexpr float KNIFE_X = 300, KNIFE_Y = 110, TOP_Y = -25, LINE_X = -10, LINE_Y = 50;
  static constexpr float BOTTOM_DX = -40, BOTTOM_DY = -13, TOP_DX = 50, TOP_DY = 24;
  static constexpr double PART_TIME = 0.3;

  explicit MacBreadObj(CutTextures textures);
  void show() override;
  /// The knife's end.
  void act();

  const std::shared_ptr<rt::Image>& bodyB() const { return _bodyB; }
  const std::shared_ptr<rt::Image>& bodyT() const { return _bodyT; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  std::shared_ptr<rt::Image> _bodyB, _bodyT;
};

/// The top layer sawn off and dragged aside, then the middle one.
class RollBreadObj : public SawObj {
 public:
  static constexpr float KNIFE_X = 290, KNIFE_Y = 120;
  static constexpr float MIDDLE_Y = -15, TOP_Y = -30;
  static constexpr float LINE_X = -20, LINE_Y = 55, LINE2_Y = 70;
  static constexpr float NUDGE = 12;
  static constexpr double NUDGE_TIME = 0.1;
  /// A layer let go left of this x is set aside; at it or right of it, it snaps back.
  static constexpr float ASIDE_X = -100;
  static constexpr float SET_X = -210, SET_Y = 40, SET2_Y = 10;
  static constexpr float HINT_X = 0, HINT_Y = 80;
  static constexpr double HINT_TURN = 150;
  static constexpr int DONE = 0, SNAP_BACK = 1;

  explicit RollBreadObj(CutTextures textures);
  void show() override;
  /// During "cut": the knife has ended. During "moveMat": DONE sets the layer aside, SNAP_BACK puts it
  /// back where the saw left it.
  void act(int code = DONE);

  const std::shared_ptr<rt::Image>& bodyB() const { return _bodyB; }
  const std::shared_ptr<rt::Image>& bodyM() const { return _bodyM; }
  const std::shared_ptr<rt::Image>& bodyT() const { return _bodyT; }
  /// The layer being sawn and dragged.
  const std::shared_ptr<rt::Image>& curMat() const { return _curMat; }
  const std::shared_ptr<GuideAni>& dragGuide() const { return _dragGuide; }

 protected:
  void judge(const rt::Touch& touch) override;
  void armAct(const std::string& act) override;

 private:
  void showDragGuide();

  std::shared_ptr<rt::Image> _bodyB, _bodyM, _bodyT, _curMat;
  std::shared_ptr<GuideAni> _dragGuide;
};

/// The top sawn off, then three taps anywhere hollow the roll.
class HardRollObj : public SawObj {
 public:
  static constexpr int TAPS = 3;
  static constexpr float KNIFE_X = 330, KNIFE_Y = 135, COVER_X = 26, COVER_Y = 1.5f, LINE_X = 20, LINE_Y = 14;
  static constexpr float COVER_LIFT = 100;
  static constexpr double COVER_TIME = 0.3;
  static constexpr int HINT_DX = 135, HINT_DY = -10;

  explicit HardRollObj(CutTextures textures);
  /// Starts from the whole roll with an empty bar of three taps: the bar another cutter left is
  /// cleared at once, not only when the tapping starts.
  void show() override;
  /// The knife's end.
  void act();

  const std::shared_ptr<rt::MovieClip>& body() const { return _body; }
  const std::shared_ptr<rt::Image>& cover() const { return _cover; }

 protected:
  void judge(const rt::Touch& touch) override;
  void armAct(const std::string& act) override;

 private:
  std::shared_ptr<rt::MovieClip> _body;
  std::shared_ptr<rt::Image> _cover;
};

/// A bread knife dragged up and down over the guide line: 51 counted moves a slice, four slices.
class BaguetteObj : public CutTemplete {
 public:
  static constexpr int SLICES = 4;
  /// Counted moves of one slice: the count passing this cuts.
  static constexpr int MOVES_PER_SLICE = 50;
  /// The saw sound starts on every 15th counted move, from the first.
  static constexpr int SOUND_EVERY = 15;
  static constexpr float COUNT_MOVE = 1;
  static constexpr float WINDOW_W = 480, WINDOW_H = 400, AWAY_X = -1000;
  static constexpr float KNIFE_PIVOT_Y = 90, KNIFE_START_X = 500, KNIFE_X = 200, KNIFE_Y = 30;
  static constexpr float KNIFE_TOP = -90, KNIFE_BOTTOM = 140;
  static constexpr float STEP = 60;
  static constexpr double KNIFE_IN_DELAY = 0.5, KNIFE_TIME = 0.2, GUIDES_DELAY = 0.8, FADE_TIME = 0.5;
  static constexpr int LINE_DX = 200, LINE_Y = 515, ARROW_X = 60, ARROW_Y = 520;
  static constexpr double ARROW_TURN = 90;

  explicit BaguetteObj(CutTextures textures);
  void show() override;
  /// Ends touches and pending calls and takes touches no more.
  void destroy() override;

  const std::shared_ptr<rt::Sprite>& mClip() const { return _mClip; }
  const std::shared_ptr<rt::Image>& knife() const { return _knife; }
  /// Counted moves since the last slice.
  int chopCnt() const { return _chopCnt; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void slice();

  std::shared_ptr<rt::Sprite> _mClip;
  std::shared_ptr<rt::Image> _body, _knife;
  int _chopCnt = 0;
};

}  // namespace game
