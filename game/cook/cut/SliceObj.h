#pragma once
// The slice mechanism: the player cuts an ingredient from right to left with downward swipes over an
// upright guide line. Each cut plays the slash and a cutting sound, hides the part right of the line
// (the holder's 480 x 400 clip window slides so its right edge lies on the line), drops the slice as
// a cut piece, advances the bar and moves the line left. The full bar takes the rest away.
//
// Thirty-five cutters work this way and differ only in a row of numbers and a few quirks (pre-cut
// rings, three pieces a cut, a frame per cut in place of the window, a diagonal two-pass line, a
// short guide of their own, both ends cut off). Each named cutter class is the mechanism with its
// row (SliceMembers.h). Positions are the driving step's, which are the stage's.
//
// Texture lists: 0 the whole ingredient (the frames of its clip for the frame kinds), then the
// pieces: 1 the slice (LeekObj also 2 from its fifth cut; ChickenBObj 1 to 4, one per cut;
// CabbageWObj 1 to 9, three per cut); SquidObj 0 to 5 the rings from right to left, 6 the rest.

#include <memory>
#include <vector>

#include "game/cook/cut/CutTemplete.h"

namespace game {

struct SliceRow {
  enum Body {
    WINDOW,  // the picture in the clip window
    FRAMES,  // a frame clip that advances a frame per cut
    RINGS,   // pictures of pre-cut rings, hidden one per cut
  };
  enum Pieces {
    ONE,        // one piece of `pieceTexture` (from cut `switchAt` on, texture 2)
    PER_CUT,    // texture n at cut n
    THREE,      // three pieces of `pieceTexture` at one point
    RING,       // the ring that vanished
    THREE_OWN,  // three pieces of their own textures, radius by cut, at three heights
    NONE,
  };
  enum End {
    BAR,        // the full bar ends it
    OWN_COUNT,  // the last cut ends it whatever the bar answers
  };
  const char* name;
  int id;
  int total;
  Body body;
  bool lineRelative;  // line x from the cutter's x, else a fixed x
  int lineX, lineY;
  bool arrowDefault;  // the base's arrow place; else from the cutter's x
  int arrowX, arrowY;
  int sound;
  int step;
  float swipe;
  Pieces pieces;
  int pieceTexture, radius, pieceX0, pieceDx, pieceY;  // at (x0 - dx * (n - pieceFrom + 1)...)
  End end = BAR;
  bool windowStays = false;  // the window keeps where the last cut put it
  int switchAt = 0;          // ONE: the cut from which texture 2 drops
  // The diagonal kind: the line and arrow turn, and a second pass restarts further right.
  int dir = CutTemplete::DIR_DOWN;
  int angle = -1;
  float swipeLeft = 0;  // a move must also go more than this far left (0: not asked)
  int passAt = 0;       // after this cut the second pass starts (0: one pass)
  int pass2LineX = 0, pass2ArrowX = 0, pass2Step = 0;
  int pieceFrom = 1;          // the first cut that drops a piece
  bool ownGuide = false;      // its own short guide in place of the shared line
  bool narrowAtLast = false;  // the last cut keeps only the 150 px right of the line
  bool hideArrowEveryCut = false;
};

class SliceObj : public CutTemplete {
 public:
  static constexpr float WINDOW_W = 480, WINDOW_H = 400;
  static constexpr float NARROW_W = 150;
  static constexpr float AWAY_X = -1000;
  static constexpr float OWN_GUIDE_X = 35, OWN_GUIDE_Y = 80;

  /// Every row of the mechanism, the 35 members in id order.
  static const std::vector<SliceRow>& rows();
  /// The row of `id`, or null when no slice member has that id.
  static const SliceRow* rowOf(int id);
  /// The fewest texture entries the member of `row` needs.
  static int texturesNeeded(const SliceRow& row);
  /// The fewest frames entry 0 needs (frame kinds; 1 otherwise).
  static int framesNeeded(const SliceRow& row);

  SliceObj(const SliceRow& row, CutTextures textures);
  void show() override;

  const SliceRow& row() const { return _row; }
  /// The holder of the picture (its clip window for the window kind).
  const std::shared_ptr<rt::Sprite>& mClip() const { return _mClip; }
  /// The picture: an Image, a MovieClip for the frame kinds; null for rings.
  const std::shared_ptr<rt::Image>& body() const { return _body; }
  const std::vector<std::shared_ptr<rt::Image>>& rings() const { return _rings; }
  /// The own short guide (null unless the row has one).
  const std::shared_ptr<rt::Image>& lineS() const { return _lineS; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void build();
  void cut();
  void dropPieces(int n);
  void finish(bool full);
  rt::Image* guide() const;
  void placeGuides(int lx, int ax);

  const SliceRow& _row;
  int _showX = 0;
  std::shared_ptr<rt::Sprite> _mClip;
  std::shared_ptr<rt::Image> _body;
  std::vector<std::shared_ptr<rt::Image>> _rings;
  std::shared_ptr<rt::Image> _lineS;
};

}  // namespace game
