#pragma once
// How an ingredient object reports to the cooking step that armed it: code 0 with the fraction done
// (0 to 1) while the player works it, code 1 once when it is finished. The step owns the function;
// an object keeps it only between its init and its destroy.

#include <functional>

namespace game {

using MaterialCallBack = std::function<void(int code, double value)>;

}  // namespace game
