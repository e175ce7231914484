#pragma once
// Cutters whose ingredient already lies as four pictures side by side with three guides of their own
// between them: the player cuts along the guides in any order, one per touch; each cut takes its
// guide away and pushes everything left of it 5 px left and everything right of it 5 px right, so
// the pieces spread as they are cut. Three cuts fill the bar. The two members differ in a row.
//
// Texture lists: 0 to 3 the four pictures from left to right, 4 the guide picture.

#include <array>
#include <memory>
#include <vector>

#include "game/cook/cut/CutTemplete.h"

namespace game {

struct MultiLineRow {
  const char* name;
  int id;
  std::array<rt::Point, 4> parts;   // start positions of the four pictures
  std::array<rt::Point, 3> guides;  // centres of the three guides
  float swipe;
  bool ownCount;  // the third cut ends it whatever the bar answers (else the full bar does)
};

class MultiLineObj : public CutTemplete {
 public:
  static constexpr int PARTS = 4, GUIDES = 3;
  static constexpr double SPREAD_TIME = 0.1;

  static const std::vector<MultiLineRow>& rows();
  static const MultiLineRow* rowOf(int id);

  MultiLineObj(const MultiLineRow& row, CutTextures textures);
  void show() override;

  const MultiLineRow& row() const { return _row; }
  const std::vector<std::shared_ptr<rt::Image>>& parts() const { return vBody; }
  const std::vector<std::shared_ptr<rt::Image>>& guides() const { return vLine; }

 protected:
  void judge(const rt::Touch& touch) override;

 private:
  void showLines();
  void cut(size_t index);

  const MultiLineRow& _row;
  std::vector<std::shared_ptr<rt::Image>> vBody, vLine;
  std::array<float, PARTS> _partX{};  // where each picture goes
  std::array<float, GUIDES> _lineX{};
};

template <int ID>
class MultiLineOf : public MultiLineObj {
 public:
  explicit MultiLineOf(CutTextures textures) : MultiLineObj(*MultiLineObj::rowOf(ID), std::move(textures)) {}
};

class BaconObj : public MultiLineOf<CutTemplete::BACON> {
 public:
  using MultiLineOf::MultiLineOf;
};
class BreadObj : public MultiLineOf<CutTemplete::BREAD> {
 public:
  using MultiLineOf::MultiLineOf;
};

}  // namespace game
