/*
 * Holds a text with its style and box, raises a version when a setter really changes something,
 * and hands itself to the painter. Tracing uses that version to skip an unchanged field cheaply,
 * and a set shared by all fields to report equal texts once.
 */
#include "runtime/display/TextField.h"

#include <mutex>
#include <unordered_set>

#include "runtime/display/Painter.h"
#include "runtime/trace/Trace.h"

namespace rt {

TextField::TextField(float width, float height, std::string text, std::string fontName, float fontSize,
                     std::uint32_t color, bool bold)
    : _w(width),
      _h(height),
      _text(std::move(text)),
      _fontName(std::move(fontName)),
      _fontSize(fontSize),
      _color(color),
      _bold(bold) {}

namespace {
template <class T>
void assign(T& field, T value, std::uint64_t& version) {
  // An equal value leaves the version alone, so a result cached under it stays valid.
  if (field == value) return;
  field = std::move(value);
  ++version;
}
}  // namespace

void TextField::setText(std::string text) {
  assign(_text, std::move(text), _version);
}
void TextField::setFontName(std::string fontName) {
  assign(_fontName, std::move(fontName), _version);
}
void TextField::setFontSize(float size) {
  assign(_fontSize, size, _version);
}
void TextField::setColor(std::uint32_t color) {
  assign(_color, color, _version);
}
void TextField::setBold(bool bold) {
  assign(_bold, bold, _version);
}
void TextField::setHAlign(HAlign a) {
  assign(_hAlign, a, _version);
}
void TextField::setVAlign(VAlign a) {
  assign(_vAlign, a, _version);
}
void TextField::setAutoScale(bool on) {
  assign(_autoScale, on, _version);
}
void TextField::setBoxSize(float width, float height) {
  // Each side counts by itself: changing both raises the version by 2.
  assign(_w, width, _version);
  assign(_h, height, _version);
}

Rect TextField::getBounds(const DisplayObject* targetSpace) const {
  return DisplayObject::getBounds(targetSpace);
}

namespace {
/// Reports `text` the first time a run shows it, on one line.
void traceOnce(const std::string& text) {
  static std::mutex guard;
  static std::unordered_set<std::string> seen;
  if (text.empty()) return;
  std::lock_guard lock(guard);
  // Keyed on the raw text, so two texts differing only in carriage returns are both reported, as
  // the same line.
  if (!seen.insert(text).second) return;
  trace("text", TextField::traceLine(text));
}
}  // namespace

// A, carriage return, line feed, B becomes four characters: A, a backslash, n, B.
std::string TextField::traceLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\n')
      line += "\\n";
    else if (c != '\r')
      line += c;
  }
  return line;
}

void TextField::traceShown() const {
  // With tracing off the version is not recorded, so a text drawn earlier is still reported at its
  // first draw after tracing starts. The initial 0 against 1 lets a new field through.
  if (!tracing() || _tracedVersion == _version) return;
  _tracedVersion = _version;
  traceOnce(_text);
}

void TextField::draw(Painter& painter) const {
  traceShown();
  painter.drawText(*this);
}

}  // namespace rt
