/*
 * Parses particle emitter XML held in memory and checks both the values read and the errors
 * thrown. A single complete document serves as the base; the helpers cut out or swap one piece of
 * it, so a failing case points at that piece alone. Good input must fill a ParticleConfig, and bad
 * input must throw a ParticleConfigError that names the source and the element.
 */
#include <gtest/gtest.h>

#include "runtime/particles/ParticleConfig.h"

namespace rt {
namespace {

// A complete gravity emitter; each case below drops or spoils one element.
const char* kBase = R"(<particleEmitterConfig>
  <texture name="oilPs0000"/>
  <sourcePosition x="10" y="20"/>
  <sourcePositionVariance x="3" y="4"/>
  <speed value="80"/><speedVariance value="5"/>
  <particleLifeSpan value="2"/><particleLifespanVariance value="0.5"/>
  <angle value="270"/><angleVariance value="10"/>
  <gravity x="0" y="50"/>
  <radialAcceleration value="1"/><tangentialAcceleration value="2"/>
  <startColor red="1" green="0.5" blue="0" alpha="1"/>
  <startColorVariance red="0" green="0" blue="0" alpha="0.25"/>
  <finishColor red="0" green="0" blue="1" alpha="0"/>
  <maxParticles value="100"/>
  <startParticleSize value="16"/><startParticleSizeVariance value="2"/>
  <finishParticleSize value="4"/><FinishParticleSizeVariance value="1"/>
  <duration value="-1.00"/>
  <emitterType value="0"/>
  <blendFuncSource value="770"/><blendFuncDestination value="1"/>
</particleEmitterConfig>)";

// Erases from the opening bracket through the next "/>". The space after the name keeps "speed"
// from matching speedVariance. The element must be present in kBase, with attributes, or erase()
// throws out_of_range.
std::string without(const std::string& element) {
  std::string s = kBase;
  size_t at = s.find("<" + element + " ");
  return s.erase(at, s.find("/>", at) + 2 - at);
}

// Changes the first match only, so green="0.5" hits startColor. The text must occur in kBase
// exactly as written.
std::string replaced(const std::string& from, const std::string& to) {
  std::string s = kBase;
  return s.replace(s.find(from), from.size(), to);
}

TEST(ParticleConfig, ReadsTheUsualFile) {
  ParticleConfig c = ParticleConfig::parse(kBase, "p.pex");
  EXPECT_EQ(c.textureName, "oilPs0000");
  EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::Gravity);
  EXPECT_EQ(c.maxParticles, 100);
  // 100 particles over a lifespan of 2 s make 50 a second.
  EXPECT_FLOAT_EQ(c.emissionRate(), 50);
  EXPECT_EQ(c.sourceX, 10);
  EXPECT_EQ(c.sourceVarianceY, 4);
  EXPECT_EQ(c.gravityY, 50);
  EXPECT_EQ(c.endSizeVariance, 1) << "the capitalised element name of older files";
  EXPECT_EQ(c.startColor, (ParticleColor{1, 0.5f, 0, 1}));
  EXPECT_EQ(c.endColorVariance, (ParticleColor{0, 0, 0, 0})) << "an absent variance is none";
  EXPECT_EQ(c.duration, -1);
  EXPECT_EQ(c.blend, ParticleConfig::Blend::Add);
}

TEST(ParticleConfig, MapsBlendFactors) {
  struct Case {
    const char *src, *dst;
    ParticleConfig::Blend blend;
  };
  // With a source of 1 the destination decides: 1 adds, 769 screens and 771 is normal.
  const Case cases[] = {{"770", "771", ParticleConfig::Blend::Normal},
                        {"770", "1", ParticleConfig::Blend::Add},
                        {"1", "1", ParticleConfig::Blend::Add},
                        {"774", "0", ParticleConfig::Blend::Multiply},
                        {"1", "769", ParticleConfig::Blend::Screen},
                        {"1", "771", ParticleConfig::Blend::Normal}};  // premultiplied normal
  for (const Case& c : cases) {
    // Both elements are swapped as one string, which works because they stand side by side in
    // kBase.
    std::string xml = replaced("<blendFuncSource value=\"770\"/><blendFuncDestination value=\"1\"/>",
                               std::string("<blendFuncSource value=\"") + c.src +
                                   "\"/><blendFuncDestination value=\"" + c.dst + "\"/>");
    EXPECT_EQ(ParticleConfig::parse(xml, "p.pex").blend, c.blend) << c.src << "/" << c.dst;
  }
}

TEST(ParticleConfig, ReportsMissingAndMalformedValues) {
  struct Case {
    std::string xml;
    // A fragment to be found anywhere in the message, not the whole of it.
    std::string message;
  };
  // Values must be numbers to their last character: "5O" ends in a letter and fails although it
  // starts with a digit, and an empty attribute fails too. Emitter type 2 is refused outright,
  // while type 1 is accepted but then calls for maxRadius, which the gravity document lacks.
  const Case cases[] = {
      {"<particleEmitterConfig>", "not well-formed"},
      {"<emitter/>", "missing element <particleEmitterConfig>"},
      {without("maxParticles"), "missing element <maxParticles>"},
      {without("particleLifeSpan"), "missing element <particleLifeSpan>"},
      {without("speed"), "missing element <speed>"},
      {without("finishColor"), "missing element <finishColor>"},
      {replaced("<speed value=\"80\"/>", "<speed value=\"fast\"/>"),
       "<speed>: attribute \"value\": \"fast\" is not a number"},
      {replaced("<speed value=\"80\"/>", "<speed/>"), "<speed>: missing attribute \"value\""},
      {replaced("<gravity x=\"0\" y=\"50\"/>", "<gravity x=\"0\" y=\"5O\"/>"), "<gravity>: attribute \"y\""},
      {replaced("green=\"0.5\"", "green=\"\""), "<startColor>: attribute \"green\""},
      {replaced("<emitterType value=\"0\"/>", "<emitterType value=\"2\"/>"), "<emitterType>"},
      {replaced("<emitterType value=\"0\"/>", "<emitterType value=\"1\"/>"), "missing element <maxRadius>"},
  };
  for (const Case& c : cases) {
    try {
      ParticleConfig::parse(c.xml, "particles/clear.pex");
      // Reached only when parse() returned without throwing.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const ParticleConfigError& e) {
      std::string what = e.what();
      // The name passed to parse() leads the message, so a log line tells which particle file is
      // at fault.
      EXPECT_TRUE(what.starts_with("particles/clear.pex: ")) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what << "\nwanted: " << c.message;
    }
  }
}

}  // namespace
}  // namespace rt
