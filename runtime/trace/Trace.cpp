/*
 * Holds the one sink in a function-local static, created on first use, and passes events on while
 * it is set.
 */
#include "runtime/trace/Trace.h"

#include <utility>

namespace rt {
namespace {
TraceSink& sink() {
  static TraceSink s;
  return s;
}
}  // namespace

void setTraceSink(TraceSink s) {
  sink() = std::move(s);
}

bool tracing() {
  return static_cast<bool>(sink());
}

void trace(std::string_view category, std::string_view message) {
  if (auto& s = sink()) s(category, message);
}

}  // namespace rt
