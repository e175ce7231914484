/*
 * Turns one skeleton set into an XML document and a texture atlas that refer to each other by
 * region name. For each armature it appends bones, slots and animations to the document and,
 * alongside, queues a drawing order for each picture a slot shows. The queue is drawn after the
 * last armature; then the atlas is written and finally the XML. Displays and orders must use the
 * same region names, and animation tracks the same bone, slot and label names as the armature, or
 * the parts no longer match.
 */
#include "tools/assetgen/SkeletonWriter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/AtlasWriter.h"

namespace assetgen {
namespace {

// Bones that are not listed get this one, so every armature draws something and can be seen moving.
std::vector<BoneSpec> bonesOf(const ArmatureSpec& arm) {
  if (!arm.bones.empty() || !arm.labels.empty()) return arm.bones;
  return {BoneSpec{"body", "", 0, 0, "", arm.width, arm.height}};
}

// Bone "arm" of armature "cat" becomes "cat_arm"; labels are joined the same way.
std::string regionName(const ArmatureSpec& arm, const std::string& part) {
  return arm.name + "_" + part;
}

void addDisplay(pugi::xml_node slot, const char* label, const std::string& region, int w, int h) {
  pugi::xml_node d = slot.append_child("display");
  d.append_attribute("label") = label;
  d.append_attribute("region") = region.c_str();
  d.append_attribute("x") = 0;
  d.append_attribute("y") = 0;
  // The pivot is the picture's middle, so it turns about its own centre. Integer division keeps it
  // on a whole pixel: a width of 25 gives 12.
  d.append_attribute("pivotX") = w / 2;
  d.append_attribute("pivotY") = h / 2;
}

// A regular animation sways every drawn bone and bobs the root, each animation by a different amount,
// so two animations of one armature look different mid-way.
void writeAnimation(pugi::xml_node arm, const ArmatureSpec& entry, const AnimationSpec& anim, int index) {
  pugi::xml_node a = arm.append_child("animation");
  a.append_attribute("name") = anim.name.c_str();
  a.append_attribute("duration") = anim.duration;
  a.append_attribute("loop") = anim.loop;
  // The swing in degrees runs 6, 10, 14, 18, 22 for indexes 0 to 4 and then repeats.
  double swing = 6 + 4 * (index % 5);
  pugi::xml_node root = a.append_child("bone");
  root.append_attribute("name") = "root";
  // An animation that leaves rises 60 px over its last quarter instead of settling back.
  double last = anim.leave ? -60.0 : 0.0;
  // The bob is 4, 7 or 10 px upward by index. A leaving animation of duration 2 with index 0 has y
  // 0 at 0, -4 at 1 and still -4 at 1.5, then -60 at 2. Otherwise the last two keys both put the
  // root back to 0 at the end, so a loop closes without a jump.
  for (auto [t, y] : {std::pair{0.0, 0.0},
                      {anim.duration / 2, -4.0 - index % 3 * 3},
                      {anim.duration * (anim.leave ? 0.75 : 1.0), anim.leave ? -4.0 - index % 3 * 3 : 0.0},
                      {anim.duration, last}}) {
    pugi::xml_node k = root.append_child("key");
    k.append_attribute("t") = t;
    k.append_attribute("y") = y;
  }
  if (anim.leave) {  // and fades out, so what it held no longer hangs in the air once it has played
    std::vector<std::string> slots;  // the bones' own pictures; a selector's frame keeps its label
    // A bone that shows a child armature has no picture of its own here and gets no fade track.
    for (const BoneSpec& b : bonesOf(entry))
      if (b.child.empty()) slots.push_back(b.name);
    for (const std::string& name : slots) {
      pugi::xml_node slot = a.append_child("slot");
      slot.append_attribute("name") = name.c_str();
      // With duration 2 the alpha falls gently to 0.6 at 1.6, then faster through 0.3 at 1.8 to 0
      // at the end, mostly during the rise.
      for (auto [t, alpha] : {std::pair{0.0, 1.0},
                              {anim.duration * 0.8, 0.6},
                              {anim.duration * 0.9, 0.3},
                              {anim.duration, 0.0}}) {
        pugi::xml_node k = slot.append_child("key");
        k.append_attribute("t") = t;
        // Must match the label that the bones' displays are given in write().
        k.append_attribute("display") = "default";
        k.append_attribute("alpha") = alpha;
      }
    }
  }
  int n = 0;
  for (const BoneSpec& b : bonesOf(entry)) {
    pugi::xml_node bone = a.append_child("bone");
    bone.append_attribute("name") = b.name.c_str();
    // Neighbouring bones in the list swing in opposite directions. The rotation returns to 0 at
    // the end, which keeps a loop seamless.
    double sign = (n++ % 2) ? -1 : 1;
    for (auto [t, r] : {std::pair{0.0, 0.0}, {anim.duration / 2, swing * sign}, {anim.duration, 0.0}}) {
      pugi::xml_node k = bone.append_child("key");
      k.append_attribute("t") = t;
      k.append_attribute("rotation") = r;
      if (t == 0) k.append_attribute("ease") = "linear";
    }
  }
  for (const EventSpec& e : anim.events) {
    pugi::xml_node ev = a.append_child("event");
    ev.append_attribute("t") = e.t;
    ev.append_attribute("name") = e.name.c_str();
    if (!e.label.empty()) ev.append_attribute("label") = e.label.c_str();
  }
}

// A selector's label as a frame: "ko"/"en"/"ja" are languages, a trailing number the item it shows
// ("i5" is item 4, "t1" item 0).
FrameInfo labelFrame(const std::string& label, int index, int count) {
  FrameInfo f;
  f.index = index;
  f.count = count;
  f.label = label;
  static const char* const langs[] = {"ko", "en", "ja"};
  for (int i = 0; i < 3; ++i)
    if (label == langs[i]) f.lang = i;
  int n = AtlasWriter::trailingNumber(label);
  // Items count from 0 while labels count from 1; the lower bound makes a label ending in 0 show
  // the first item too. Without a number the item stays -1.
  if (n >= 0) f.item = std::max(0, n - 1);
  return f;
}

}  // namespace

// The work runs in a fixed order: describe and queue, draw, copy the first pictures, write the
// atlas, save the XML. Errors from the art surface while drawing, before the atlas or XML is
// written.
std::vector<Canvas> SkeletonWriter::write(const std::filesystem::path& setDir, const SkeletonSetSpec& set,
                                          const Looks& looks, const RegionArt& art) {
  std::filesystem::create_directories(setDir);
  Rgba colour = Rgba::parse(set.colour);
  std::vector<AtlasWriter::Order> orders;
  pugi::xml_document doc;
  pugi::xml_node skel = doc.append_child("skeleton");
  skel.append_attribute("name") = set.set.c_str();
  skel.append_attribute("version") = 1;

  std::vector<std::size_t> firsts;
  for (const ArmatureSpec& entry : set.armatures) {
    const Look look = looks.find(set.set, entry.name);
    // The queue's length before this armature adds to it is the index of its first picture.
    // Picking pictures by these indexes later relies on the drawn items keeping the order of the
    // queue.
    firsts.push_back(orders.size());
    pugi::xml_node arm = skel.append_child("armature");
    arm.append_attribute("name") = entry.name.c_str();
    arm.append_child("bone").append_attribute("name") = "root";
    const std::vector<BoneSpec> bones = bonesOf(entry);
    for (const BoneSpec& b : bones) {
      pugi::xml_node bone = arm.append_child("bone");
      bone.append_attribute("name") = b.name.c_str();
      // A bone without a named parent hangs from the root, so the root's bob carries it along.
      bone.append_attribute("parent") = b.parent.empty() ? "root" : b.parent.c_str();
      bone.append_attribute("x") = b.x;
      bone.append_attribute("y") = b.y;
      bone.append_attribute("rotation") = 0;
      bone.append_attribute("scaleX") = 1;
      bone.append_attribute("scaleY") = 1;
    }
    // Builds the selector's slot, if there are labels. It is called once per armature, before or
    // after the bones' slots, and labelsAbove changes nothing but that position.
    auto frameSlot = [&] {
      if (entry.labels.empty()) return;
      pugi::xml_node slot = arm.append_child("slot");
      slot.append_attribute("name") = "frame";
      slot.append_attribute("bone") = "root";
      slot.append_attribute("displayIndex") = 0;
      int v = 0;
      for (const std::string& label : entry.labels) {
        std::string region = regionName(entry, label);
        addDisplay(slot, label.c_str(), region, entry.width, entry.height);
        // The frame knows its place among the labels: "en" in "ko", "en", "ja" gets index 1 of 3
        // and language 1.
        FrameInfo info = labelFrame(label, v++, static_cast<int>(entry.labels.size()));
        // Drawing is deferred, so the order holds copies of the loop's locals. The entry may be
        // held by reference because it lives in the caller's set, which outlasts the drawing. A
        // shape the look cannot draw is reported with its region's name.
        orders.push_back({region, [&art, &entry, look, colour, info, region] {
                            try {
                              return art.draw(look, colour, entry.width, entry.height, entry.name, info);
                            } catch (const std::invalid_argument& e) {
                              throw ManifestError("looks.json: " + region + ": " + e.what());
                            }
                          }});
      }
    };
    if (!entry.labelsAbove) frameSlot();
    for (const BoneSpec& b : bones) {
      pugi::xml_node slot = arm.append_child("slot");
      slot.append_attribute("name") = b.name.c_str();
      slot.append_attribute("bone") = b.name.c_str();
      slot.append_attribute("displayIndex") = 0;
      // A child armature is shown by name and brings its own pictures, so nothing is queued for
      // it.
      if (!b.child.empty()) {
        pugi::xml_node d = slot.append_child("display");
        d.append_attribute("label") = "default";
        d.append_attribute("armature") = b.child.c_str();
        d.append_attribute("x") = 0;
        d.append_attribute("y") = 0;
      } else {
        std::string region = regionName(entry, b.name);
        addDisplay(slot, "default", region, b.width, b.height);
        // The bone is copied because the local bone list is gone by the time the order runs. The
        // default frame has no language, label or item.
        orders.push_back({region, [&art, &entry, look, colour, b, region] {
                            try {
                              return art.draw(look, colour, b.width, b.height, entry.name, FrameInfo{});
                            } catch (const std::invalid_argument& e) {
                              throw ManifestError("looks.json: " + region + ": " + e.what());
                            }
                          }});
      }
    }
    if (entry.labelsAbove) frameSlot();
    // A selector's animations hold one label each; the owner stops or plays them to pick a frame.
    for (const std::string& label : entry.labels) {
      // The animation bears the label's own name: playing "en" puts the display "en" on the slot
      // "frame" from time 0.
      pugi::xml_node a = arm.append_child("animation");
      a.append_attribute("name") = label.c_str();
      a.append_attribute("duration") = 0.5;
      a.append_attribute("loop") = 1;
      pugi::xml_node k = a.append_child("slot");
      k.append_attribute("name") = "frame";
      pugi::xml_node key = k.append_child("key");
      key.append_attribute("t") = 0;
      key.append_attribute("display") = label.c_str();
      key.append_attribute("visible") = true;
    }
    // Counting restarts for each armature, so its first animation swings by 6 degrees.
    int index = 0;
    for (const AnimationSpec& anim : entry.animations) writeAnimation(arm, entry, anim, index++);
  }

  std::vector<AtlasWriter::Item> items = AtlasWriter::drawAll(std::move(orders));
  // Reached when the set has no armatures, or when they show nothing but child armatures.
  if (items.empty()) throw std::runtime_error("skeleton set " + set.set + " draws nothing");
  std::vector<Canvas> first;
  // The pictures are copied here because the items are moved into the atlas writer next.
  for (std::size_t i : firsts)
    if (i < items.size()) first.push_back(items[i].picture);
  WrittenAtlas atlas = AtlasWriter::write(setDir, "texture", std::move(items));
  // The page count is known only after the atlas is written, so this error leaves texture files
  // behind but no new skeleton.xml.
  if (atlas.pages.size() != 1)
    throw std::runtime_error("skeleton set " + set.set + ": pictures exceed one 2048 x 2048 texture");
  // pugixml reports a failed save by its return value, so it has to be turned into an exception
  // here.
  if (!doc.save_file((setDir / "skeleton.xml").string().c_str(), "  "))
    throw std::runtime_error((setDir / "skeleton.xml").string() + ": cannot write");
  return first;
}

}  // namespace assetgen
