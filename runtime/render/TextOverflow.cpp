/*
 * Finds texts that do not fit their boxes and traces them by field name. check() turns the field
 * into a layout, asks the rasterizer only about layouts whose key is new, and builds the line from
 * fieldName() when the text does not fit. Its two static sets last for the whole process and are
 * shared by all callers.
 */
#include "runtime/render/TextOverflow.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_set>

#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/trace/Trace.h"

namespace rt {

namespace {

/// The class name of `object` without its namespaces ("PopMsg").
std::string className(const DisplayObject& object) {
  const char* mangled = typeid(object).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the mangled name is used.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string keyOf(const TextLayout& l) {
  // Colour and alignment are left out, so fields differing only in those share one check. The
  // separator keeps neighbouring parts from running together.
  return l.text + '\x1f' + l.fontName + '\x1f' + std::to_string(l.fontSize) + '\x1f' + (l.bold ? "b" : "") +
         (l.autoScale ? "s" : "") + '\x1f' + std::to_string(l.width) + 'x' + std::to_string(l.height);
}

}  // namespace

TextLayout TextOverflow::layoutOf(const TextField& f) {
  TextLayout l;
  l.text = f.text();
  l.fontName = f.fontName();
  l.fontSize = f.fontSize();
  l.color = f.color();
  l.bold = f.bold();
  l.alignH = f.hAlign() == HAlign::LEFT    ? TextAlignH::Left
             : f.hAlign() == HAlign::RIGHT ? TextAlignH::Right
                                           : TextAlignH::Center;
  l.alignV = f.vAlign() == VAlign::TOP      ? TextAlignV::Top
             : f.vAlign() == VAlign::BOTTOM ? TextAlignV::Bottom
                                            : TextAlignV::Center;
  l.autoScale = f.autoScale();
  l.width = static_cast<int>(std::ceil(f.boxWidth()));
  l.height = static_cast<int>(std::ceil(f.boxHeight()));
  return l;
}

std::string TextOverflow::fieldName(const TextField& field) {
  std::string owner;
  for (const DisplayObject* p = field.parent(); p; p = p->parent()) {
    // Only an exact Sprite is skipped; a class derived from it counts as the owner.
    if (typeid(*p) == typeid(Sprite)) continue;  // a plain container: look further up
    owner = className(*p);
    break;
  }
  return (owner.empty() ? std::string("stage") : owner) + "." + (field.name.empty() ? "text" : field.name);
}

void TextOverflow::check(const TextField& field, TextRasterizer& text) {
  if (!tracing() || field.text().empty()) return;
  static std::unordered_set<std::string> checked, reported;
  const TextLayout layout = layoutOf(field);
  // The key goes in before measuring, so a layout that fits is not measured again either, and one
  // shared by several fields is reported under the first.
  if (!checked.insert(keyOf(layout)).second) return;
  if (text.fits(layout)) return;
  const std::string line = fieldName(field) + " " + std::to_string(layout.width) + "x" +
                           std::to_string(layout.height) + ": " + TextField::traceLine(layout.text);
  if (reported.insert(line).second) trace("text", "overflow " + line);
}

}  // namespace rt
