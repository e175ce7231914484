/*
 * Builds the scripts of nine cutters as plain data and plays any of them through one class.
 * Factory functions assemble acts into stages and stages into rows; the rows are made once and
 * stay in place, because cutters and their delayed calls refer to them. Building turns a row's
 * pictures into display objects under the same indices, and showing resets them and plays the
 * first guides. From then on each accepted touch goes from judging to taking a stage, which plays
 * the acts at once or through the juggler, moves to the next stage and advances the bar. The cut
 * count, cut flag and guide lines come from the base class and are shared by all these steps.
 */
#include "game/cook/cut/StageCutters.h"
#include "game/cook/cut/CutParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/cook/CookObj.h"
#include "game/manager/SoundMgr.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/Touch.h"

namespace game {

namespace {

using A = StageAct;
using C = CutTemplete;
using P = StagePic;
using S = Stage;

// Scripts give rotations in degrees; this factor turns them into the radians put on the pictures
// in show(), SET and TWEEN.
constexpr float DEG = std::numbers::pi_v<float> / 180;
// Both markers have the same type, so the axis comes from the argument slot and not from the
// marker: an x slot adds the cutter's x, a y slot its y.
constexpr StageFromCutter MX{}, MY{};
// A board height, not an offset: as a plain number it converts to a StageCoord with `rel` false.
constexpr int Y = 515;

using cutparts::juggler;

// Cuts toward zero, so 182.9 becomes 182 and -1.5 becomes -1.
int ix(float v) {
  return static_cast<int>(v);
}

// --- The words of the scripts.

A act(A::Op op) {
  return A{.op = op};
}
// Delays count from the moment the list is played, not from the act before: two acts with
// after(0.3, ...) in one list fall due together.
A after(double delay, A a) {
  a.delay = delay;
  return a;
}
A first(A a) {
  a.firstOnly = true;
  return a;
}
A hintsOff() {
  return act(A::HINTS_OFF);
}
A slash() {
  return act(A::SLASH);
}
/// The slash at a place of its own: where the guide will stand, also while it is not shown yet.
A slashAt(int dir, StageCoord sx, StageCoord sy, int angle) {
  // `placed` makes run() take the direction and place from the act, so this slash does not need a
  // guide line to exist.
  A a = act(A::SLASH);
  a.dir = dir, a.x = sx, a.y = sy, a.angle = angle, a.placed = true;
  return a;
}
A squash() {
  return act(A::SQUASH);
}
A sound(int kind) {
  A a = act(A::SOUND);
  a.kind = kind;
  return a;
}
A eggSound() {
  return act(A::EGG_SOUND);
}
A showPic(int pic) {
  A a = act(A::SHOW);
  a.pic = pic;
  return a;
}
A hidePic(int pic) {
  A a = act(A::HIDE);
  a.pic = pic;
  return a;
}
// Props left out stay NaN, which run() reads as "leave this value alone".
A set(int pic, StageProps props) {
  A a = act(A::SET);
  a.pic = pic, a.props = props;
  return a;
}
A tween(int pic, double time, StageProps props) {
  A a = act(A::TWEEN);
  a.pic = pic, a.time = time, a.props = props;
  return a;
}
A nextFrame(int pic) {
  A a = act(A::NEXT_FRAME);
  a.pic = pic;
  return a;
}
A slice(int step) {
  A a = act(A::SLICE);
  a.step = step;
  return a;
}
A sliceAway() {
  return act(A::SLICE_AWAY);
}
// run() reads this value raw, without adding the cutter's place, so an `MX + d` here would not be
// shifted.
A window(float wx) {
  A a = act(A::WINDOW);
  a.x = wx;
  return a;
}
// The x is worked out when the act runs, as x0 - dx * cut count, with the current cut already
// counted. For the pea (330, 10) the first tap is cut 2 and gives 310, the sixth is cut 7 and
// gives 260.
A pieces(int count, int texture, int radius, int x0, int dx, int py) {
  A a = act(A::PIECES);
  a.count = count, a.texture = texture, a.radius = radius, a.x0 = x0, a.dx = dx, a.py = py;
  return a;
}
A line(int dir, StageCoord lx, StageCoord ly, int angle = -1) {
  A a = act(A::LINE);
  a.dir = dir, a.x = lx, a.y = ly, a.angle = angle;
  return a;
}
A lineB(StageCoord lx, StageCoord ly) {
  A a = act(A::LINE_B);
  a.x = lx, a.y = ly;
  return a;
}
A arrow(int dir, StageCoord ax = {}, StageCoord ay = {}, int angle = 0) {
  A a = act(A::ARROW);
  a.dir = dir, a.x = ax, a.y = ay, a.angle = angle;
  return a;
}
A hint(StageCoord hx, StageCoord hy) {
  A a = act(A::HINT);
  a.x = hx, a.y = hy;
  return a;
}
A lineOff() {
  return act(A::LINE_OFF);
}
A lineBOff() {
  return act(A::LINE_B_OFF);
}
A lineAway() {
  return act(A::LINE_AWAY);
}
A pause() {
  return act(A::PAUSE);
}
A clearPieces() {
  return act(A::CLEAR_PIECES);
}

// Names the acts whose delayed calls take() cancels when the next stage is taken. Other delayed
// acts, such as tweens and window moves, still run after that.
bool isGuide(A::Op op) {
  return op == A::LINE || op == A::LINE_B || op == A::ARROW || op == A::HINT;
}

// --- The nine scripts.

/// A tap anywhere on the stage (or a series of `repeat` taps).
S tapStage(std::vector<A> acts, int repeat = 1) {
  return {.gesture = C::DIR_TOUCH, .repeat = repeat, .acts = std::move(acts)};
}
/// A move of more than `swipe` px in the gesture's direction over its guide (or `repeat` of them).
S cutStage(int gesture, float swipe, std::vector<A> acts, int repeat = 1) {
  return {.gesture = gesture, .swipe = swipe, .repeat = repeat, .acts = std::move(acts)};
}

// The total of 2 is one tap and one cut. The stalk jumps from -10 to -18 and then fades while
// rising to -68; the down guides wait 0.5 s, as long as that tween lasts.
StageRow tomato() {
  enum { BODY, STALK };
  return {.name = "TomatoObj",
          .id = C::TOMATO,
          .total = 2,
          .pictures = {{.texture = 0, .clip = true}, {.texture = 1, .x = 48, .y = -10}},
          .onShow = {after(0.3, hint(MX + 75, MY - 60))},
          .stages = {
              tapStage({hintsOff(), set(STALK, {.y = -18}), tween(STALK, 0.5, {.y = -68, .alpha = 0}),
                        sound(C::SND_TOUCH), after(0.5, line(C::DIR_DOWN, MX + 82, Y)),
                        after(0.5, arrow(C::DIR_DOWN, MX + 122, Y))}),
              cutStage(C::DIR_DOWN, 5, {set(BODY, {.frame = 1}), slash(), sound(C::SND_FRUITS)}),
          }};
}

StageRow avocado() {
  // These values index the picture list below, so both must keep the same order. LEFT and RIGHT
  // are empty containers: turning one turns its half, and the stone moves with the right half. A
  // container has to come before the pictures that name it as parent.
  enum { WHOLE, STALK, LEFT, LEFT_HALF, RIGHT, RIGHT_HALF, STONE };
  return {
      .name = "AvocadoObj",
      .id = C::AVOCADO,
      .total = 3,
      .pictures =
          {
              {.texture = 0},
              {.texture = 1, .x = 45, .y = -40},
              {.x = 0, .y = 106, .rotation = 45, .visible = false},
              {.texture = 2, .parent = LEFT, .centred = true, .mirrored = true},
              {.x = 150, .y = 106, .rotation = -45, .visible = false},
              {.texture = 2, .parent = RIGHT, .centred = true},
              {.texture = 3, .parent = RIGHT, .x = -10, .y = -10, .centred = true},
          },
      .onShow = {after(0.3, hint(MX + 80, MY - 60))},
      .stages = {
          tapStage({tween(STALK, 0.3, {.y = -90, .alpha = 0}), sound(C::SND_TOUCH), squash(), hintsOff(),
                    pause(), after(0.3, line(C::DIR_DOWN, MX + 73, 510)),
                    after(0.3, arrow(C::DIR_DOWN, MX + 120, 490))}),
          cutStage(C::DIR_DOWN, 3,
                   {hidePic(WHOLE), showPic(LEFT), showPic(RIGHT),
                    tween(LEFT, 0.2, {.x = -20, .y = 120, .rotation = 0}),
                    tween(RIGHT, 0.2, {.x = 170, .y = 120, .rotation = 0}), slash(), sound(C::SND_FRUITS),
                    hintsOff(), lineOff(), pause(), after(0.3, hint(MX + 150, MY + 20))}),
          tapStage({tween(STONE, 0.5, {.y = -60, .alpha = 0}), squash(), sound(C::SND_TOUCH), hintsOff()}),
      }};
}

// The total of 4 counts three taps and one cut, which fits a shell clip of four frames: the taps
// lead from frame 0 to 3. A clip of another length would need another total.
StageRow egg() {
  enum { BODY, HALVED };
  return {.name = "EggObj",
          .id = C::EGG,
          .total = 4,
          .pictures = {{.texture = 0, .clip = true, .centred = true},
                       {.texture = 1, .y = 10, .visible = false, .centred = true}},
          .onShow = {after(0.3, hint(MX + 10, MY - 140))},
          .stages = {
              // Taps crack the shell until its clip shows the last frame; then the egg turns.
              {.gesture = C::DIR_TOUCH,
               .repeat = S::UNTIL_LAST_FRAME,
               .framePic = BODY,
               .acts = {first(hintsOff()), nextFrame(BODY), squash(), eggSound()},
               .endActs = {tween(BODY, 0.5, {.rotation = -90}), after(0.5, arrow(C::DIR_DOWN)),
                           after(0.5, line(C::DIR_DOWN, MX + 0, Y))}},
              cutStage(C::DIR_DOWN, 5, {hidePic(BODY), showPic(HALVED), slash(), sound(C::SND_MEAT)}),
          }};
}

// One cut and six taps make the total of 7. The cut sets frame 1 and the taps step on to frame 7.
// In the cut, the slash must precede lineOff(), since it reads its place from the line, and hint()
// must follow hintsOff(), which would hide it again.
StageRow pea() {
  enum { BODY };
  return {.name = "PeaObj",
          .id = C::PEA,
          .total = 7,
          .pictures = {{.texture = 0, .clip = true, .centred = true}},
          .onShow = {after(0.3, line(C::DIR_DOWN, MX + 10, Y)), after(0.3, arrow(C::DIR_DOWN, MX + 40, Y))},
          .stages = {
              cutStage(C::DIR_DOWN, 5,
                       {slash(), sound(C::SND_VEGETABLE), set(BODY, {.frame = 1}), lineOff(), hintsOff(),
                        hint(MX + 10, MY - 140)}),
              tapStage({first(hintsOff()), nextFrame(BODY), squash(), sound(C::SND_TOUCH),
                        pieces(1, 1, 12, 330, 10, 560)},
                       6),
          }};
}

// One halving cut and five slices make 6. The slicing line starts 205 px from the cutter and moves
// 30 px left per slice: 205, 175, 145, 115, 85. Each slice drops two pieces, one at each height;
// the first slice is cut 2, so they start at x 370 - 60 = 310.
StageRow cucumberHalf() {
  enum { BODY };
  return {.name = "CucumberHObj",
          .id = C::CUCUMBER_HALF,
          .total = 6,
          .windowed = true,
          .pictures = {{.texture = 0, .parent = P::WINDOW, .clip = true}},
          .onShow = {after(0.3, line(C::DIR_DOWN, MX + 195, Y)), after(0.3, arrow(C::DIR_DOWN, MX + 225, Y))},
          .stages = {
              // Halved lengthwise; the halves part over 0.8 s, with the line off the board.
              cutStage(C::DIR_DOWN, 5,
                       {hintsOff(), set(BODY, {.frame = 1}), slash(), sound(C::SND_VEGETABLE), lineOff(),
                        tween(BODY, 0.8, {.frame = 2}), after(0.8, line(C::DIR_DOWN, MX + 205, Y)),
                        after(0.8, arrow(C::DIR_DOWN, MX + 245, Y))}),
              cutStage(C::DIR_DOWN, 5,
                       {hintsOff(), slash(), sound(C::SND_VEGETABLE), slice(30),
                        pieces(1, 1, 20, 370, 30, 470), pieces(1, 1, 20, 370, 30, 560)},
                       5),
          }};
}

/// The carrot and the pumpkin: a leftward cut along the second guide shows the mark, then slices.
StageRow lengthwiseThenSliced(const char* name, int id, float markX, float markY, int slices) {
  // The total follows from `slices`, so 5 gives 6 and 6 gives 7. The slicing line starts at 240
  // and steps by 45, which puts the fifth slice at 60 and a sixth at 15; more slices would carry
  // it left of the cutter's origin.
  enum { BODY, MARK };
  return {
      .name = name,
      .id = id,
      .total = 1 + slices,
      .windowed = true,
      .pictures = {{.texture = 0, .parent = P::WINDOW},
                   {.texture = 1, .parent = P::WINDOW, .x = markX, .y = markY, .visible = false}},
      .onShow = {after(0.3, lineB(MX + 150, 525)), after(0.3, arrow(C::DIR_LEFT, MX + 215, 490))},
      .stages = {
          cutStage(C::DIR_LEFT, 5,
                   {hintsOff(), showPic(MARK), slash(), sound(C::SND_VEGETABLE), lineBOff(),
                    after(0.5, line(C::DIR_DOWN, MX + 240, Y)), after(0.5, arrow(C::DIR_DOWN, MX + 270, Y))}),
          cutStage(C::DIR_DOWN, 5,
                   {first(hintsOff()), slash(), sound(C::SND_VEGETABLE), slice(45),
                    pieces(4, 2, 15, 440, 40, 515)},
                   slices),
      }};
}

StageRow cakePiece() {
  // CAKE is a container inside the clip window that holds both the body and the mark, so the
  // window clips them together. Five slices from 170 in steps of 40 end at 10.
  enum { CAKE, BODY, MARK };
  constexpr int SLANT = 70;
  return {
      .name = "CakePieceObj",
      .id = C::CAKEPIECE,
      .total = 6,
      .windowed = true,
      .pictures = {{.parent = P::WINDOW},
                   {.texture = 0, .parent = CAKE},
                   {.texture = 1, .parent = CAKE, .x = 27, .visible = false}},
      .onShow = {after(0.5, line(C::DIR_LEFT_DOWN, MX + 110, 485, SLANT)),
                 after(0.5, arrow(C::DIR_LEFT_DOWN, MX + 90, 450, SLANT))},
      .stages = {
          // The slanted cut is a tap, heard from 0.3 s: the slash goes where the slanted line stands
          // (or would stand), and a tap before 0.5 s keeps the slanted guides from coming at all.
          tapStage({hintsOff(), slashAt(C::DIR_LEFT_DOWN, MX + 110, 485, SLANT), sound(C::SND_MEAT),
                    showPic(MARK), lineOff(), after(0.5, line(C::DIR_DOWN, MX + 170, Y)),
                    after(0.5, arrow(C::DIR_DOWN, MX + 210, Y))}),
          cutStage(
              C::DIR_DOWN, 5,
              {first(hintsOff()), slash(), sound(C::SND_MEAT), slice(40), pieces(3, 2, 20, 380, 30, 510)}, 5),
      }};
}

// Seven stages match the total: the parting cut, three slices of the upper half and three of the
// lower. Each half is sliced at x 270, 226 and 182. These line places are board coordinates, not
// offsets from the cutter.
StageRow pineapple() {
  enum { UPPER, LOWER };
  constexpr int STEP = 44, R = 22, PY = 510, LX = 270;
  const int F = C::SND_FRUITS;
  // The slash comes before the slice because the slice moves the line the slash is placed by. With
  // dx 0 the piece falls at exactly `px`, whatever the cut count.
  auto sliceAt = [&](int px) {
    return cutStage(C::DIR_DOWN, 2, {slash(), slice(STEP), pieces(1, 2, R, px, 0, PY), sound(F)});
  };
  return {
      .name = "PineappleObj",
      .id = C::PINEAPPLE,
      .total = 7,
      .windowed = true,
      .pictures = {{.texture = 0, .parent = P::WINDOW}, {.texture = 1, .parent = P::WINDOW, .y = 65}},
      .onShow = {after(0.3, line(C::DIR_RIGHT, 240, Y)), after(0.3, arrow(C::DIR_RIGHT, 240, 420))},
      .stages =
          {
              // The horizontal cut parts the halves; the upper one comes down to be sliced.
              cutStage(C::DIR_RIGHT, 2,
                       {slash(), lineAway(), hintsOff(), tween(UPPER, 0.1, {.y = -C::MOVEMENT}),
                        tween(LOWER, 0.1, {.y = 65 + C::MOVEMENT}), after(0.3, tween(UPPER, 0.1, {.y = 30})),
                        after(0.3, tween(LOWER, 0.1, {.alpha = 0})), after(0.4, line(C::DIR_DOWN, LX, Y)),
                        sound(F)}),
              sliceAt(265),
              sliceAt(245),
              // The upper half's last slice takes it away; the lower half comes in on a clean board.
              cutStage(C::DIR_DOWN, 2,
                       {slash(), sliceAway(), set(UPPER, {.alpha = 0}), pieces(1, 2, R, 305, 0, PY),
                        after(0.3, tween(LOWER, 0.1, {.y = 40, .alpha = 1})), after(0.3, window(0)),
                        after(0.4, clearPieces()), after(0.4, line(C::DIR_DOWN, LX, Y)), sound(F)}),
              sliceAt(285),
              sliceAt(265),
              sliceAt(245),
          },
      .ownCount = true};
}

// Lookup goes by id, so the order here does not decide which row a cutter gets.
std::vector<StageRow> makeRows() {
  return {pineapple(),
          avocado(),
          egg(),
          cucumberHalf(),
          lengthwiseThenSliced("PumpkinObj", C::PUMPKIN, 0, 50, 6),
          lengthwiseThenSliced("CarrotObj", C::CARROT, 43, 46, 5),
          pea(),
          tomato(),
          cakePiece()};
}

}  // namespace

// Built on the first call and constant afterwards, so addresses of rows and acts stay valid.
// StageObj keeps a reference to its row and delayed calls keep references to single acts;
// rebuilding or growing this list would leave both dangling.
const std::vector<StageRow>& StageObj::rows() {
  static const std::vector<StageRow> all = makeRows();
  return all;
}

// Gives null for an id without a row. StageOf dereferences the result, so an id used there must
// have its row in makeRows().
const StageRow* StageObj::rowOf(int id) {
  for (const StageRow& r : rows()) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// The textures must be stored before build(), which picks the pictures' textures from that list.
StageObj::StageObj(const StageRow& row, CutTextures textures) : _row(row) {
  _texturesArray = std::move(textures);
  _totalCnt = row.total;
  build();
}

// Adds the window first, so pictures placed directly on the cutter are drawn over the windowed
// ones. Every row picture gets exactly one entry in `_pics`, containers too; the scripts' picture
// indices rely on that.
void StageObj::build() {
  if (_row.windowed) {
    _window = std::make_shared<rt::Sprite>();
    _window->touchable = false;
    _window->clipRect = rt::Rect{0, 0, WINDOW_W, WINDOW_H};
    addChild(_window);
  }
  for (const StagePic& want : _row.pictures) {
    std::shared_ptr<rt::DisplayObject> pic;
    if (want.texture == StagePic::CONTAINER) {
      pic = std::make_shared<rt::Sprite>();
    } else if (want.clip) {
      pic = cutparts::clip(_texturesArray[static_cast<size_t>(want.texture)]);
    } else {
      pic = cutparts::picture(tex(static_cast<size_t>(want.texture)));
    }
    pic->touchable = false;
    // The pivot is rounded down to whole pixels: a picture 75 wide turns about 37. The row's x and
    // y then place that point instead of the top left corner.
    if (want.centred) {
      const rt::Rect b = pic->localBounds();
      pic->pivotX = std::floor(b.width / 2);
      pic->pivotY = std::floor(b.height / 2);
    }
    // The flip is about the pivot, so a picture that is also centred is mirrored where it stands.
    if (want.mirrored) pic->scaleX = -1;
    rt::Sprite* parent = this;
    // The cutter itself is the fallback parent: when a row has no window, when the index points at
    // a picture not built yet, or when the named picture is not a sprite and so cannot hold
    // children.
    if (want.parent == StagePic::WINDOW && _window) {
      parent = _window.get();
    } else if (want.parent >= 0 && want.parent < static_cast<int>(_pics.size())) {
      if (auto* holder = dynamic_cast<rt::Sprite*>(_pics[static_cast<size_t>(want.parent)].get()))
        parent = holder;
    }
    parent->addChild(pic);
    _pics.push_back(pic);
  }
  visible = false;
}

// Puts the stage state and the pictures back to the row's start, so a cutter can be shown again
// after a finished or broken-off run. Its place is read here and kept in whole pixels; `MX` and
// `MY` guides use that copy even if the cutter moves later.
void StageObj::show() {
  beginShow(_row.stages.front().gesture);
  _stage = 0;
  _inSeries = 0;
  _rearm = false;
  _resume = 0;
  _pendingGuides.clear();
  _mx = ix(x), _my = ix(y);
  scaleX = scaleY = 1;  // a squash cut short by an early end
  // finish() and the slices shift this rectangle, so it must return to the origin or the windowed
  // pictures would stay clipped.
  if (_window) *_window->clipRect = rt::Rect{0, 0, WINDOW_W, WINDOW_H};
  for (size_t i = 0; i < _pics.size(); ++i) {
    const StagePic& want = _row.pictures[i];
    rt::DisplayObject& pic = *_pics[i];
    // Tweens go first; one left from the last showing would go on overwriting the values set
    // below.
    if (rt::Juggler* j = juggler()) j->removeTweens(&pic);
    pic.x = want.x, pic.y = want.y;
    pic.rotation = want.rotation * DEG;
    pic.alpha = 1;
    pic.visible = want.visible;
    if (auto* mc = clipOf(static_cast<int>(i))) mc->setCurrentFrame(0);
  }
  play(_row.onShow, true);
  later(LISTEN_DELAY, [this] { listen(); });
}

// Decides whether a touch takes the current stage. A tap stage is taken by a touch beginning, a
// cut stage by a move far enough over its guide while the cut flag is set.
void StageObj::judge(const rt::Touch& touch) {
  if (_stage >= _row.stages.size()) return;
  const Stage& st = _row.stages[_stage];
  switch (touch.phase()) {
    case rt::TouchPhase::BEGAN:
      if (_rearm) {
        _rearm = false;
        _cutFlag = true;
      }
      if (st.gesture == DIR_TOUCH) {
        // Clears the flag so that the same touch, dragged on, cannot also take the cut stage that
        // may follow this tap.
        _cutFlag = false;
        take();
      }
      return;
    case rt::TouchPhase::ENDED:
      _cutFlag = true;
      return;
    case rt::TouchPhase::MOVED:
      break;
    default:
      return;
  }
  if (!_cutFlag || st.gesture == DIR_TOUCH) return;
  // Only leftward cuts use the second guide; downward and rightward ones share `line`.
  const rt::Image* guide = st.gesture == DIR_LEFT ? lineB.get() : line.get();
  if (!guide) return;
  const rt::Point m = touch.getMovement(this);
  // The limit is strict and signed: with swipe 5, a downward move of 5 is too short and 6 counts,
  // while leftward needs x below -5. Any other direction gives false, so a slanted gesture could
  // not be taken by dragging.
  const bool far = st.gesture == DIR_DOWN    ? m.y > st.swipe
                   : st.gesture == DIR_LEFT  ? m.x < -st.swipe
                   : st.gesture == DIR_RIGHT ? m.x > st.swipe
                                             : false;
  if (!far || !onLine(*guide, {touch.globalX(), touch.globalY()})) return;
  _cutFlag = false;
  take();
}

// Takes one stage. The count rises before the acts play because PIECES places its pieces by it,
// and old guides are cancelled before play() queues this stage's own.
void StageObj::take() {
  const Stage& st = _row.stages[_stage];
  ++_cutCnt;
  ++_inSeries;
  // Guides an earlier stage still had to show would stand over this stage's (the cake piece's
  // slanted guides after an early tap).
  if (rt::Juggler* j = juggler()) {
    for (rt::JuggleId id : _pendingGuides) j->cancel(id);
  }
  _pendingGuides.clear();
  play(st.acts, _inSeries == 1);
  bool seriesDone = _inSeries >= st.repeat;
  // Checked after the acts, so the frame step of this very tap counts: with four frames the tap
  // that reaches index 3 ends the series. Without a clip the series ends at its first tap.
  if (st.repeat == Stage::UNTIL_LAST_FRAME) {
    const rt::MovieClip* mc = clipOf(st.framePic);
    seriesDone = !mc || mc->currentFrame() >= mc->numFrames() - 1;
  }
  if (seriesDone) {
    play(st.endActs, true);
    ++_stage;
    _inSeries = 0;
    // Changes only after the acts have played, since SLASH takes its direction from `_type`. A
    // delayed slash() in the last stage of a series would get the next stage's direction.
    if (_stage < _row.stages.size()) _type = _row.stages[_stage].gesture;
  }
  const bool full = incBar();
  const bool last = _stage >= _row.stages.size();
  // With its own count the full bar alone does not end the cutter; the total or the end of the
  // script does. Otherwise a full bar or the end of the script is enough. finish() is told whether
  // the bar was full in either case.
  if (_row.ownCount ? _cutCnt >= _totalCnt || last : full || last) finish(full);
}

// Runs undelayed acts at once in script order, so each sees the changes of those before it, and
// hands the rest to the juggler. Without a juggler the delayed acts are dropped.
void StageObj::play(const std::vector<StageAct>& acts, bool firstOfSeries) {
  for (const StageAct& a : acts) {
    if (a.firstOnly && !firstOfSeries) continue;
    if (a.delay <= 0) {
      run(a);
      continue;
    }
    rt::Juggler* j = juggler();
    if (!j) continue;
    // The act is captured by reference, so the list passed in must outlive the delay. The rows'
    // lists do; a temporary list would not.
    const rt::JuggleId id = j->delayedCall(this, a.delay, [this, &a] { run(a); });
    if (isGuide(a.op)) _pendingGuides.push_back(id);
  }
}

// With the cutter shown at x 100, `MX + 82` gives 182, while a plain 510 stays 510.
float StageObj::at(const StageCoord& c, bool vertical) const {
  return c.v + (c.rel ? static_cast<float>(vertical ? _my : _mx) : 0.f);
}

// Carries out one act. Acts that need a picture, clip, line or window do nothing when it is
// absent. Places are resolved when the act runs, not when it is queued.
void StageObj::run(const StageAct& a) {
  rt::DisplayObject* pic = a.pic >= 0 && a.pic < static_cast<int>(_pics.size())
                               ? _pics[static_cast<size_t>(a.pic)].get()
                               : nullptr;
  const int ax = ix(at(a.x, false)), ay = ix(at(a.y, true));
  switch (a.op) {
    case A::HINTS_OFF:
      hideArrow();
      break;
    case A::SLASH: {
      // An unplaced slash goes where the guide stands now, so after a slice it would land one step
      // too far left. Without a guide it is left out.
      const int dir = a.placed ? a.dir : _type;
      const rt::Image* guide = dir == DIR_LEFT ? lineB.get() : line.get();
      if (a.placed) {
        showCutAni(dir, ax, ay, this, a.angle);
      } else if (guide) {
        showCutAni(dir, ix(guide->x), ix(guide->y), this);
      }
      break;
    }
    case A::SQUASH:
      showCutAni(DIR_TOUCH, 0, 0, this);
      break;
    case A::SOUND:
      setSoundEffect(a.kind);
      break;
    case A::EGG_SOUND:
      SoundMgr::getInstance().playSound("SOUND_EGG_BREAK");
      break;
    case A::SHOW:
    case A::HIDE:
      if (pic) pic->visible = a.op == A::SHOW;
      break;
    case A::SET:
      if (!pic) break;
      // NaN marks an untouched value and compares unequal even to itself, so only isnan() can find
      // it.
      if (!std::isnan(a.props.x)) pic->x = a.props.x;
      if (!std::isnan(a.props.y)) pic->y = a.props.y;
      if (!std::isnan(a.props.alpha)) pic->alpha = a.props.alpha;
      if (!std::isnan(a.props.rotation)) pic->rotation = a.props.rotation * DEG;
      if (rt::MovieClip* mc = clipOf(a.pic); mc && !std::isnan(a.props.frame))
        mc->setCurrentFrame(static_cast<int>(a.props.frame));
      break;
    case A::TWEEN: {
      rt::Juggler* j = juggler();
      if (!pic || !j) break;
      auto t = std::make_shared<rt::Tween>(*pic, a.time);
      if (!std::isnan(a.props.x)) t->animate("x", a.props.x);
      if (!std::isnan(a.props.y)) t->animate("y", a.props.y);
      if (!std::isnan(a.props.alpha)) t->animate("alpha", a.props.alpha);
      if (!std::isnan(a.props.rotation)) t->animate("rotation", a.props.rotation * DEG);
      if (!std::isnan(a.props.frame)) t->animate("currentFrame", a.props.frame);
      // Registered with this cutter as owner, like the delayed calls.
      j->add(t, this);
      break;
    }
    case A::NEXT_FRAME:
      if (rt::MovieClip* mc = clipOf(a.pic)) mc->setCurrentFrame(mc->currentFrame() + 1);
      break;
    case A::SLICE:
      if (!line) break;
      // The rectangle is in the cutter's coordinates and the line in the board's, hence the `- x`.
      // With the cutter at 100 and the line at 305 the left edge becomes 305 - 480 - 100 = -275
      // and the right edge 205, so all beyond the line vanishes. The line moves only afterwards,
      // otherwise the cut would fall one step short of the guide.
      if (_window) _window->clipRect->x = line->x - WINDOW_W - x;
      line->x -= static_cast<float>(a.step);
      break;
    case A::SLICE_AWAY:
      if (!line) break;
      // Here the line moves first, so the window follows it off the board and hides everything
      // inside. Both pineapple halves share that window, which is why the script also sets the
      // upper half's alpha to 0 before the window comes back.
      line->x = AWAY_X;
      if (_window) _window->clipRect->x = line->x - WINDOW_W - x;
      break;
    case A::WINDOW:
      if (_window) _window->clipRect->x = a.x.v;
      break;
    case A::PIECES:
      // All pieces of one act start from the same place; `k` does not shift them.
      for (int k = 0; k < a.count; ++k)
        setPhisics(tex(static_cast<size_t>(a.texture)), a.radius, a.x0 - a.dx * _cutCnt, a.py);
      break;
    case A::LINE:
      showLine(a.dir, ax, ay, 1, 1, a.angle);
      break;
    case A::LINE_B:
      showLineB(ax, ay);
      break;
    case A::ARROW:
      showArrow(a.dir, ax, ay, a.angle);
      break;
    case A::HINT:
      showArrow(DIR_TOUCH, ax, ay);
      break;
    case A::LINE_OFF:
      hideLine();
      break;
    case A::LINE_B_OFF:
      hideLineB();
      break;
    case A::LINE_AWAY:
      if (line) line->x = AWAY_X;
      break;
    case A::PAUSE:
      pause();
      break;
    case A::CLEAR_PIECES:
      destroyPhisics();
      break;
  }
}

// A second pause replaces the one still running, so listening returns only once, counted from the
// later call.
void StageObj::pause() {
  unlisten();
  rt::Juggler* j = juggler();
  if (!j) return;
  j->cancel(_resume);
  _resume = j->delayedCall(this, PAUSE_TIME, [this] {
    _resume = 0;
    listen();
    // The flag is not set here directly: a finger held down through the pause would then cut with
    // its next move. It waits for a new touch to begin.
    _rearm = true;
  });
}

// Ends the cutter. The score rises only if the last cut filled the bar, so a script that runs out
// earlier closes without it.
void StageObj::finish(bool full) {
  // A pause still running must not bring the listener back after the end.
  if (rt::Juggler* j = juggler(); j && _resume) j->cancel(_resume);
  _resume = 0;
  if (full) {
    if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  }
  hideArrow();
  hideLine();
  hideLineB();
  // Moves the clip's right edge to -520, so the windowed pictures vanish; pictures directly on the
  // cutter are not changed here.
  if (_window) _window->clipRect->x = AWAY_X;
  unlisten();
  scheduleCallback();
}

// Null for an index out of range, including the default -1, and for pictures that are not frame
// clips, so callers test the result instead of the index.
rt::MovieClip* StageObj::clipOf(int pic) const {
  if (pic < 0 || pic >= static_cast<int>(_pics.size())) return nullptr;
  return dynamic_cast<rt::MovieClip*>(_pics[static_cast<size_t>(pic)].get());
}

}  // namespace game
