#pragma once
// What the frame needs of the exit dialog: the back key toggles it, and the message
// "network_err_exit" quits through it. The dialog installs itself where the game starts
// (ExitDialog::Link::install); until then the unwired stand-in reports every call in the trace and
// still quits on exitFunc, so a refused start can always be left.

#include "game/util/Wired.h"

namespace game {

class Main;

class ExitDialog {
 public:
  virtual ~ExitDialog() = default;
  /// The back key: opens the dialog, or closes it when it is open.
  virtual void init() = 0;
  /// Ends the application at once.
  virtual void exitFunc() = 0;
  /// Whether the dialog is open now.
  virtual bool isOpen() const = 0;

  class Unwired;
  using Link = Wired<ExitDialog, Unwired>;
};

class ExitDialog::Unwired : public ExitDialog {
 public:
  void init() override;
  void exitFunc() override;
  bool isOpen() const override { return false; }
};

}  // namespace game
