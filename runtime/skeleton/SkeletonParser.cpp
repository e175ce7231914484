/*
 * Turns the text of a skeleton XML into SkeletonData. Armatures are read one after another, and
 * inside an armature the bones come first, then the slots, then the animations, since the later
 * parts store indices into the vectors filled earlier. Attributes below the root are read through
 * a Reader bound to the element at hand, which turns a missing or malformed value into a
 * SkeletonParseError. Links between armatures may point forward in the file, so they are checked
 * once the whole set is read. The result is returned at the very end, so a throw leaves the caller
 * no partial data.
 */
#include "runtime/skeleton/SkeletonParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <pugixml.hpp>

namespace rt {
namespace {

// Reads attributes of one element and phrases every failure with the file and the element.
class Reader {
 public:
  // Keeps a reference to the file name, not a copy, so a Reader must not outlive that string; the
  // ones here are locals or temporaries of the parse calls.
  Reader(const std::string& file, pugi::xml_node node) : _file(file), _node(node) {}

  // Being noreturn lets flag() and ease() end in a call to it without returning a value.
  [[noreturn]] void fail(const std::string& what) const {
    std::string where = "<" + std::string(_node.name());
    if (auto n = _node.attribute("name")) where += " name=\"" + std::string(n.value()) + "\"";
    throw SkeletonParseError(_file + ": " + where + ">: " + what);
  }

  // Present but empty counts as present, so x="" reaches the number parser and fails instead of
  // taking the fallback.
  bool has(const char* attr) const { return !_node.attribute(attr).empty(); }

  std::string text(const char* attr) const {
    auto a = _node.attribute(attr);
    if (a.empty()) fail(std::string("missing attribute \"") + attr + "\"");
    return a.value();
  }
  std::string text(const char* attr, const std::string& fallback) const {
    return has(attr) ? std::string(_node.attribute(attr).value()) : fallback;
  }

  // The text must be consumed to its last character: "1.5" passes, while "1.5px", " 1.5" and
  // "+1.5" fail, since from_chars skips no blanks and takes no plus sign. It does accept "inf" and
  // "nan", hence the isfinite test; NaN would slip through later range checks because comparisons
  // with it are false.
  float number(const char* attr) const {
    std::string s = text(attr);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
      fail(std::string("attribute \"") + attr + "\": \"" + s + "\" is not a number");
    return v;
  }
  std::optional<float> optionalNumber(const char* attr) const {
    if (!has(attr)) return std::nullopt;
    return number(attr);
  }
  // The fallback stands in for an absent attribute; a malformed one still throws.
  float number(const char* attr, float fallback) const { return optionalNumber(attr).value_or(fallback); }

  int integer(const char* attr, int fallback) const {
    if (!has(attr)) return fallback;
    std::string s = text(attr);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
      fail(std::string("attribute \"") + attr + "\": \"" + s + "\" is not an integer");
    return v;
  }

  unsigned color(const char* attr) const {
    std::string s = text(attr);
    std::string_view digits = s;
    // In base 16 from_chars knows no 0x prefix and would stop at the x, so the prefix is cut
    // first. "#ff8000", "0xff8000" and "ff8000" give the same value; "0x" leaves no digits and
    // fails. Shorthand is not expanded: "#fff" is 0x000fff.
    if (digits.starts_with("0x") || digits.starts_with("0X"))
      digits.remove_prefix(2);
    else if (digits.starts_with("#"))
      digits.remove_prefix(1);
    unsigned v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || v > 0xffffff)
      fail(std::string("attribute \"") + attr + "\": \"" + s + "\" is not a colour 0xRRGGBB");
    return v;
  }

  bool flag(const char* attr) const {
    std::string s = text(attr);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    fail(std::string("attribute \"") + attr + "\": \"" + s + "\" is not true or false");
  }

  EaseFunction ease() const {
    // An invalid_argument from the lookup becomes a SkeletonParseError, so callers have one type
    // to catch and the message gains file and element.
    try {
      return Ease::byName(text("ease", "linear"));
    } catch (const std::invalid_argument& e) {
      fail(std::string("attribute \"ease\": ") + e.what());
    }
  }

 private:
  const std::string& _file;
  pugi::xml_node _node;
};

// Both ends are allowed: with duration 2, keys at 0 and 2 pass and 2.1 fails.
float keyTime(const Reader& r, float duration) {
  float t = r.number("t");
  if (t < 0 || t > duration) r.fail("attribute \"t\": " + r.text("t") + " lies outside the animation");
  return t;
}

BoneTimeline parseBoneTimeline(const std::string& file, pugi::xml_node node, const ArmatureData& arm,
                               float duration) {
  Reader r(file, node);
  BoneTimeline tl;
  tl.bone = arm.boneIndex(r.text("name"));
  if (tl.bone < 0) r.fail("no such bone");
  for (pugi::xml_node k : node.children("key")) {
    Reader kr(file, k);
    BoneKey key;
    key.t = keyTime(kr, duration);
    // An omitted channel stays nullopt, which keeps "not keyed here" apart from a keyed 0.
    key.x = kr.optionalNumber("x");
    key.y = kr.optionalNumber("y");
    key.rotation = kr.optionalNumber("rotation");
    key.scaleX = kr.optionalNumber("scaleX");
    key.scaleY = kr.optionalNumber("scaleY");
    key.ease = kr.ease();
    tl.keys.push_back(key);
  }
  if (tl.keys.empty()) r.fail("no <key>");
  // Keys may be written in any order; those with equal times keep their file order because the
  // sort is stable.
  std::stable_sort(tl.keys.begin(), tl.keys.end(), [](auto& a, auto& b) { return a.t < b.t; });
  return tl;
}

SlotTimeline parseSlotTimeline(const std::string& file, pugi::xml_node node, const ArmatureData& arm,
                               float duration) {
  Reader r(file, node);
  SlotTimeline tl;
  tl.slot = arm.slotIndex(r.text("name"));
  if (tl.slot < 0) r.fail("no such slot");
  const SlotData& slot = arm.slots[tl.slot];
  for (pugi::xml_node k : node.children("key")) {
    Reader kr(file, k);
    SlotKey key;
    key.t = keyTime(kr, duration);
    if (kr.has("display")) {
      std::string d = kr.text("display");
      // Labels win over numbers: a display labelled "2" is found before index 2 is tried.
      int index = slot.displayByLabel(d);
      if (index < 0) {
        auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), index);
        // -1 is legal (show nothing), and a failed parse can leave index at the lookup's negative
        // result, so bad text is forced to -2 to fail the range test below. With three displays,
        // "-1" to "2" pass, while "3" and "2a" fail.
        if (d.empty() || ec != std::errc() || end != d.data() + d.size()) index = -2;
        if (index < -1 || index >= static_cast<int>(slot.displays.size()))
          kr.fail("attribute \"display\": \"" + d + "\" is neither a label nor an index of slot \"" +
                  slot.name + "\"");
      }
      key.displayIndex = index;
    }
    if (kr.has("color")) key.color = kr.color("color");
    // Clamped rather than refused: 1.5 becomes 1.
    if (kr.has("alpha")) key.alpha = std::clamp(kr.number("alpha"), 0.0f, 1.0f);
    if (kr.has("visible")) key.visible = kr.flag("visible");
    tl.keys.push_back(key);
  }
  if (tl.keys.empty()) r.fail("no <key>");
  std::stable_sort(tl.keys.begin(), tl.keys.end(), [](auto& a, auto& b) { return a.t < b.t; });
  return tl;
}

AnimationData parseAnimation(const std::string& file, pugi::xml_node node, const ArmatureData& arm) {
  Reader r(file, node);
  AnimationData anim;
  anim.name = r.text("name");
  anim.duration = r.number("duration");
  // Checked before the timelines, whose key times are tested against this duration.
  if (anim.duration <= 0) r.fail("attribute \"duration\" must be above 0");
  anim.loop = r.integer("loop", 1);
  if (anim.loop < 0) r.fail("attribute \"loop\" must be 0 or more");
  anim.fadeIn = std::max(0.0f, r.number("fadeIn", 0));
  for (pugi::xml_node b : node.children("bone"))
    anim.bones.push_back(parseBoneTimeline(file, b, arm, anim.duration));
  for (pugi::xml_node s : node.children("slot"))
    anim.slots.push_back(parseSlotTimeline(file, s, arm, anim.duration));
  for (pugi::xml_node e : node.children("event")) {
    Reader er(file, e);
    anim.events.push_back({keyTime(er, anim.duration), er.text("name"), er.text("label", "")});
  }
  std::stable_sort(anim.events.begin(), anim.events.end(), [](auto& a, auto& b) { return a.t < b.t; });
  return anim;
}

ArmatureData parseArmature(const std::string& file, pugi::xml_node node) {
  Reader r(file, node);
  ArmatureData arm;
  arm.name = r.text("name");
  for (pugi::xml_node b : node.children("bone")) {
    Reader br(file, b);
    BoneData bone;
    bone.name = br.text("name");
    if (arm.boneIndex(bone.name) >= 0) br.fail("a second bone of this name");
    if (br.has("parent")) {
      // Just the bones already pushed can match, so a parent's index is lower than its child's and
      // a bone that names itself as parent fails.
      bone.parent = arm.boneIndex(br.text("parent"));
      if (bone.parent < 0) br.fail("parent \"" + br.text("parent") + "\" is not a bone listed before it");
    }
    bone.setup = {br.number("x", 0), br.number("y", 0), br.number("rotation", 0), br.number("scaleX", 1),
                  br.number("scaleY", 1)};
    arm.bones.push_back(bone);
  }
  for (pugi::xml_node s : node.children("slot")) {
    Reader sr(file, s);
    SlotData slot;
    slot.name = sr.text("name");
    if (arm.slotIndex(slot.name) >= 0) sr.fail("a second slot of this name");
    slot.bone = arm.boneIndex(sr.text("bone"));
    if (slot.bone < 0) sr.fail("bone \"" + sr.text("bone") + "\" does not exist");
    for (pugi::xml_node d : s.children("display")) {
      Reader dr(file, d);
      DisplayData display;
      display.label = dr.text("label", "");
      display.region = dr.text("region", "");
      display.armature = dr.text("armature", "");
      // Equal emptiness means that both or neither were given.
      if (display.region.empty() == display.armature.empty())
        dr.fail("needs exactly one of \"region\" and \"armature\"");
      display.x = dr.number("x", 0);
      display.y = dr.number("y", 0);
      display.pivotX = dr.number("pivotX", 0);
      display.pivotY = dr.number("pivotY", 0);
      slot.displays.push_back(display);
    }
    // Without displays the default is -1, as 0 would fail the range test that follows.
    slot.displayIndex = sr.integer("displayIndex", slot.displays.empty() ? -1 : 0);
    if (slot.displayIndex < -1 || slot.displayIndex >= static_cast<int>(slot.displays.size()))
      sr.fail("attribute \"displayIndex\" is out of range");
    arm.slots.push_back(slot);
  }
  for (pugi::xml_node a : node.children("animation")) {
    AnimationData anim = parseAnimation(file, a, arm);
    // The duplicate test needs the parsed name, so an error inside the second animation is
    // reported first.
    if (arm.animation(anim.name)) Reader(file, a).fail("a second animation of this name");
    arm.animations.push_back(std::move(anim));
  }
  return arm;
}

// Child armatures are built recursively, so a set in which an armature shows itself (directly or
// through others) would never finish building.
void checkChildArmatures(const std::string& file, const SkeletonData& data) {
  // Depth-first walk in which path holds the armatures from the root down to the current one. If A
  // shows B and B shows A, path is A, B when A turns up again and the walk throws. Entries are
  // popped on return, so two slots showing the same child are accepted.
  std::function<void(const ArmatureData&, std::vector<const ArmatureData*>&)> visit =
      [&](const ArmatureData& arm, std::vector<const ArmatureData*>& path) {
        if (std::find(path.begin(), path.end(), &arm) != path.end())
          throw SkeletonParseError(file + ": armature \"" + arm.name + "\" contains itself");
        path.push_back(&arm);
        for (const SlotData& slot : arm.slots)
          for (const DisplayData& d : slot.displays) {
            if (d.armature.empty()) continue;
            const ArmatureData* child = data.armature(d.armature);
            if (!child)
              throw SkeletonParseError(file + ": <slot name=\"" + slot.name + "\"> of armature \"" +
                                       arm.name + "\": child armature \"" + d.armature + "\" does not exist");
            visit(*child, path);
          }
        path.pop_back();
      };
  // Each armature serves as a root, so a loop that the first one does not reach is found too.
  for (const ArmatureData& arm : data.armatures) {
    std::vector<const ArmatureData*> path;
    visit(arm, path);
  }
}

}  // namespace

SkeletonData SkeletonParser::parse(std::string_view xml, const std::string& fileName) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result)
    throw SkeletonParseError(fileName + ": not well-formed XML at offset " + std::to_string(result.offset) +
                             ": " + result.description());
  pugi::xml_node root = doc.child("skeleton");
  if (!root) throw SkeletonParseError(fileName + ": missing element <skeleton>");
  SkeletonData data;
  // pugixml answers "" for an absent attribute, so a skeleton without a name is accepted.
  data.name = root.attribute("name").value();
  for (pugi::xml_node a : root.children("armature")) {
    ArmatureData arm = parseArmature(fileName, a);
    // Tested before the push, or the armature would find itself.
    if (data.armature(arm.name)) Reader(fileName, a).fail("a second armature of this name");
    data.armatures.push_back(std::move(arm));
  }
  checkChildArmatures(fileName, data);
  return data;
}

}  // namespace rt
