/*
 * Turns a folder of JSON manifests into one Manifest, checking names, sizes, colours and
 * cross-references on the way, and expands the short notations for labels and frames.
 * Manifest::load runs the loaders in turn; each reads its file with readJson and takes the fields
 * through a Reader, whose failures carry the file and the entry. Atlases must be loaded before
 * particles are checked, because the family names collected from them decide which particle
 * atlases exist. A fault is thrown as ManifestError before load returns, so the caller does not
 * receive a half-filled manifest.
 */
#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace assetgen {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The library's parse error knows nothing of the file, so it is caught and thrown again with the
// path in front.
json readJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw ManifestError(file.string() + ": cannot be opened");
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw ManifestError(file.string() + ": not valid JSON: " + e.what());
  }
}

// Typed field access that names the file and the entry on a fault, so a typo in a manifest points at
// itself instead of failing somewhere in the drawing.
struct Reader {
  // Held by reference, so the path must outlive the reader; Manifest::load keeps the pictures and
  // fonts paths in locals for as long as their readers are used.
  const fs::path& file;

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw ManifestError(file.string() + ": " + where + ": " + what);
  }
  // A null fallback makes the field required, and "" makes it optional. The fallback covers only
  // an absent key: a value of the wrong type fails either way.
  std::string str(const json& j, const char* key, const std::string& where,
                  const char* fallback = nullptr) const {
    if (!j.contains(key)) {
      if (fallback) return fallback;
      fail(where, std::string("missing \"") + key + "\"");
    }
    if (!j[key].is_string()) fail(where, std::string("\"") + key + "\" is not a string");
    return j[key].get<std::string>();
  }
  // The colour is required here, unlike in a look, where it may be left out.
  std::string colour(const json& j, const std::string& where) const {
    std::string c = str(j, "colour", where);
    bool ok = (c.size() == 7 || c.size() == 9) && c[0] == '#' &&
              c.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) fail(where, "\"colour\" is not #rrggbb or #rrggbbaa");
    return c;
  }
  double num(const json& j, const char* key, const std::string& where, double fallback) const {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) fail(where, std::string("\"") + key + "\" is not a number");
    return j[key].get<double>();
  }
  // When an optional size is absent, w and h are left untouched, so the caller must put its
  // defaults in them before the call.
  void size(const json& j, const std::string& where, int& w, int& h, bool required) const {
    if (!j.contains("size")) {
      if (required) fail(where, "missing \"size\"");
      return;
    }
    const json& s = j["size"];
    // The array and length tests come before s[0] and s[1] are read; the order of the conditions
    // matters. A width written 64.0 is refused as not an integer.
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer())
      fail(where, "\"size\" is not [width, height]");
    w = s[0].get<int>();
    h = s[1].get<int>();
    if (w < 1 || h < 1 || w > 2048 || h > 2048) fail(where, "size out of 1..2048");
  }
  // Returns a reference into j, so j must live as long as the loop over it. An absent key gives
  // the shared static empty array, and the callers loop zero times.
  const json& array(const json& j, const char* key, const std::string& where) const {
    static const json empty = json::array();
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) fail(where, std::string("\"") + key + "\" is not an array");
    return j[key];
  }
};

// Names become file names in the catalogue: keep them to plain identifiers so none can reach outside
// its folder.
bool plainName(const std::string& s, bool allowDot = false) {
  // The emptiness test guards s[0]. A leading dot is refused even with allowDot, which rules out
  // "." and "..".
  if (s.empty() || s[0] == '.') return false;
  // The character is taken as unsigned because isalnum is undefined for negative values. With
  // allowDot "label-1.ttf" passes; a slash never does.
  return std::all_of(s.begin(), s.end(), [&](unsigned char c) {
    return std::isalnum(c) || c == '_' || (allowDot && (c == '.' || c == '-'));
  });
}

// The folder itself must exist, but it may hold no manifests. Subfolders are not entered, and the
// extension is compared exactly, so ".JSON" is skipped.
std::vector<fs::path> jsonFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) throw ManifestError(dir.string() + ": no such folder");
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());  // a deterministic catalogue whatever the file system's order
  return files;
}

AtlasFamily loadAtlas(const fs::path& file) {
  Reader r{file};
  json j = readJson(file);
  AtlasFamily a;
  // The family is read first because the messages for the later fields name it.
  a.family = r.str(j, "family", "family");
  if (!plainName(a.family)) r.fail(a.family, "not a plain name");
  a.picture = r.str(j, "picture", a.family);
  a.description = r.str(j, "description", a.family);
  a.getter = r.str(j, "getter", a.family);
  a.release = r.str(j, "release", a.family, "");
  a.colour = r.colour(j, a.family);
  std::set<std::string> seen;
  for (const json& e : r.array(j, "regions", a.family)) {
    RegionSpec s;
    s.name = r.str(e, "name", a.family + " region");
    if (!plainName(s.name)) r.fail(s.name, "not a plain name");
    // A count may be written as a number or as text: 6 and "6" both end as "6". A 0 or a negative
    // number is turned into text as well and then refused by the trial expand() below.
    if (e.contains("frames") && e["frames"].is_number_integer())
      s.frames = std::to_string(e["frames"].get<int>());
    else
      s.frames = r.str(e, "frames", s.name, "single");
    r.size(e, s.name, s.width, s.height, true);
    s.shape = r.str(e, "shape", s.name, "round");
    if (s.shape != "round" && s.shape != "blob") r.fail(s.name, "unknown shape " + s.shape);
    if (!seen.insert(s.name).second) r.fail(s.name, "listed twice");
    // A trial run whose frames are thrown away. expand() knows neither the file nor the entry, so
    // its error is caught here and reported again with both.
    try {
      (void)s.expand();
    } catch (const ManifestError& err) {
      r.fail(s.name, err.what());
    }
    a.regions.push_back(std::move(s));
  }
  return a;
}

SkeletonSetSpec loadSkeleton(const fs::path& file) {
  Reader r{file};
  json j = readJson(file);
  SkeletonSetSpec s;
  s.set = r.str(j, "set", "set");
  if (!plainName(s.set)) r.fail(s.set, "not a plain name");
  s.skeletonItem = r.str(j, "skeleton", s.set);
  s.pictureItem = r.str(j, "picture", s.set);
  s.descriptionItem = r.str(j, "description", s.set);
  s.colour = r.colour(j, s.set);
  // Outlives the armature loop because the child check at the end needs the full set; a bone may
  // therefore show an armature listed further down.
  std::set<std::string> names;
  for (const json& a : r.array(j, "armatures", s.set)) {
    ArmatureSpec arm;
    arm.name = r.str(a, "name", s.set + " armature");
    if (!names.insert(arm.name).second) r.fail(arm.name, "armature listed twice");
    // The default must be in place before r.size, which leaves it alone when the armature gives no
    // size.
    arm.width = 60;
    arm.height = 60;
    r.size(a, arm.name, arm.width, arm.height, false);
    std::vector<std::string> labelSpecs;
    for (const json& l : r.array(a, "labels", arm.name)) {
      if (!l.is_string()) r.fail(arm.name, "a label is not a string");
      labelSpecs.push_back(l.get<std::string>());
    }
    // Labels have to be expanded before the bones are read, since whether there are any decides if
    // the bone name "frame" is taken.
    arm.labels = expandLabels(labelSpecs);
    if (a.contains("labelsAbove")) {
      if (!a["labelsAbove"].is_boolean()) r.fail(arm.name, "\"labelsAbove\" is not true or false");
      arm.labelsAbove = a["labelsAbove"].get<bool>();
    }
    for (const json& b : r.array(a, "bones", arm.name)) {
      BoneSpec bone;
      bone.name = r.str(b, "name", arm.name + " bone");
      bone.parent = r.str(b, "parent", bone.name, "");
      bone.x = r.num(b, "x", bone.name, 0);
      bone.y = r.num(b, "y", bone.name, 0);
      bone.child = r.str(b, "child", bone.name, "");
      // A bone starts at half its armature's size, 30 x 30 for the default 60 x 60, and so depends
      // on the armature's size having been read above.
      bone.width = arm.width / 2;
      bone.height = arm.height / 2;
      r.size(b, bone.name, bone.width, bone.height, false);
      // The generator adds the bone "root" and, for a selector, the slot "frame"; slots are named after
      // their bones, so these names are taken.
      bool taken = bone.name == "root" || (bone.name == "frame" && !arm.labels.empty()) ||
                   std::any_of(arm.bones.begin(), arm.bones.end(),
                               [&](const BoneSpec& o) { return o.name == bone.name; });
      if (taken) r.fail(arm.name, "bone name " + bone.name + " is taken");
      // Only bones already in arm.bones count, so the list keeps parents ahead of their children
      // and a bone cannot be its own parent. A top bone leaves "parent" out; writing "root" fails,
      // as that bone is not in the list.
      bool parentKnown =
          bone.parent.empty() || std::any_of(arm.bones.begin(), arm.bones.end(),
                                             [&](const BoneSpec& o) { return o.name == bone.parent; });
      if (!parentKnown)
        r.fail(arm.name, "bone " + bone.name + ": parent " + bone.parent + " is not listed before it");
      arm.bones.push_back(std::move(bone));
    }
    for (const json& an : r.array(a, "animations", arm.name)) {
      AnimationSpec anim;
      // The short form gives just a name and leaves the other fields at AnimationSpec's own
      // defaults.
      if (an.is_string()) {
        anim.name = an.get<std::string>();
      } else {
        anim.name = r.str(an, "name", arm.name + " animation");
        anim.duration = r.num(an, "duration", anim.name, 1.0);
        // The cast drops any fraction, so 2.9 is stored as 2.
        anim.loop = static_cast<int>(r.num(an, "loop", anim.name, 1));
        if (anim.duration <= 0) r.fail(anim.name, "duration must be above 0");
        if (anim.loop < 0) r.fail(anim.name, "loop must be 0 (for ever) or more");
        if (an.contains("leave")) {
          if (!an["leave"].is_boolean()) r.fail(anim.name, "\"leave\" is not true or false");
          anim.leave = an["leave"].get<bool>();
          if (anim.leave && anim.loop != 1) r.fail(anim.name, "only an animation played once can leave");
        }
        for (const json& ev : r.array(an, "events", anim.name)) {
          EventSpec e;
          e.t = r.num(ev, "t", anim.name, 0);
          e.name = r.str(ev, "name", anim.name + " event");
          e.label = r.str(ev, "label", e.name, "");
          // Both ends are allowed: with a duration of 1, events at 0 and at 1 pass. The duration
          // must have been read by now.
          if (e.t < 0 || e.t > anim.duration) r.fail(anim.name, "event time outside the animation");
          anim.events.push_back(std::move(e));
        }
      }
      arm.animations.push_back(std::move(anim));
    }
    // Labels and animations share one set of names. A set drops duplicates, so a smaller size than
    // the list reveals a repeated label; labels "day1-3" also make an animation called "day2"
    // fail.
    std::set<std::string> animNames(arm.labels.begin(), arm.labels.end());
    if (animNames.size() != arm.labels.size()) r.fail(arm.name, "a label is listed twice");
    for (const AnimationSpec& an : arm.animations)
      if (!animNames.insert(an.name).second) r.fail(arm.name, "animation " + an.name + " listed twice");
    s.armatures.push_back(std::move(arm));
  }
  // A child armature must exist in the same set: the runtime resolves it by name when it builds.
  for (const ArmatureSpec& arm : s.armatures)
    for (const BoneSpec& b : arm.bones)
      if (!b.child.empty() && !names.count(b.child))
        r.fail(arm.name, "bone " + b.name + " shows unknown armature " + b.child);
  return s;
}

// Appends to m.particles without checking that the atlas exists; Manifest::load does that
// afterwards, where the families are known.
void loadParticles(const fs::path& file, Manifest& m) {
  Reader r{file};
  json j = readJson(file);
  // The presets are gathered before the configurations, which look them up by name.
  std::map<std::string, std::map<std::string, double>> presets;
  if (j.contains("presets")) {
    for (const auto& [name, values] : j["presets"].items()) {
      if (!values.is_object()) r.fail("preset " + name, "is not an object");
      presets[name];  // an empty preset is a preset too: every value takes its default
      for (const auto& [key, v] : values.items()) {
        if (!v.is_number()) r.fail("preset " + name, key + " is not a number");
        presets[name][key] = v.get<double>();
      }
    }
  }
  std::set<std::string> seen;
  for (const json& e : r.array(j, "configurations", "configurations")) {
    ParticleSpec p;
    p.name = r.str(e, "name", "configuration");
    if (!plainName(p.name)) r.fail(p.name, "not a plain name");
    if (!seen.insert(p.name).second) r.fail(p.name, "listed twice");
    p.atlas = r.str(e, "atlas", p.name);
    p.region = r.str(e, "region", p.name);
    std::string preset = r.str(e, "preset", p.name);
    if (!presets.count(preset)) r.fail(p.name, "unknown preset " + preset);
    // This copies the preset, so the overrides below touch this configuration alone. With a preset
    // of a = 10 and b = 2 and an entry setting a = 20, the result is a = 20 and b = 2.
    p.values = presets[preset];
    for (const auto& [key, v] : e.items()) {
      // Every key outside this list is taken as a numeric value. A new text field must be added
      // here, or it fails as not a number.
      if (key == "name" || key == "atlas" || key == "region" || key == "preset") continue;
      if (!v.is_number()) r.fail(p.name, key + " is not a number");
      p.values[key] = v.get<double>();
    }
    m.particles.push_back(std::move(p));
  }
}

// FNV-1a: unlike std::hash, the same on every standard library, so the catalogue is the same everywhere.
std::uint32_t fnv(const std::string& s) {
  // The arithmetic is meant to wrap at 32 bits, and the bytes are read as unsigned so that
  // non-ASCII names hash alike whether char is signed or not. Changing either constant changes the
  // tones of the effects.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

void loadSounds(const fs::path& file, Manifest& m) {
  Reader r{file};
  json j = readJson(file);
  std::set<std::string> seen;
  // Effects and sounds both pass through here, so a name must be unique across the two lists
  // together.
  auto add = [&](SoundSpec s) {
    if (!plainName(s.name)) r.fail(s.name, "not a plain name");
    if (!seen.insert(s.name).second) r.fail(s.name, "listed twice");
    m.sounds.push_back(std::move(s));
  };
  // Effects are listed by name only: their tone follows from the name, so each one sounds different.
  for (const json& e : r.array(j, "effects", "effects")) {
    if (!e.is_string()) r.fail("effects", "an effect name is not a string");
    SoundSpec s;
    s.name = e.get<std::string>();
    // The three values use successive parts of one hash: the remainder by 16 gives 0.15 to 0.30
    // seconds, the next part 300 to 1199 for the frequency, the next the wave. A hash of 100000
    // gives 0.15, then 6250 % 900 = 850 and so 1150, then 6 % 4 = 2, "chirp".
    s.seconds = 0.15 + 0.01 * static_cast<double>(fnv(s.name) % 16);
    s.frequency = 300 + static_cast<double>(fnv(s.name) / 16 % 900);
    s.wave = std::array<const char*, 4>{"sine", "square", "chirp", "noise"}[fnv(s.name) / 16 / 900 % 4];
    add(std::move(s));
  }
  for (const json& e : r.array(j, "sounds", "sounds")) {
    SoundSpec s;
    s.name = r.str(e, "name", "sound");
    s.seconds = r.num(e, "seconds", s.name, 0.2);
    s.frequency = r.num(e, "frequency", s.name, 440);
    s.wave = r.str(e, "wave", s.name, "sine");
    // Zero is refused and exactly 60 is allowed.
    if (s.seconds <= 0 || s.seconds > 60) r.fail(s.name, "seconds out of (0, 60]");
    add(std::move(s));
  }
}

}  // namespace

// Turns each range into its single labels and passes other text through unchanged, keeping the
// order: "day1-3" gives day1, day2 and day3. Duplicates are left in for the caller to find.
std::vector<std::string> expandLabels(const std::vector<std::string>& specs) {
  std::vector<std::string> out;
  for (const std::string& s : specs) {
    // "<prefix><from>-<to>": the prefix is everything before the last run of digits ahead of the dash.
    std::size_t dash = s.rfind('-');
    // Walks back from the dash over the digits. For "day1-3" the dash is at 4 and start ends at 3;
    // with no dash start stays npos and the loop does not run.
    std::size_t start = dash;
    while (start != std::string::npos && start > 0 && std::isdigit(static_cast<unsigned char>(s[start - 1])))
      --start;
    // Digits are needed on both sides, so "left-right" stays one label. Each side has at most four
    // digits, the 5 counting the dash too, which keeps stoi within range.
    bool range =
        dash != std::string::npos && start != dash && dash + 1 < s.size() &&
        std::all_of(s.begin() + dash + 1, s.end(), [](unsigned char c) { return std::isdigit(c); }) &&
        s.size() - dash <= 5 && dash - start <= 4;
    if (!range) {
      out.push_back(s);
      continue;
    }
    // The numbers are written back without padding, so "a01-03" gives a1, a2 and a3.
    int from = std::stoi(s.substr(start, dash - start)), to = std::stoi(s.substr(dash + 1));
    for (int i = from; i <= to; ++i) out.push_back(s.substr(0, start) + std::to_string(i));
  }
  return out;
}

// Builds the frames in strip order. The values after the name are the text, the running number,
// the language (-1 for none) and the state counted from 0, while the text counts states from 1.
std::vector<Frame> RegionSpec::expand() const {
  static const char* const lang[] = {"KO", "EN", "JA"};
  auto frameName = [this](int n) {
    // Frame 3 of "okBtn" becomes "okBtn0003". Four digits is a minimum width, so a number above
    // 9999 simply grows longer, and the buffer has room for any int.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return name + digits;
  };
  std::vector<Frame> out;
  if (frames == "single") {
    out.push_back({frameName(0), "0", 0, -1, 0});
  } else if (frames == "lang") {
    for (int i = 0; i < 3; ++i) out.push_back({frameName(i), std::to_string(i) + " " + lang[i], i, i, 0});
  } else if (frames == "lang2") {  // a group of three languages per state
    // The language changes fastest: frame 4 has language 4 % 3 = 1 and state 4 / 3 = 1, giving "4
    // EN s2".
    for (int i = 0; i < 6; ++i)
      out.push_back({frameName(i), std::to_string(i) + " " + lang[i % 3] + " s" + std::to_string(i / 3 + 1),
                     i, i % 3, i / 3});
  } else if (frames == "pair") {  // two states per language
    // Here the state changes fastest: frame 3 has language 3 / 2 = 1 and state 3 % 2 = 1, giving
    // "3 EN s2".
    for (int i = 0; i < 6; ++i)
      out.push_back({frameName(i), std::to_string(i) + " " + lang[i / 2] + " s" + std::to_string(i % 2 + 1),
                     i, i / 2, i % 2});
  } else if (frames.rfind("lang:", 0) == 0 && frames.size() > 5 && frames.size() < 9 &&
             std::all_of(frames.begin() + 5, frames.end(), ::isdigit)) {
    // "lang:6": six things, each a group of three language frames (a dish's name: dish x 3 + language).
    int n = std::stoi(frames.substr(5));
    // The length test above leaves one to three digits, so stoi cannot overflow, but "lang:0"
    // still gets this far.
    if (n < 1) throw ManifestError("frame count must be at least 1");
    // "lang:6" gives 18 frames; frame 7 belongs to thing 7 / 3 = 2 and is English, as 7 % 3 = 1.
    for (int i = 0; i < 3 * n; ++i)
      out.push_back({frameName(i), std::to_string(i) + " " + lang[i % 3], i, i % 3, 0});
  } else if (frames.size() > 5 && frames.size() < 10 && frames.compare(frames.size() - 5, 5, "+lang") == 0 &&
             std::all_of(frames.begin(), frames.end() - 5, ::isdigit)) {
    // "6+lang": six frames of no language, then one group of three language frames.
    int n = std::stoi(frames.substr(0, frames.size() - 5));
    // The count may be 0 here, which leaves just the three language frames.
    for (int i = 0; i < n; ++i) out.push_back({frameName(i), std::to_string(i), i, -1, 0});
    // For "6+lang" these are frames 6, 7 and 8; taking n away gives the languages 0, 1 and 2.
    for (int i = n; i < n + 3; ++i)
      out.push_back({frameName(i), std::to_string(i) + " " + lang[i - n], i, i - n, 0});
  } else if (frames.rfind("byLang:", 0) == 0 && frames.size() > 7 && frames.size() < 11 &&
             std::all_of(frames.begin() + 7, frames.end(), ::isdigit)) {
    // "byLang:5": five frames in each language, all the Korean ones first, then English, then Japanese.
    int n = std::stoi(frames.substr(7));
    if (n < 1) throw ManifestError("frame count must be at least 1");
    // For "byLang:5" frame 7 has language 7 / 5 = 1, English, the third of its five.
    for (int i = 0; i < 3 * n; ++i)
      out.push_back({frameName(i), std::to_string(i) + " " + lang[i / n], i, i / n, 0});
  } else if (!frames.empty() && std::all_of(frames.begin(), frames.end(), ::isdigit) && frames.size() < 5) {
    int n = std::stoi(frames);
    if (n < 1) throw ManifestError("frame count must be at least 1");
    for (int i = 0; i < n; ++i) out.push_back({frameName(i), std::to_string(i), i, -1, 0});
  } else {
    throw ManifestError("unknown frame layout \"" + frames + "\"");
  }
  return out;
}

// The atlases and skeletons folders and the pictures, particles, sounds and fonts files must all
// exist; looks.json alone may be absent.
Manifest Manifest::load(const fs::path& dir) {
  Manifest m;
  std::set<std::string> families;
  for (const fs::path& f : jsonFiles(dir / "atlases")) {
    m.atlases.push_back(loadAtlas(f));
    // The family is read from the stored atlas, and the insert result reveals a name already used
    // by an earlier file.
    if (!families.insert(m.atlases.back().family).second)
      throw ManifestError(f.string() + ": family " + m.atlases.back().family + " listed twice");
  }
  for (const fs::path& f : jsonFiles(dir / "skeletons")) m.skeletons.push_back(loadSkeleton(f));

  const fs::path pictures = dir / "pictures.json";
  Reader pr{pictures};
  json pj = readJson(pictures);
  for (const json& e : pr.array(pj, "pictures", "pictures")) {
    PictureSpec p;
    p.name = pr.str(e, "name", "picture");
    if (!plainName(p.name)) pr.fail(p.name, "not a plain name");
    pr.size(e, p.name, p.width, p.height, true);
    p.colour = pr.colour(e, p.name);
    // Pictures have their own list of shapes, apart from the "round" and "blob" of atlas regions.
    p.shape = pr.str(e, "shape", p.name, "round");
    if (p.shape != "round" && p.shape != "rect" && p.shape != "mask" && p.shape != "frame")
      pr.fail(p.name, "unknown shape " + p.shape);
    m.pictures.push_back(std::move(p));
  }
  loadParticles(dir / "particles.json", m);
  // Runs after both the atlases and the particles are in, since it compares one with the other.
  for (const ParticleSpec& p : m.particles)
    if (!families.count(p.atlas))
      throw ManifestError("particles.json: " + p.name + ": unknown atlas " + p.atlas);
  loadSounds(dir / "sounds.json", m);

  const fs::path fonts = dir / "fonts.json";
  Reader fr{fonts};
  json fj = readJson(fonts);
  for (const json& e : fr.array(fj, "fonts", "fonts")) {
    // The values follow the order of FontSpec's members. A braced list is evaluated left to right,
    // so a missing name is reported before a missing source or file.
    FontSpec f{fr.str(e, "name", "font"), fr.str(e, "source", "font"), fr.str(e, "file", "font")};
    // Dots and dashes are allowed here because this is a file name with an extension.
    if (!plainName(f.file, true)) fr.fail(f.name, "file is not a plain file name");
    m.fonts.push_back(std::move(f));
  }
  m.looks = Looks::load(dir / "looks.json");
  return m;
}

}  // namespace assetgen
