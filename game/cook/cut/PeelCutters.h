#pragma once
// The cutters whose skin comes off under a vegetable peeler: the player grabs the peeler and drags
// it down over the fruit, each downward move erasing a 70 x 20 stamp of skin from a render texture
// laid over the flesh. An 8 x 8 grid of cells over the fruit (CoverGrid) judges the peel: each cell a
// stamp reaches counts once, and the 60th cell ends the peel and takes the rest of the skin away.
// Then the kiwi and the pineapple turn a quarter and are sliced along the guide line, and the potato
// is diced by the dice rule (FruitCutters.h). The peeler takes touches itself; the cuts are heard on
// the whole stage.
//
// Texture lists (index: role):
//   KiwiSkinObj      0 skin, 1 flesh, 2 a slice, 3 the peeler
//   PotatoSkinObj    0 skin, 1 flesh frames (the second shows), 2 frames: one to five scoring lines,
//                    3 a cube, 4 the peeler
//   PineappleSkinObj 0 skin, 1 flesh, 2 a slice, 3 the crown, 4 the peeler

#include <memory>

#include "game/cook/cut/CutTemplete.h"
#include "game/cook/cut/FruitCutters.h"
#include "game/cook/tool/CoverGrid.h"

namespace rt {
class Quad;
class RenderTexture;
}  // namespace rt

namespace game {

/// The numbers of one peeled fruit.
struct PeelRow {
  int total;          // the strokes after the peel
  float pivotYShare;  // the turning point's height in the fruit (x always half its width)
  bool windowFromPivotX;
  float gridTop;  // the share of the fruit above the cells (its skin never counts)
  int peelerTexture;
  int fleshFrame;                    // the frame the flesh clip shows
  int linesTexture, linesX, linesY;  // scoring lines between the flesh and the skin (-1: none)
  bool peelerLater;                  // enters with the guides, 0.3 s after show; else at once
  int peelerY;
  double peelerSlide;
  bool arrowFromX;  // the first arrow at (x + arrowX, arrowY), else at (arrowX, arrowY)
  int arrowX, arrowY;
  bool turns;  // a quarter turn at the end of the peel
  // The slicing after the peel (the kiwi and the pineapple).
  int lineDx, arrowDx;
  bool arrowDefault;
  int lineStep;
  int sound;
  int pieceTexture, pieceRadius, pieceX0, pieceDx, pieceY;  // cut n at (x0 - dx * n, y)
  int crownTexture;                                         // -1: none
  int crownRadius, crownX, crownY;
};

class SkinPeelObj : public CutTemplete {
 public:
  /// The cells of the 64 that must be peeled.
  static constexpr int PEEL_CELLS = 60;
  static constexpr float SWIPE = 2;
  static constexpr float ERASER_W = 70, ERASER_H = 20;
  static constexpr float WINDOW_W = 480, WINDOW_H = 400;
  static constexpr float AWAY_X = -1000, SLIDE_FROM = 300;
  static constexpr double TURN_TIME = 0.5, FADE_TIME = 0.5;

  SkinPeelObj(const PeelRow& row, CutTextures textures);
  ~SkinPeelObj() override;
  void show() override;
  void destroy() override;

  const PeelRow& row() const { return _row; }
  const std::shared_ptr<rt::Sprite>& mClip() const { return _mClip; }
  const std::shared_ptr<rt::Sprite>& container() const { return _container; }
  const std::shared_ptr<rt::MovieClip>& flesh() const { return _flesh; }
  /// The scoring lines (null unless the fruit is diced).
  const std::shared_ptr<rt::MovieClip>& cLine() const { return _cLine; }
  const std::shared_ptr<rt::Image>& canvas() const { return _canvas; }
  const std::shared_ptr<rt::Image>& peeler() const { return _peeler; }
  /// The hit cells, in the container's frame.
  const CoverGrid& cells() const { return vHit; }
  /// Where the window's left edge starts.
  float windowStart() const { return _windowStart; }
  /// Whether the peeler takes touches now.
  bool peelerListening() const { return _peelerListening; }
  /// Whether the peel is over (the cuts have begun or are about to).
  bool peeled() const { return _type != DIR_PEEL; }

 protected:
  void judge(const rt::Touch& touch) override;
  /// One counted stroke after the peel; the kiwi and the pineapple slice.
  virtual void cut();
  /// The guides of the first stroke after the peel.
  virtual void showCutGuides();
  /// What the member resets at show besides the peel.
  virtual void resetCuts() {}
  /// The peeler's tip in the container's frame.
  rt::Point tip() const;

  const PeelRow& _row;
  std::shared_ptr<rt::Sprite> _mClip, _container;
  std::shared_ptr<rt::MovieClip> _flesh, _cLine;

 private:
  void build();
  void showTool();
  void onPeelerTouch(rt::TouchEvent& e);
  void listenPeeler(bool on);
  void peel(rt::Point at);
  void rotate();
  void drawSkin();

  std::shared_ptr<rt::Image> _canvas, _skin, _peeler;
  std::unique_ptr<rt::RenderTexture> renderT;
  std::shared_ptr<rt::Quad> eraser;
  CoverGrid vHit;
  float _windowStart = 0;
  bool _peelerListening = false;
};

class KiwiSkinObj : public SkinPeelObj {
 public:
  static const PeelRow ROW;
  explicit KiwiSkinObj(CutTextures textures) : SkinPeelObj(ROW, std::move(textures)) {}
};

class PineappleSkinObj : public SkinPeelObj {
 public:
  static const PeelRow ROW;
  explicit PineappleSkinObj(CutTextures textures) : SkinPeelObj(ROW, std::move(textures)) {}
};

/// Peeled, then diced: five scoring cuts, a quarter turn, five cross cuts of five cubes.
class PotatoSkinObj : public SkinPeelObj {
 public:
  static const PeelRow ROW;
  static const DiceRow DICE;
  explicit PotatoSkinObj(CutTextures textures);

 protected:
  void cut() override;
  void showCutGuides() override;
  void resetCuts() override;

 private:
  DiceRule _dice;
};

}  // namespace game
