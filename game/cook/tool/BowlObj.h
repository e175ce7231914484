#pragma once
// The mixing bowl of the cooking screen: what the player has put in and how far it is mixed, for
// the dough (recipe 0), the ice cream (recipe 1) and the pink syrup stirred into it (recipe 2).
//
// The mixing step drives it with act(layer name, amount, direction) as its ingredients report; the
// bowl decides nothing, plays no sound and calls nobody. The pictures are built when the bowl is
// first added to a parent, which then hides it; every call before that is a no-op. Opacities stay
// within 0 and 1. Every call is safe from a listener.

#include <array>
#include <memory>
#include <string>

#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Event;
}

namespace game {

class CookObj;

class BowlObj : public rt::Sprite {
 public:
  /// `cookObj`: the cooking session (not owned, may be null); kept, not used.
  explicit BowlObj(CookObj* cookObj = nullptr);

  /// Shows the bowl at `frame` (both bowl clips), hides the stir arrow and every content layer and
  /// turns both groups back to 0; recipe 2 shows the ice-cream mixture again as recipe 1 left it.
  void init(int recipe = 0, int frame = 0);
  /// One change of the layer `part` (see the .cpp table); an unknown part changes nothing.
  void act(const std::string& part, double amount = 0, double direction = 0);
  /// Hides the bowl and ends the heaps' growing.
  void destroy();
  /// Whether `local` (this bowl's coordinates) lies within the bounds of any of its pictures, shown
  /// or hidden, touchable or not: the drop and stirring target of the mixing step.
  bool hitsPicture(rt::Point local) const;

  CookObj* cookObj() const { return _cookObj; }

  /// Null until built.
  const std::shared_ptr<rt::MovieClip>& bowlB() const { return _bowlB; }
  const std::shared_ptr<rt::MovieClip>& bowlF() const { return _bowlF; }
  const std::shared_ptr<rt::Sprite>& doughGroup() const { return _doughGroup; }
  const std::shared_ptr<rt::Sprite>& iceGroup() const { return _iceGroup; }
  const std::shared_ptr<rt::Image>& spinArrow() const { return _spinArrow; }
  /// The content layer `layerName` of the table ("egg0" and "egg1" for the two ice-cream eggs), or null.
  std::shared_ptr<rt::Image> layer(const std::string& layerName) const;

 private:
  void build() override;
  void growHeap(rt::Image& heap, double amount);
  static void pour(rt::Image& liquid, double amount);
  void mixDough(double amount, double direction);
  static void mixInto(rt::Sprite& group, rt::Image& mixture, double amount, double direction);

  CookObj* _cookObj;
  std::shared_ptr<rt::MovieClip> _bowlB, _bowlF;
  std::shared_ptr<rt::Sprite> _doughGroup, _iceGroup;
  std::shared_ptr<rt::Image> _powder, _milk, _sugar, _baking, _butter, _eggOne, _powderMix2, _powderMix;
  std::shared_ptr<rt::Image> _milk2, _cream, _sugar2, _icecreamMix, _syrup, _syrupMix;
  std::array<std::shared_ptr<rt::Image>, 2> _eggs;
  std::shared_ptr<rt::Image> _spinArrow;
};

}  // namespace game
