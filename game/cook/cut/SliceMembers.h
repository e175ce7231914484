/*
 * Gives each slice ingredient its own type without adding behaviour. SliceOf turns an id into a
 * table row at construction and hands it to SliceObj, which does the work; the classes below only
 * choose the id and inherit the constructor. A new member therefore needs a row in SliceObj.cpp as
 * well as a class here.
 */
#pragma once
// The named members of the slice mechanism: each is the mechanism with the row of its id.

#include "game/cook/cut/SliceObj.h"

namespace game {

template <int ID>
class SliceOf : public SliceObj {
 public:
  // rowOf returns null for an id without a row and the result is dereferenced unchecked, so ID
  // must be in the table. The row lives in a static vector, so the reference SliceObj keeps stays
  // valid.
  explicit SliceOf(CutTextures textures) : SliceObj(*SliceObj::rowOf(ID), std::move(textures)) {}
};

class SausageObj : public SliceOf<CutTemplete::SAUSAGE> {
 public:
  using SliceOf::SliceOf;
};
class CheeseObj : public SliceOf<CutTemplete::CHEESE> {
 public:
  using SliceOf::SliceOf;
};
// Built from separate ring pictures, so it has neither a single body picture nor a clip window.
class SquidObj : public SliceOf<CutTemplete::SQUID> {
 public:
  using SliceOf::SliceOf;
};
class MeatObj : public SliceOf<CutTemplete::MEAT> {
 public:
  using SliceOf::SliceOf;
};
class GarlicObj : public SliceOf<CutTemplete::GARLIC> {
 public:
  using SliceOf::SliceOf;
};
class PotatoObj : public SliceOf<CutTemplete::POTATO> {
 public:
  using SliceOf::SliceOf;
};
class MushroomObj : public SliceOf<CutTemplete::MUSHROOM> {
 public:
  using SliceOf::SliceOf;
};
class PaprikaObj : public SliceOf<CutTemplete::RPAPRIKA> {
 public:
  using SliceOf::SliceOf;
};
class HotPepperObj : public SliceOf<CutTemplete::HOTPEPPER> {
 public:
  using SliceOf::SliceOf;
};
class KiwiObj : public SliceOf<CutTemplete::KIWI> {
 public:
  using SliceOf::SliceOf;
};
class LemonObj : public SliceOf<CutTemplete::LEMON> {
 public:
  using SliceOf::SliceOf;
};
class OrangeObj : public SliceOf<CutTemplete::ORANGE> {
 public:
  using SliceOf::SliceOf;
};
class CucumberObj : public SliceOf<CutTemplete::CUCUMBER> {
 public:
  using SliceOf::SliceOf;
};
class ChickenObj : public SliceOf<CutTemplete::CHICKEN> {
 public:
  using SliceOf::SliceOf;
};
class OctopusObj : public SliceOf<CutTemplete::OCTOPUS> {
 public:
  using SliceOf::SliceOf;
};
class TunaObj : public SliceOf<CutTemplete::TUNA> {
 public:
  using SliceOf::SliceOf;
};
class EggRollObj : public SliceOf<CutTemplete::EGGROLL> {
 public:
  using SliceOf::SliceOf;
};
// Needs three textures, because the dropped piece changes at the fifth cut.
class LeekObj : public SliceOf<CutTemplete::LEEK> {
 public:
  using SliceOf::SliceOf;
};
class FishCakeFObj : public SliceOf<CutTemplete::FISHCAKE_FLOWER> {
 public:
  using SliceOf::SliceOf;
};
// Needs ten textures: the whole and three leaves for each of three cuts.
class CabbageWObj : public SliceOf<CutTemplete::CABBAGE_WINTER> {
 public:
  using SliceOf::SliceOf;
};
class PorkObj : public SliceOf<CutTemplete::PORK> {
 public:
  using SliceOf::SliceOf;
};
class SausageLObj : public SliceOf<CutTemplete::SAUSAGEL> {
 public:
  using SliceOf::SliceOf;
};
class FishCakeObj : public SliceOf<CutTemplete::FISHCAKE> {
 public:
  using SliceOf::SliceOf;
};
// Two cuts over a frame clip, so entry 0 needs three frames. It drops no pieces.
class SausageSObj : public SliceOf<CutTemplete::SAUSAGES> {
 public:
  using SliceOf::SliceOf;
};
class LettuceChopObj : public SliceOf<CutTemplete::LETTUCE_CHOP> {
 public:
  using SliceOf::SliceOf;
};
class KimchiObj : public SliceOf<CutTemplete::KIMCHI> {
 public:
  using SliceOf::SliceOf;
};
class MangoObj : public SliceOf<CutTemplete::MANGO> {
 public:
  using SliceOf::SliceOf;
};
// Seventeen cuts need eighteen frames. The first nine drop nothing; pieces fall from the tenth.
class CucumberDObj : public SliceOf<CutTemplete::CUCUMBER_DIAGNOL> {
 public:
  using SliceOf::SliceOf;
};
class PickleObj : public SliceOf<CutTemplete::PICKLE> {
 public:
  using SliceOf::SliceOf;
};
class PorkBellyObj : public SliceOf<CutTemplete::PORKBELLY> {
 public:
  using SliceOf::SliceOf;
};
class TofuObj : public SliceOf<CutTemplete::TOFU> {
 public:
  using SliceOf::SliceOf;
};
class ChickenBObj : public SliceOf<CutTemplete::CHICKENB> {
 public:
  using SliceOf::SliceOf;
};
// Its second and last cut trims the other end, and what is left stays on show.
class MackerelObj : public SliceOf<CutTemplete::MACKEREL> {
 public:
  using SliceOf::SliceOf;
};
class RollCakeObj : public SliceOf<CutTemplete::ROLLCAKE> {
 public:
  using SliceOf::SliceOf;
};
class SweetPotatoObj : public SliceOf<CutTemplete::SWEETPOTATO> {
 public:
  using SliceOf::SliceOf;
};

}  // namespace game
