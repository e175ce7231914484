/*
 * Checks the skeleton XML reader from both sides: one document that must parse into the expected
 * bones, slots and keys, and a table of small broken ones that must throw. Most of the broken ones
 * go through wrap(), so a case shows little more than the element at fault. parse() gets only the
 * text and a source name, so the region names used here need no textures behind them.
 */
#include <gtest/gtest.h>

#include "runtime/skeleton/SkeletonParser.h"

namespace rt {
namespace {

// Puts the body inside an armature named "a" that already has a bone "root". The cases rely on
// both names: slots hang on "root", and a display of armature "a" refers to its own container.
std::string wrap(const std::string& armatureBody) {
  return "<skeleton name=\"s\" version=\"1\"><armature name=\"a\"><bone name=\"root\"/>" + armatureBody +
         "</armature></skeleton>";
}

TEST(SkeletonParser, ReadsBonesSlotsAndAnimations) {
  // The "digit" display needs the armature "num", which is declared after the one using it.
  // Armature references may point forward, unlike bone parents, which must come before their
  // children.
  SkeletonData data = SkeletonParser::parse(R"(
<skeleton name="set" version="1">
  <armature name="zelu">
    <bone name="root"/>
    <bone name="body" parent="root" x="3" y="-40" rotation="10" scaleX="2"/>
    <slot name="body" bone="body" displayIndex="1">
      <display label="default" region="body0" pivotX="32" pivotY="40"/>
      <display label="cloth1" region="body1"/>
      <display label="digit" armature="num"/>
    </slot>
    <animation name="idle" duration="1" loop="0" fadeIn="0.2">
      <bone name="body"><key t="1" rotation="90"/><key t="0" rotation="0" ease="step"/></bone>
      <slot name="body"><key t="0" display="cloth1" color="0xff0000" alpha="0.5" visible="false"/>
        <key t="0.5" display="-1"/></slot>
      <event t="0.5" name="hit" label="bite"/>
    </animation>
  </armature>
  <armature name="num"><bone name="root"/></armature>
</skeleton>)",
                                            "skeleton.xml");
  ASSERT_EQ(data.armatures.size(), 2u);
  const ArmatureData& a = *data.armature("zelu");
  EXPECT_EQ(a.bones[1].parent, 0);
  // The values are x, y, rotation, scaleX and scaleY. The file gives no scaleY, so it takes the
  // neutral 1.
  EXPECT_EQ(a.bones[1].setup, (BoneTransform{3, -40, 10, 2, 1}));
  EXPECT_EQ(a.slots[0].displayIndex, 1);
  EXPECT_EQ(a.slots[0].displays[0].pivotX, 32);
  EXPECT_EQ(a.slots[0].displays[2].armature, "num");
  const AnimationData& idle = *a.animation("idle");
  EXPECT_EQ(idle.loop, 0);
  EXPECT_FLOAT_EQ(idle.fadeIn, 0.2f);
  // Keys come out in time order whatever the file's order; the step ease is a held value.
  EXPECT_EQ(idle.bones[0].keys[0].t, 0);
  // Null stands for the step ease, so code that samples keys must test the pointer before using
  // it.
  EXPECT_EQ(idle.bones[0].keys[0].ease, nullptr);
  // An attribute left out of a key stays empty instead of becoming 0, which keeps "not keyed"
  // apart from "moved to 0".
  EXPECT_FALSE(idle.bones[0].keys[0].x.has_value());
  const SlotKey& k = idle.slots[0].keys[0];
  // Labels are turned into indexes while parsing: "cloth1" is the second display, so 1.
  EXPECT_EQ(k.displayIndex, 1);
  EXPECT_EQ(k.color, 0xff0000u);
  EXPECT_EQ(k.alpha, 0.5f);
  EXPECT_EQ(k.visible, false);
  // -1 is no label, so it is read as an index, and it is accepted although no display has that
  // position.
  EXPECT_EQ(idle.slots[0].keys[1].displayIndex, -1);
  EXPECT_EQ(idle.events[0].label, "bite");
}

TEST(SkeletonParser, ReportsBadInputWithFileAndElement) {
  struct Case {
    std::string xml;
    std::string message;  // a part the error must contain
  };
  // Each fragment names the rule that must fire, so a case cannot pass by failing for another
  // reason. The limits are tight: displayIndex 1 is refused because the slot has one display and
  // only 0 is in range, and a key at t=2 lies past a duration of 1.
  const Case cases[] = {
      {"<skeleton><armature", "not well-formed"},
      {"<other/>", "missing element <skeleton>"},
      {wrap("<bone name=\"b\" x=\"1px\"/>"), "<bone name=\"b\">: attribute \"x\": \"1px\" is not a number"},
      {wrap("<bone name=\"b\" parent=\"later\"/><bone name=\"later\"/>"), "parent \"later\""},
      {wrap("<slot name=\"s\" bone=\"nope\"/>"), "bone \"nope\" does not exist"},
      {wrap("<slot name=\"s\" bone=\"root\" displayIndex=\"1\"><display region=\"r\"/></slot>"),
       "displayIndex"},
      {wrap("<slot name=\"s\" bone=\"root\"><display/></slot>"), "exactly one of"},
      {wrap("<slot name=\"s\" bone=\"root\"><display armature=\"a\"/></slot>"), "contains itself"},
      {wrap("<slot name=\"s\" bone=\"root\"><display armature=\"x\"/></slot>"), "\"x\" does not exist"},
      {wrap("<animation name=\"i\"/>"), "<animation name=\"i\">: missing attribute \"duration\""},
      {wrap("<animation name=\"i\" duration=\"0\"/>"), "above 0"},
      {wrap("<animation name=\"i\" duration=\"1\"><bone name=\"root\"><key t=\"2\"/></bone></animation>"),
       "outside the animation"},
      {wrap("<animation name=\"i\" duration=\"1\"><bone name=\"root\"><key t=\"0\" ease=\"wobble\"/></bone>"
            "</animation>"),
       "unknown easing \"wobble\""},
      {wrap("<animation name=\"i\" duration=\"1\"><bone name=\"ghost\"><key t=\"0\"/></bone></animation>"),
       "no such bone"},
      {wrap("<slot name=\"s\" bone=\"root\"><display region=\"r\"/></slot><animation name=\"i\" "
            "duration=\"1\">"
            "<slot name=\"s\"><key t=\"0\" display=\"cloth9\"/></slot></animation>"),
       "\"cloth9\" is neither a label nor an index"},
      {wrap("<slot name=\"s\" bone=\"root\"/><animation name=\"i\" duration=\"1\">"
            "<slot name=\"s\"><key t=\"0\" color=\"red\"/></slot></animation>"),
       "not a colour"},
  };
  for (const Case& c : cases) {
    try {
      // Control reaches the line after this call only if bad input was accepted. ADD_FAILURE does
      // not end the test, so the remaining cases still run.
      SkeletonParser::parse(c.xml, "skeleton/set/skeleton.xml");
      ADD_FAILURE() << "accepted: " << c.xml;
    } catch (const SkeletonParseError& e) {
      std::string what = e.what();
      // The name given to parse() must lead the message, since that is what tells the reader which
      // file to open.
      EXPECT_TRUE(what.starts_with("skeleton/set/skeleton.xml: ")) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what << "\nwanted: " << c.message;
    }
  }
}

}  // namespace
}  // namespace rt
