#pragma once
// The one speech bubble of the cooking screen: prompts of the steps and menus, and the customer's
// random order, waiting and praise lines in the player's language. It grows in from 0.2 and shrinks
// away about its tail, the point the controller places next to the heroine's head.

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class Event;
class TextField;
}  // namespace rt

namespace game {

class BubbleObj : public rt::Sprite {
 public:
  static constexpr float PIVOT_X = 22, PIVOT_Y = 125;
  static constexpr float FIELD_W = 140, FIELD_H = 100;
  static constexpr double POP_SECONDS = 0.3;

  BubbleObj();
  ~BubbleObj() override;

  /// Shows `text` and pops; the empty text changes nothing at all.
  void show(const std::string& text);
  /// Shrinks away, only when fully shown (scale exactly 1).
  void hide();
  /// Hides at once; scale and text stay.
  void destroy();
  void order();
  void wait();
  void good();
  void good2() { good(); }

  /// The line tables of a kind ("order", "wait", "good") and language ("ko", "en", "ja").
  static const std::vector<std::string>& lines(const std::string& kind, const std::string& lang);

  std::string text() const;
  float innerScale() const;
  /// The bubble picture and the text field; null before the bubble is built.
  std::shared_ptr<rt::DisplayObject> picture() const;
  const std::shared_ptr<rt::TextField>& field() const { return _field; }

 private:
  void build() override;
  void randomLine(const std::string& kind);
  void pop();

  std::shared_ptr<rt::Sprite> _inner;
  std::shared_ptr<rt::TextField> _field;
};

}  // namespace game
