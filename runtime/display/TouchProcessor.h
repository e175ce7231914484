#pragma once
// Turns raw touches (stage coordinates; the backend maps window pixels first) into TouchEvents.
// Raw input is queued and handled by process(), once a frame in the input phase, in arrival order.
// A touch belongs in all its phases to the topmost visible, touchable object under the point where it
// began; when that object leaves the stage the touch lets go of it (later phases reach nobody).

#include <memory>
#include <vector>

#include "runtime/display/Touch.h"

namespace rt {

class Stage;

class TouchProcessor {
 public:
  /// `stage` must outlive the processor.
  explicit TouchProcessor(Stage& stage);
  ~TouchProcessor();
  TouchProcessor(const TouchProcessor&) = delete;
  TouchProcessor& operator=(const TouchProcessor&) = delete;

  void touchBegan(int id, float x, float y);
  void touchMoved(int id, float x, float y);
  void touchEnded(int id, float x, float y);
  /// The mouse moved with no button down.
  void hover(int id, float x, float y);
  /// Ends every held touch as cancelled (the application went to the background). Queued like the rest.
  void cancelAll();

  /// Handles the queued input; `now` (seconds) stamps the touches. Safe against listeners that change
  /// the tree. Called by the frame loop.
  void process(double now);
  /// Touches held now (not ended).
  const std::vector<std::shared_ptr<Touch>>& touches() const { return _touches; }
  size_t queued() const { return _queue.size(); }

 private:
  enum class Kind { BEGAN, MOVED, ENDED, HOVER, CANCEL };
  struct Raw {
    Kind kind;
    int id;
    float x, y;
  };
  void handle(const Raw& r, double now);
  void dispatch(const std::vector<std::shared_ptr<Touch>>& touches);
  void letGo(DisplayObject& subtree);
  std::shared_ptr<Touch> find(int id) const;

  Stage& _stage;
  int _leaveHook = 0;
  std::vector<Raw> _queue;
  std::vector<std::shared_ptr<Touch>> _touches;
  std::shared_ptr<Touch> _hover;
};

}  // namespace rt
