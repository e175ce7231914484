#pragma once
// The cream steps and the yes/no question of the cooking session:
// - SpreadCream (scene 10): cream on the lower sponge half, then the upper half dropped on it; the
//   two-tier cakes 3-5 then drop a smaller tier, cream it and close it with its own top.
// - SpreadCream2 (scene 11): the whole assembled cake coated with cream.
// - YesOrNo (scene 0): yes puts one more run of scene 10 at the head of the scene list.
// A cream layer shows its picture only where the spoon's brush has painted its mask; 64 cells laid
// over it count the cream spread, and the 60th distinct cell covered finishes the layer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/cook/CookScene.h"
#include "game/cook/tool/CoverGrid.h"
#include "game/cook/tool/DragMat.h"

namespace rt {
class Button;
class Event;
class Image;
class MovieClip;
class RenderTexture;
class Texture;
}  // namespace rt

namespace game {

/// One cream layer: a frame clip of cream drawn through a mask of its own size that the brush
/// paints, and the 8 x 8 cells over it in its own unscaled space.
class CreamLayer {
 public:
  CreamLayer();
  ~CreamLayer();
  CreamLayer(const CreamLayer&) = delete;
  CreamLayer& operator=(const CreamLayer&) = delete;

  /// Adds the layer to `parent` with its top-left corner at (px, py) and the given scale.
  void build(rt::Sprite& parent, const std::string& prefix, float px, float py, float scale);
  void setFrame(int frame);
  /// Clears every covered flag.
  void clearCells() { _grid.clear(); }
  /// Empties the mask: the layer shows nothing.
  void empty();
  /// Paints the whole mask: the layer shows whole.
  void fill();
  /// Paints the brush with its top-left corner at `stagePoint` and marks the cells it overlaps;
  /// `fresh` runs once for each cell this dab covered first. Returns the number of such cells.
  int paint(rt::Point stagePoint, const std::function<void()>& fresh);

  const std::shared_ptr<rt::MovieClip>& cream() const { return _cream; }
  const CoverGrid& grid() const { return _grid; }
  /// The brush's size in the layer's unscaled space.
  rt::Point brushSize() const;
  /// Dabs painted since the last empty().
  int dabs() const { return _dabs; }
  const std::shared_ptr<rt::RenderTexture>& mask() const { return _mask; }

 private:
  std::shared_ptr<rt::MovieClip> _cream;
  std::shared_ptr<rt::RenderTexture> _mask;
  std::shared_ptr<rt::Image> _brush;
  CoverGrid _grid;
  int _dabs = 0;
};

/// What both cream steps share: the spoon that paints while it is dragged, the circling hint, and the
/// sub-act list.
class CreamStep : public CookScene {
 public:
  /// Cells a layer needs covered to be done (of its 64).
  static constexpr int DRAW_TOTAL = 60;
  static constexpr float SPOON_X = 320, SPOON_Y = 430;

  explicit CreamStep(CookObj& cookObj) : CookScene(cookObj) {}
  ~CreamStep() override;

  // Null until built.
  const std::shared_ptr<rt::MovieClip>& spoon() const { return _spoon; }
  const std::shared_ptr<rt::Image>& guide() const { return _guide; }

 protected:
  /// Arms a spreading sub-act over `layer`, painting only where the spoon's corner lies on `under`.
  void armSpread(CreamLayer& layer, rt::DisplayObject& under, float arrowX, float arrowY);
  /// The layer is done: it shows whole and the spoon fades out.
  void finishSpread();
  /// Paints `layer` at `stagePoint` when the point lies on `under`; finishes the layer at the
  /// 60th cell.
  void paintOn(CreamLayer& layer, const rt::DisplayObject& under, rt::Point stagePoint);
  void buildSpoon(const std::string& prefix, const std::shared_ptr<rt::Texture>& arrow);
  void stopSpoon();

  std::shared_ptr<rt::MovieClip> _spoon;
  std::shared_ptr<rt::Image> _guide;
  CreamLayer* _layer = nullptr;
  rt::DisplayObject* _under = nullptr;
  DragMat _spoonDrag;
};

class SpreadCream : public CreamStep {
 public:
  static constexpr float MAT_X = 400, MAT_Y = 380;
  static constexpr float HINT_X = 340, HINT_Y = 430, HINT_TURN = 145;

  explicit SpreadCream(CookObj& cookObj);

  /// Starts the step for cake 0-5.
  void init(int cake = 0) override;
  void destroy() override;
  /// A layer done (spreading), or a sponge piece dropped: 0 on the board, 1 beside it.
  void act(int code = 0, double value = 0) override;
  std::string sceneName() const override { return "SpreadCream"; }

  /// Paints the first and the second layer at a stage point (on its sponge only).
  void draw(rt::Point stagePoint);
  void draw2(rt::Point stagePoint);

  /// The sub-acts of a cake.
  static std::vector<std::string> actsOf(int cake);

  const CreamLayer& cream() const { return _cream; }
  const CreamLayer& creamS() const { return _creamS; }
  // Null until built.
  const std::shared_ptr<rt::Image>& board() const { return _board; }
  const std::shared_ptr<rt::MovieClip>& breadB() const { return _breadB; }
  const std::shared_ptr<rt::MovieClip>& breadT() const { return _breadT; }
  const std::shared_ptr<rt::MovieClip>& breadSB() const { return _breadSB; }
  const std::shared_ptr<rt::MovieClip>& breadST() const { return _breadST; }
  const std::shared_ptr<rt::MovieClip>& mat() const { return _mat; }

 private:
  void build() override;
  void onAct() override;
  void release(rt::Point at);
  rt::MovieClip* dropTarget() const;

  std::shared_ptr<rt::Image> _board;
  std::shared_ptr<rt::MovieClip> _breadB, _breadT, _breadSB, _breadST, _mat;
  CreamLayer _cream, _creamS;
  DragMat _matDrag;
};

class SpreadCream2 : public CreamStep {
 public:
  explicit SpreadCream2(CookObj& cookObj);

  void init(int cake = 0) override;
  void destroy() override;
  /// The layer is done.
  void act(int code = 0, double value = 0) override;
  std::string sceneName() const override { return "SpreadCream2"; }

  /// Paints the layer at a stage point (on the cake body only).
  void draw(rt::Point stagePoint);

  const CreamLayer& cream() const { return _cream; }
  const std::shared_ptr<rt::MovieClip>& cake() const { return _cake; }
  int type() const { return _type; }

 private:
  void build() override;
  void onAct() override;

  int _type = 0;
  std::shared_ptr<rt::Image> _board;
  std::shared_ptr<rt::MovieClip> _cake;
  CreamLayer _cream;
};

class YesOrNo : public CookScene {
 public:
  static constexpr float YES_X = 185, NO_X = 295, BTN_Y = 425;

  explicit YesOrNo(CookObj& cookObj);

  /// Shows the question; kind 0 offers one more cream run (scene 10).
  void init(int kind = 0) override;
  void destroy() override;
  std::string sceneName() const override { return "YesOrNo"; }

  /// The scenes a yes puts at the head of the list.
  const std::vector<int>& scenes() const { return _scenes; }
  // Null until built.
  const std::shared_ptr<rt::Button>& yesBtn() const { return _yes; }
  const std::shared_ptr<rt::Button>& noBtn() const { return _no; }

 private:
  void build() override;
  void answer(bool yes);
  void listen(bool on);

  int _kind = 0;
  std::vector<int> _scenes;
  std::shared_ptr<rt::Button> _yes, _no;
};

}  // namespace game
