// The generator's own mechanisms on small fixtures: frame conventions, label ranges, packing, manifest
// faults and reproducible output.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <unistd.h>

#include "tests/catalogue/PngFile.h"
#include "tools/assetgen/AtlasPacker.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/RegionArt.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Each case expands one layout and probes a single frame. In lang2 the languages run inside each
// state: frame 5 is language 5 % 3 = 2, Japanese, in state 5 / 3 = 1, shown as s2. In pair the
// states run inside each language: frame 5 is language 5 / 2 = 2 and state 5 % 2 = 1, while frame
// 2 is English s1.
TEST(FrameLayouts, FollowTheLanguageOrderOfEachLayout) {
  struct Case {
    const char* frames;
    std::size_t count;
    int probe;
    const char* name;
    const char* caption;
  } cases[] = {
      {"single", 1, 0, "x0000", "0"},      {"lang", 3, 1, "x0001", "1 EN"},
      {"lang", 3, 2, "x0002", "2 JA"},     {"lang2", 6, 3, "x0003", "3 KO s2"},
      {"lang2", 6, 5, "x0005", "5 JA s2"}, {"pair", 6, 1, "x0001", "1 KO s2"},
      {"pair", 6, 2, "x0002", "2 EN s1"},  {"pair", 6, 5, "x0005", "5 JA s2"},
      {"12", 12, 11, "x0011", "11"},       {"lang:2", 6, 4, "x0004", "4 EN"},
      {"byLang:2", 6, 3, "x0003", "3 EN"}, {"byLang:2", 6, 4, "x0004", "4 JA"},
  };
  for (const Case& c : cases) {
    RegionSpec entry{"x", c.frames, 10, 10};
    auto frames = entry.expand();
    ASSERT_EQ(frames.size(), c.count) << c.frames;
    EXPECT_EQ(frames[c.probe].name, c.name) << c.frames;
    EXPECT_EQ(frames[c.probe].caption, c.caption) << c.frames;
  }
  // expand itself refuses these, so a bad layout is caught even for a RegionSpec built without
  // load.
  for (const char* bad : {"lang3", "", "0", "-2", "99999"})
    EXPECT_THROW((RegionSpec{"x", bad, 10, 10}.expand()), ManifestError) << bad;
}

TEST(FrameLayouts, LabelRangesExpandAndOtherLabelsStay) {
  // A range runs over the number at the end of the label and keeps what stands before it: i6_1-2
  // gives i6_1 and i6_2. Numbers get no padding, so ia9-10 gives ia9 and ia10.
  EXPECT_EQ(expandLabels({"i1-3", "none", "ia9-10", "i6_1-2", "A"}),
            (std::vector<std::string>{"i1", "i2", "i3", "none", "ia9", "ia10", "i6_1", "i6_2", "A"}));
}

TEST(Captions, TakeTheFontOfTheirScript) {
  struct Case {
    const char* text;
    Script asked, expected;
  } cases[] = {
      {"확인", Script::Latin, Script::Korean},      {"はい", Script::Korean, Script::Japanese},
      {"料理", Script::Japanese, Script::Japanese}, {"料理", Script::Korean, Script::Korean},
      {"OK", Script::Japanese, Script::Latin},      {"\u266b", Script::Korean, Script::Latin},
      {"집 랭킹", Script::Korean, Script::Korean},  {"ショップ", Script::Latin, Script::Japanese},
      {"", Script::Korean, Script::Latin},
  };
  // Hangul gives Korean and kana Japanese, whatever was asked. Ideographs alone fit more than one
  // language, so "料理" keeps the script asked for. The cases with none of these, "OK", the symbol
  // and the empty text, give Latin.
  for (const Case& c : cases) EXPECT_EQ(scriptFor(c.text, c.asked), c.expected) << c.text;
}

TEST(AtlasPacking, PlacesEveryPictureApartAndInsideItsPage) {
  std::mt19937 rng(7);
  std::vector<std::pair<int, int>> sizes;
  // Widths run from 8 to 207 and heights from 8 to 157. The mean area is near 8,900, so 400
  // pictures need about 3.5 million pixels where a page holds 1,048,576, which forces several
  // pages.
  for (int i = 0; i < 400; ++i) sizes.emplace_back(8 + rng() % 200, 8 + rng() % 150);
  AtlasPacker packer(1024, 2);
  auto placed = packer.pack(sizes);
  ASSERT_GT(packer.pages().size(), 1u) << "fixture meant to overflow one page";
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto& p = packer.pages()[placed[i].page];
    EXPECT_LE(placed[i].x + sizes[i].first, p.width);
    EXPECT_LE(placed[i].y + sizes[i].second, p.height);
    EXPECT_LE(p.width, 1024);
    EXPECT_LE(p.height, 1024);
    for (std::size_t j = i + 1; j < sizes.size(); ++j) {
      // Positions are relative to a page, so pictures on different pages cannot collide.
      if (placed[i].page != placed[j].page) continue;
      // Two boxes are apart if a gap of at least the padding, 2, separates them along one axis. A
      // picture at x = 2 and 10 wide leaves the next free place on its right at 2 + 10 + 2 = 14.
      bool apart = placed[i].x + sizes[i].first + 2 <= placed[j].x ||
                   placed[j].x + sizes[j].first + 2 <= placed[i].x ||
                   placed[i].y + sizes[i].second + 2 <= placed[j].y ||
                   placed[j].y + sizes[j].second + 2 <= placed[i].y;
      ASSERT_TRUE(apart) << i << " and " << j << " overlap";
    }
  }
  // Padding counts on both sides: the largest picture that fits is the page less twice the padding.
  EXPECT_THROW(packer.pack({{1021, 10}}), std::invalid_argument);
  // 1020 + 2 * 2 is exactly 1024, while 1021 needs 1025. The single page afterwards also shows
  // that pack starts afresh and does not add to the pages of the earlier call.
  packer.pack({{1020, 1020}});
  EXPECT_EQ(packer.pages().size(), 1u);
  EXPECT_LE(packer.pages()[0].width, 1024);
  EXPECT_LE(packer.pages()[0].height, 1024);
}

// A complete, small manifest folder; each test may spoil one file of it.
class FixtureManifest : public ::testing::Test {
 protected:
  // Writes a set of manifests that loads without a fault and can be generated. The later tests
  // rely on its names, sizes and colours, so a change here may shift what they expect.
  void SetUp() override {
    // The process id keeps two builds that run their tests at once apart.
    dir = fs::temp_directory_path() / ("assetgen_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "atlases");
    fs::create_directories(dir / "skeletons");
    // okBtn has one state, likeBtn and tabBtn have two, which the button tests rely on. popBg
    // gives no frames and comes out as popBg0000.
    put("atlases/ui.json", R"({"family": "ui", "picture": "UiT", "description": "UiX", "getter": "getUi",
      "colour": "#88aaee", "regions": [{"name": "okBtn", "frames": "lang", "size": [60, 30]},
      {"name": "dotPs", "size": [12, 12], "shape": "blob"},
      {"name": "popBg", "size": [200, 120]}, {"name": "likeBtn", "frames": "lang2", "size": [90, 50]},
      {"name": "tabBtn", "frames": "lang2", "size": [90, 50]}, {"name": "numObjW", "frames": 10, "size": [18, 26]},
      {"name": "berry", "frames": 6, "size": [70, 70]}, {"name": "bar", "frames": 4, "size": [80, 80]},
      {"name": "cake", "frames": 4, "size": [100, 70]}]})");
    // A bone's child may name an armature listed further down, as arm does with hand, whereas a
    // parent must come before its bone. Labels become regions named armature_label, so "i1-3" on
    // hand gives hand_i1 to hand_i3.
    put("skeletons/S.json",
        R"({"set": "S", "skeleton": "ST", "picture": "SP", "description": "SX", "colour": "#cc8844",
      "armatures": [{"name": "hero", "bones": [{"name": "arm", "x": 10, "child": "hand"}],
                     "animations": [{"name": "a1", "duration": 1, "events": [{"t": 0.5, "name": "hit", "label": "x"}]}]},
                    {"name": "hand", "labels": ["i1-3"], "size": [20, 20]},
                    {"name": "tool", "labels": ["none", "i1"], "size": [40, 60]}]})");
    // The order of the rules matters: numBtn fits both of the first two and must get the digit
    // kind. Keys under names are either a plain name or one held to a scope, such as "ui/backBtn".
    put("looks.json", R"({"default": {"kind": "icon"},
      "rules": [{"match": "num*", "kind": "digit", "colour": "#ffffff"},
                {"match": "*Btn*", "kind": "button", "colour": "#22aa22"},
                {"match": "*Bg*", "in": ["ui"], "kind": "panel", "shape": "wood"},
                {"match": "*", "in": ["S"], "kind": "part", "palette": "skin"}],
      "names": {"okBtn": {"caption": {"ko": "확인", "en": "OK"}}, "ui/backBtn": {"caption": "<"},
                "likeBtn": {"caption": "Like", "second": "locked"}, "tabBtn": {"caption": "Tab"},
                "hand": {"shape": "hand"}, "tool": {"shape": "stick"}, "tipBg": {"kind": "plate"},
                "berry": {"kind": "food", "shape": "cluster", "frames": "count", "colour": "#3b4fa8"},
                "bar": {"kind": "food", "shape": "tablet", "frames": "bite", "colour": "#6b3d24"},
                "cake": {"kind": "food", "shape": "cake", "palette": "bright"}}})");
    put("pictures.json",
        R"({"pictures": [{"name": "Wall1", "size": [48, 80], "colour": "#ddeeff", "shape": "rect"}]})");
    put("particles.json", R"({"presets": {"p": {"maxParticles": 10}},
      "configurations": [{"name": "Cfg", "atlas": "ui", "region": "dotPs0000", "preset": "p", "speed": 5}]})");
    put("sounds.json",
        R"({"effects": ["SOUND_A"], "sounds": [{"name": "music0", "seconds": 1.5, "wave": "music"}]})");
    // The font is taken from the machine, so tests that run the generator need it installed at
    // this path.
    put("fonts.json",
        R"({"fonts": [{"name": "DejaVuSans", "source": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "file": "DejaVuSans.ttf"}]})");
  }
  void TearDown() override { fs::remove_all(dir); }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is written out before load reads it.
  void put(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  // Maps each file below root to its bytes. Keys are relative paths, so trees written to different
  // folders can be compared key by key; binary mode keeps the bytes unaltered.
  static std::map<std::string, std::string> filesOf(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        out[fs::relative(e.path(), root).string()] = s.str();
      }
    return out;
  }

  fs::path dir;
};

// Each case puts one spoilt file into an otherwise valid folder and expects load to throw a
// ManifestError that holds the given text and the name of that file.
TEST_F(FixtureManifest, FaultsNameTheFileAndTheEntry) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;  // part of the message
  } cases[] = {
      {"atlases/ui.json", "{\"family\": ", "ui.json: not valid JSON"},
      {"atlases/ui.json",
       R"({"family": "ui", "picture": "a", "description": "b", "getter": "c", "colour": "#fff000",
        "regions": [{"name": "okBtn", "frames": "lang"}]})",
       "okBtn: missing \"size\""},
      {"atlases/ui.json",
       R"({"family": "ui", "picture": "a", "description": "b", "getter": "c", "colour": "#fff000",
        "regions": [{"name": "b", "size": [1, 1]}, {"name": "b", "size": [1, 1]}]})",
       "b: listed twice"},
      {"atlases/ui.json",
       R"({"family": "ui", "picture": "a", "description": "b", "getter": "c", "colour": "#fff000",
        "regions": [{"name": "b", "frames": "triple", "size": [1, 1]}]})",
       "unknown frame layout"},
      {"atlases/ui.json",
       R"({"family": "ui", "picture": "a", "description": "b", "getter": "c", "colour": "#fff000",
        "regions": [{"name": "b", "size": [0, 5000]}]})",
       "size out of 1..2048"},
      {"skeletons/S.json",
       R"({"set": "S", "skeleton": "a", "picture": "b", "description": "c", "colour": "#123456",
        "armatures": [{"name": "hero", "bones": [{"name": "arm", "child": "ghost"}]}]})",
       "unknown armature ghost"},
      {"skeletons/S.json",
       R"({"set": "S", "skeleton": "a", "picture": "b", "description": "c", "colour": "#123456",
        "armatures": [{"name": "hero", "labels": ["a1"], "animations": ["a1"]}]})",
       "animation a1 listed twice"},
      {"skeletons/S.json",
       R"({"set": "S", "skeleton": "a", "picture": "b", "description": "c", "colour": "#123456",
        "armatures": [{"name": "hero", "bones": [{"name": "arm"}, {"name": "arm"}]}]})",
       "bone name arm is taken"},
      {"skeletons/S.json",
       R"({"set": "S", "skeleton": "a", "picture": "b", "description": "c", "colour": "#123456",
        "armatures": [{"name": "hero", "bones": [{"name": "hand", "parent": "arm"}, {"name": "arm"}]}]})",
       "parent arm is not listed before it"},
      {"skeletons/S.json",
       R"({"set": "S", "skeleton": "a", "picture": "b", "description": "c", "colour": "#123456",
        "armatures": [{"name": "hero", "animations": [{"name": "a1", "duration": 1,
        "events": [{"t": 2, "name": "late"}]}]}]})",
       "event time outside the animation"},
      {"particles.json", R"({"presets": {"p": {}}, "configurations": [{"name": "Cfg", "atlas": "nowhere",
        "region": "r", "preset": "p"}]})",
       "Cfg: unknown atlas nowhere"},
      {"particles.json", R"({"presets": {"p": {}}, "configurations": [{"name": "Cfg", "atlas": "ui",
        "region": "r", "preset": "q"}]})",
       "unknown preset q"},
      {"sounds.json", R"({"sounds": [{"name": "m", "seconds": -1}]})", "seconds out of"},
      {"sounds.json", R"({"effects": ["../../evil"]})", "../../evil: not a plain name"},
      {"pictures.json", R"({"pictures": [{"name": "W", "size": [4, 4], "colour": "red"}]})",
       "W: \"colour\" is not"},
      {"pictures.json",
       R"({"pictures": [{"name": "W", "size": [4, 4], "colour": "#ffffff", "shape": "star"}]})",
       "unknown shape star"},
      {"fonts.json", R"({"fonts": [{"name": "x", "source": "/nonexistent.ttf", "file": "../x.ttf"}]})",
       "not a plain file name"},
      {"looks.json", R"({"rules": [{"match": "*Btn*", "kind": "knob"}]})", "*Btn*: unknown kind knob"},
      {"looks.json", R"({"names": {"okBtn": {"kind": "button", "shape": "berry"}}})",
       "okBtn: unknown shape berry for a button"},
      {"looks.json", R"({"names": {"okBtn": {"shape": "rhombus"}}})", "okBtn: unknown shape rhombus"},
      {"looks.json", R"({"names": {"okBtn": {"colour": "green"}}})", "okBtn: \"colour\" is not"},
      {"looks.json", R"({"names": {"okBtn": {"caption": 7}}})", "okBtn: \"caption\" is neither"},
      {"looks.json", R"({"names": {"okBtn": {"second": "squashed"}}})", "unknown second state squashed"},
      {"looks.json", R"({"rules": [{"kind": "panel"}]})", "missing \"match\""},
      {"looks.json", R"({"names": {"cake": {"palette": "rainbow"}}})", "cake: unknown palette rainbow"},
      {"looks.json", R"({"names": {"okBtn": {"icon": "food/spoon"}}})", "okBtn: unknown icon food/spoon"},
      {"looks.json", "[1, 2", "looks.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    // Restores every file first. Otherwise a fault left by the last case, say in ui.json, could be
    // reported in place of the one under test.
    SetUp();
    put(c.file, c.text);
    try {
      Manifest::load(dir);
      // Records the failure without throwing, so the loop goes on to the other cases. An exception
      // of another type would escape the handler below and end the test.
      ADD_FAILURE() << c.file << " should have been refused: " << c.expected;
    } catch (const ManifestError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(fs::path(c.file).filename().string()), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(FixtureManifest, OutputIsReproducibleAndLanguageFramesDiffer) {
  // Two folders and two fresh loads, so the second run can take nothing over from the first.
  Generator(Manifest::load(dir), dir / "out1").run();
  Generator(Manifest::load(dir), dir / "out2").run();
  auto first = filesOf(dir / "out1"), second = filesOf(dir / "out2");
  // Sizes are compared before the loop, because second[name] adds an empty entry for a name it
  // lacks.
  EXPECT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first)
    EXPECT_TRUE(second[name] == bytes) << name << " differs between runs";
  for (const char* f :
       {"atlases/ui.png", "atlases/ui.xml", "skeleton/S/skeleton.xml", "skeleton/S/texture.png",
        "skeleton/S/texture.xml", "pictures/Wall1.png", "particles/Cfg.pex", "sounds/SOUND_A.wav",
        "sounds/music0.wav", "fonts/DejaVuSans.ttf", "catalogue.json", "contact.png"})
    EXPECT_TRUE(first.count(f)) << f;

  // The Korean, English and Japanese frames of one button are different drawings, not copies.
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_file((dir / "out1/atlases/ui.xml").string().c_str()));
  auto png = zelu::test::PngFile::load(dir / "out1/atlases/ui.png");
  std::vector<std::vector<std::uint8_t>> pixels;
  for (const char* name : {"okBtn0000", "okBtn0001", "okBtn0002"}) {
    auto sub = xml.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", name);
    ASSERT_TRUE(sub) << name;
    EXPECT_EQ(sub.attribute("width").as_int(), 60);
    EXPECT_EQ(sub.attribute("height").as_int(), 30);
    pixels.push_back(png.crop(sub.attribute("x").as_int(), sub.attribute("y").as_int(), 60, 30));
  }
  // All three pairs are needed: the first and third could match though both differ from the
  // second.
  EXPECT_NE(pixels[0], pixels[1]);
  EXPECT_NE(pixels[1], pixels[2]);
  EXPECT_NE(pixels[0], pixels[2]);
}

TEST_F(FixtureManifest, LooksFollowTheFirstMatchingRuleUnderEntriesByName) {
  const Looks looks = Manifest::load(dir).looks;
  struct Case {
    const char* scope;
    const char* name;
    const char* kind;
    const char* shape;
    const char* colour;
    // Korean, English, Japanese, in the order of the frames.
    std::array<const char*, 3> caption;
  } cases[] = {
      {"ui", "numObjW", "digit", "", "#ffffff", {"", "", ""}},
      {"ui", "numBtn", "digit", "", "#ffffff", {"", "", ""}},          // the first rule that matches wins
      {"ui", "okBtn", "button", "", "#22aa22", {"확인", "OK", "OK"}},  // no Japanese word: the English one
      {"ui", "backBtn", "button", "", "#22aa22", {"<", "<", "<"}},
      {"cook", "backBtn", "button", "", "#22aa22", {"", "", ""}},  // "ui/backBtn" is the ui family's only
      {"ui", "popBg", "panel", "wood", "", {"", "", ""}},
      {"cook", "popBg", "icon", "", "", {"", "", ""}},  // a rule kept to a family stays there
      {"ui", "tipBg", "plate", "", "", {"", "", ""}},   // another kind drops the rule's shape
      {"S", "hand", "part", "hand", "", {"", "", ""}},
      {"ui", "somethingNew", "icon", "", "", {"", "", ""}},  // a region no one described
  };
  for (const Case& c : cases) {
    // find merges field by field: S/hand takes its kind from the rule for S and its shape from the
    // entry by name. The scope is an atlas family or a skeleton set.
    Look l = looks.find(c.scope, c.name);
    SCOPED_TRACE(std::string(c.scope) + "/" + c.name);
    EXPECT_EQ(l.kind, c.kind);
    EXPECT_EQ(l.shape, c.shape);
    EXPECT_EQ(l.colour, c.colour);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l.caption[i], c.caption[i]) << i;
  }
  // The entry for tool gives only a shape, so the palette of its rule stays.
  EXPECT_EQ(looks.find("S", "tool").palette, "skin");

  // A star stands for any run of characters, even none; case counts, and the whole name must fit.
  // In "aXbYbZc" one star must swallow the extra b, and "aXbYcZ" fails because Z is left over
  // after the c.
  struct Glob {
    const char* pattern;
    const char* name;
    bool match;
  } globs[] = {{"*Btn*", "okBtn", true},   {"*Btn*", "Btn", true},  {"*Btn*", "okbtn", false},
               {"num*", "numObjW", true},  {"num*", "anum", false}, {"a*b*c", "aXbYbZc", true},
               {"a*b*c", "aXbYcZ", false}, {"*", "", true},         {"Leg_*_i", "Leg_12_i", true}};
  for (const Glob& g : globs)
    EXPECT_EQ(Looks::matches(g.pattern, g.name), g.match) << g.pattern << " " << g.name;
}

// The regions of a generated atlas, each cut out of its page.
struct AtlasPictures {
  std::map<std::string, zelu::test::PngFile> byName;

  static AtlasPictures load(const fs::path& xmlFile) {
    pugi::xml_document xml;
    // Not ASSERT_TRUE, which works only in functions returning void.
    EXPECT_TRUE(xml.load_file(xmlFile.string().c_str())) << xmlFile;
    auto page = zelu::test::PngFile::load(xmlFile.parent_path() /
                                          xml.child("TextureAtlas").attribute("imagePath").as_string());
    AtlasPictures out;
    for (pugi::xml_node sub : xml.child("TextureAtlas").children("SubTexture")) {
      zelu::test::PngFile p;
      p.width = sub.attribute("width").as_int();
      p.height = sub.attribute("height").as_int();
      p.rgba = page.crop(sub.attribute("x").as_int(), sub.attribute("y").as_int(), p.width, p.height);
      out.byName[sub.attribute("name").as_string()] = std::move(p);
    }
    return out;
  }
  // Throws for an unknown name where std::map would add an empty picture, so a misspelt or
  // ungenerated region fails the test with its name.
  const zelu::test::PngFile& operator[](const std::string& name) const {
    auto it = byName.find(name);
    if (it == byName.end()) throw std::out_of_range(name + " is not in the atlas");
    return it->second;
  }
};

// Points at the four bytes, red, green, blue and alpha, of one pixel, with rows stored one after
// another. At width 60, x = 3 and y = 2 start at (2 * 60 + 3) * 4 = 492. The caller keeps x and y
// inside the picture, and the pointer holds only while p does.
const std::uint8_t* pixel(const zelu::test::PngFile& p, int x, int y) {
  return &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
}

// Starts at byte 3, the first alpha, and steps a whole pixel. Faint edge pixels, alpha 128 or
// less, are not counted.
int opaquePixels(const zelu::test::PngFile& p) {
  int n = 0;
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 128;
  return n;
}

// The spread between the strongest and weakest channel: 0 for a grey, and 170 - 34 = 136 for the
// button colour #22aa22.
int saturation(const std::uint8_t* px) {
  return std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]});
}

// Draws the unspoilt fixture before each test and holds its two atlases as cut-out pictures, so
// the tests below look at pixels only.
class DrawnFixture : public FixtureManifest {
 protected:
  void SetUp() override {
    FixtureManifest::SetUp();
    Generator(Manifest::load(dir), dir / "out").run();
    ui = AtlasPictures::load(dir / "out/atlases/ui.xml");
    rig = AtlasPictures::load(dir / "out/skeleton/S/texture.xml");
  }
  AtlasPictures ui, rig;
};

TEST_F(DrawnFixture, APanelLeavesItsMiddlePlainForWhatTheGameDrawsOverIt) {
  // The middle of a popup background holds the message: no label, no marker, only the soft fill, so
  // each row there is one colour.
  const auto& bg = ui["popBg0000"];
  // At 200 by 120 this covers rows 30 to 89 and columns 40 to 159. Each pixel is compared with the
  // first of its own row, so a fill that changes from top to bottom passes; the 40 per channel
  // leaves room for slight variation.
  for (int y = bg.height / 4; y < bg.height * 3 / 4; ++y) {
    const std::uint8_t* first = pixel(bg, bg.width / 5, y);
    for (int x = bg.width / 5; x < bg.width * 4 / 5; ++x) {
      const std::uint8_t* px = pixel(bg, x, y);
      ASSERT_EQ(px[3], 255) << x << "," << y;
      for (int ch = 0; ch < 3; ++ch)
        ASSERT_LE(std::abs(px[ch] - first[ch]), 40) << "something drawn in the middle at " << x << "," << y;
    }
  }
}

TEST_F(DrawnFixture, AButtonsSecondFaceIsPressedOrLocked) {
  // likeBtn's second state is locked: a grey face; tabBtn's is pressed: the face sinks, leaving its top
  // rows empty where the raised face starts.
  const auto &up = ui["likeBtn0000"], &locked = ui["likeBtn0003"];
  const int cx = up.width / 2, cy = up.height / 2 + 8;
  EXPECT_GT(saturation(pixel(up, 4, cy)), 60) << "the face in its colour";
  EXPECT_LT(saturation(pixel(locked, 4, cy)), 12) << "a locked face is grey";
  // Frames 1 and 4 of a lang2 strip are the same language, English, in its two states, as 0 and 3
  // above are both Korean, so only the state differs within each pair.
  const auto &raised = ui["tabBtn0001"], &pressed = ui["tabBtn0004"];
  EXPECT_EQ(pixel(raised, cx, 1)[3], 255);
  EXPECT_EQ(pixel(pressed, cx, 1)[3], 0);
  // The foot is still drawn, so the empty top row comes from the sinking and not from a blank
  // picture.
  EXPECT_EQ(pixel(pressed, cx, pressed.height - 2)[3], 255);
  // Every language and state of one button is a drawing of its own.
  for (const char* a : {"likeBtn0000", "likeBtn0001", "likeBtn0002", "likeBtn0003"})
    for (const char* b : {"likeBtn0001", "likeBtn0002", "likeBtn0003", "likeBtn0004"})
      if (std::string(a) < b) {
        EXPECT_NE(ui[a].rgba, ui[b].rgba) << a << " and " << b;
      }
}

TEST_F(DrawnFixture, StripsChangeFromFrameToFrameAsTheirLookSays) {
  // Digits: ten different pictures on a transparent ground.
  for (int i = 0; i < 10; ++i) {
    char a[16], b[16];
    std::snprintf(a, sizeof a, "numObjW%04d", i);
    EXPECT_EQ(pixel(ui[a], 0, 0)[3], 0) << a;
    EXPECT_GT(opaquePixels(ui[a]), 20) << a;
    for (int k = i + 1; k < 10; ++k) {
      std::snprintf(b, sizeof b, "numObjW%04d", k);
      EXPECT_NE(ui[a].rgba, ui[b].rgba) << a << " and " << b;
    }
  }
  // Plucked and bitten strips lose some of themselves from each frame to the next.
  for (auto [strip, count] : {std::pair{"berry", 6}, std::pair{"bar", 4}}) {
    // The full strip sets the mark; each later frame must have strictly fewer opaque pixels than
    // the one just before it, not merely fewer than the first.
    int before = opaquePixels(ui[std::string(strip) + "0000"]);
    for (int i = 1; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%s%04d", strip, i);
      int now = opaquePixels(ui[name]);
      EXPECT_LT(now, before) << name;
      before = now;
    }
  }
  // Six cakes, one colour each.
  std::set<std::vector<std::uint8_t>> colours;
  for (const char* n : {"cake0000", "cake0001", "cake0002", "cake0003"}) {
    const std::uint8_t* px = pixel(ui[n], 50, 50);
    // The set drops repeats, so four entries mean that no two frames share a colour at this point.
    colours.insert({px[0], px[1], px[2]});
  }
  EXPECT_EQ(colours.size(), 4u);
}

TEST_F(DrawnFixture, SelectorPartsTakeTheirItemsColourAndNoneShowsNothing) {
  std::set<std::vector<std::uint8_t>> skins;
  for (const char* n : {"hand_i1", "hand_i2", "hand_i3"}) {
    const std::uint8_t* px = pixel(rig[n], 10, 10);
    EXPECT_EQ(px[3], 255) << n;
    skins.insert({px[0], px[1], px[2]});
  }
  EXPECT_EQ(skins.size(), 3u) << "each figure its own skin";
  // The region must exist all the same: operator[] throws for a missing one. So none is an empty
  // picture in the atlas, not an absent entry.
  EXPECT_EQ(opaquePixels(rig["tool_none"]), 0);
  EXPECT_GT(opaquePixels(rig["tool_i1"]), 50);
}

TEST_F(FixtureManifest, RefusesAFolderThatIsNotACatalogue) {
  fs::create_directories(dir / "home/sounds");
  std::ofstream(dir / "home/sounds/keep.txt") << "mine";
  EXPECT_THROW(Generator(Manifest::load(dir), dir / "home").run(), std::runtime_error);
  // The refusal has to come before any clearing of old output, or the file would be lost.
  EXPECT_TRUE(fs::exists(dir / "home/sounds/keep.txt"));
}

TEST_F(FixtureManifest, AFailedRunLeavesNoIndexAndTheNextRunRecovers) {
  put("fonts.json",
      R"({"fonts": [{"name": "DejaVuSans", "source": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "file": "DejaVuSans.ttf"}, {"name": "gone", "source": "/nonexistent/font.ttf", "file": "gone.ttf"}]})");
  EXPECT_THROW(Generator(Manifest::load(dir), dir / "out").run(), std::runtime_error);
  // CatalogueIndex::load throws without this file, so a half-made catalogue cannot pass for a
  // finished one.
  EXPECT_FALSE(fs::exists(dir / "out/catalogue.json"));
  put("fonts.json",
      R"({"fonts": [{"name": "DejaVuSans", "source": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "file": "DejaVuSans.ttf"}]})");
  // Goes into the same folder, and must not be refused over what the failed run left there.
  Generator(Manifest::load(dir), dir / "out").run();
  EXPECT_TRUE(fs::exists(dir / "out/catalogue.json"));
}

TEST_F(FixtureManifest, StaleOutputOfARemovedNameIsGone) {
  Generator(Manifest::load(dir), dir / "out").run();
  put("sounds.json", R"({"effects": ["SOUND_B"]})");
  Generator(Manifest::load(dir), dir / "out").run();
  EXPECT_FALSE(fs::exists(dir / "out/sounds/SOUND_A.wav"));
  EXPECT_TRUE(fs::exists(dir / "out/sounds/SOUND_B.wav"));
}

}  // namespace
