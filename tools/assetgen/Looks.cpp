/*
 * Reads the looks manifest into a default look, an ordered list of rules and a map of named
 * entries, then answers which look a region gets. Looks::load passes each JSON entry through one
 * LookReader, which checks its words against the constant tables at the top and throws
 * ManifestError on a bad one. Looks::find lays the stored looks over each other with
 * Look::overlaid, from the general to the particular. The layers rely on one convention: an empty
 * string or list, a captionAt of 0 and a lang or item of -1 mean "not set here".
 */
#include "tools/assetgen/Looks.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/assetgen/Manifest.h"

namespace assetgen {
namespace {

using nlohmann::json;

// Every kind and the shapes the generator draws for it; a look names one of these or none (the kind's
// first, plainest drawing).
const std::map<std::string, std::set<std::string>> kShapes = {
    {"panel",
     {"plain", "bubble", "wood", "tile", "screen", "window", "stripes", "planks", "prizes", "award"}},
    {"button", {"round", "rect"}},
    {"plate", {"capsule", "ribbon", "badge", "card", "row"}},
    {"icon", {"tile",      "heart",  "coin",    "star",   "tick",  "lock",   "crown",   "arrow",
              "downArrow", "gift",   "picture", "symbol", "medal", "clock",  "vs",      "garment",
              "house",     "hearts", "reward",  "face",   "shirt", "hat",    "glasses", "tool",
              "jewel",     "band",   "wall",    "floor",  "table", "carpet", "cake",    "prize"}},
    {"food", {"berry",  "halfBerry", "ball",   "cluster",    "cherry",    "mango",     "cube",    "tuber",
              "swirl",  "tablet",    "block",  "egg",        "eggOne",    "bottle",    "bag",     "shaker",
              "carton", "puddle",    "bowl",   "bowlBack",   "bowlFront", "shadow",    "panBack", "panFront",
              "handle", "cake",      "sponge", "creamLayer", "candle",    "dish",      "box",     "door",
              "kettle", "sieve",     "whisk",  "spatula",    "knife",     "board",     "cup",     "lip",
              "fly",    "faucet",    "pad",    "topping",    "steel",     "pipingBag", "coated",  "dollop",
              "powder", "drizzle"}},
    {"part",
     {"head",       "hairFront", "hairSide", "hairBack", "eye",      "lash",    "nose",    "mouth",
      "mouthInner", "arm",       "sleeve",   "hand",     "leg",      "pants",   "shoe",    "torso",
      "top",        "hips",      "skirt",    "stick",    "bracelet", "earring", "glasses", "headband"}},
    {"effect", {"line", "slash", "gloss", "rays", "cloud", "flame", "burst", "lines", "foam"}},
    {"digit", {}},
    {"blob", {}},
};
// These three sets are the words look() accepts for second, keepClear and palette. The comparison
// is exact, so "Pressed" with a capital is refused.
const std::set<std::string> kSeconds = {"pressed", "locked", "done", "off"};
const std::set<std::string> kClearSides = {"top", "bottom"};
const std::set<std::string> kPalettes = {"skin", "hair", "cloth", "bright", "metal", "cake"};

// The length is tested first, so c[0] is not read from an empty string. "#12ab9F" passes with 7
// characters, while the short form "#fff" fails with 4.
bool isColour(const std::string& c) {
  return (c.size() == 7 || c.size() == 9) && c[0] == '#' &&
         c.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// Holds the path by reference, so the path must outlive the reader; in Looks::load it is the
// function's own parameter.
struct LookReader {
  const std::filesystem::path& file;

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw ManifestError(file.string() + ": " + where + ": " + what);
  }
  // An absent key and an empty string both come back empty, which the layers read as unset. A JSON
  // null is present but not text, so it fails. The contains test must come first, because
  // operator[] on a const object needs an existing key.
  std::string str(const json& j, const char* key, const std::string& where) const {
    if (!j.contains(key)) return {};
    if (!j[key].is_string()) fail(where, std::string("\"") + key + "\" is not a string");
    return j[key].get<std::string>();
  }
  // Keys this function does not know are passed over, which lets load hand it a whole rule that
  // also holds "match" and "in". The kind is checked before the shape because kShapes.at would
  // throw std::out_of_range for an unknown kind.
  Look look(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "is not an object");
    Look l;
    l.kind = str(j, "kind", where);
    if (!l.kind.empty() && !kShapes.count(l.kind)) fail(where, "unknown kind " + l.kind);
    l.shape = str(j, "shape", where);
    if (!l.shape.empty()) {
      // Without a kind of its own the entry may inherit one from a lower layer, so a shape of any
      // kind is accepted: "heart" alone passes, but "heart" with kind "button" is refused. A kind
      // with an empty set, such as "digit", accepts no shape.
      bool known = l.kind.empty() ? std::any_of(kShapes.begin(), kShapes.end(),
                                                [&](const auto& k) { return k.second.count(l.shape) > 0; })
                                  : kShapes.at(l.kind).count(l.shape) > 0;
      if (!known) fail(where, "unknown shape " + l.shape + (l.kind.empty() ? "" : " for a " + l.kind));
    }
    l.colour = str(j, "colour", where);
    if (!l.colour.empty() && !isColour(l.colour)) fail(where, "\"colour\" is not #rrggbb or #rrggbbaa");
    if (j.contains("caption")) {
      const json& c = j["caption"];
      if (c.is_string()) {
        l.caption.fill(c.get<std::string>());
      } else if (c.is_object()) {
        // The order here fixes the caption index, 0 Korean, 1 English, 2 Japanese, and must agree
        // with the keys for "lang" below. Given only "ko" and "en", the Japanese slot takes the
        // English word; given no "en", the absent languages stay empty.
        static const char* const keys[] = {"ko", "en", "ja"};
        for (int i = 0; i < 3; ++i) l.caption[i] = str(c, keys[i], where + " caption");
        // A language without its own word shows the English one rather than nothing.
        for (std::string& s : l.caption)
          if (s.empty()) s = l.caption[1];
      } else {
        fail(where, "\"caption\" is neither text nor {\"ko\", \"en\", \"ja\"}");
      }
    }
    if (j.contains("captions")) {
      if (!j["captions"].is_array()) fail(where, "\"captions\" is not an array");
      for (const json& c : j["captions"]) {
        if (!c.is_string()) fail(where, "a caption in \"captions\" is not text");
        l.captions.push_back(c.get<std::string>());
      }
    }
    l.frames = str(j, "frames", where);
    l.second = str(j, "second", where);
    if (!l.second.empty() && !kSeconds.count(l.second)) fail(where, "unknown second state " + l.second);
    l.icon = str(j, "icon", where);
    if (!l.icon.empty()) {
      // "food/cake" splits at index 4 into kind "food" and shape "cake". With no slash, substr(0,
      // npos) gives the whole text as the kind, so "food" alone is accepted and "heart" alone is
      // not, being a shape.
      auto slash = l.icon.find('/');
      std::string kind = l.icon.substr(0, slash),
                  shape = slash == std::string::npos ? "" : l.icon.substr(slash + 1);
      if (!kShapes.count(kind) || (!shape.empty() && !kShapes.at(kind).count(shape)))
        fail(where, "unknown icon " + l.icon);
    }
    l.iconColour = str(j, "iconColour", where);
    if (!l.iconColour.empty() && !isColour(l.iconColour))
      fail(where, "\"iconColour\" is not #rrggbb or #rrggbbaa");
    l.palette = str(j, "palette", where);
    if (!l.palette.empty() && !kPalettes.count(l.palette)) fail(where, "unknown palette " + l.palette);
    l.keepClear = str(j, "keepClear", where);
    if (!l.keepClear.empty() && !kClearSides.count(l.keepClear)) fail(where, "unknown side " + l.keepClear);
    // Both ends are excluded: 0 is the unset value that overlaid looks for, so it cannot also be a
    // position.
    if (j.contains("captionAt")) {
      if (!j["captionAt"].is_number() || j["captionAt"].get<double>() <= 0 ||
          j["captionAt"].get<double>() >= 1)
        fail(where, "\"captionAt\" is not a fraction between 0 and 1");
      l.captionAt = j["captionAt"].get<double>();
    }
    // l.lang is still -1 after the loop when no key matched, and the check below relies on that.
    // "en" gives 1.
    if (std::string lang = str(j, "lang", where); !lang.empty()) {
      static const char* const keys[] = {"ko", "en", "ja"};
      for (int i = 0; i < 3; ++i)
        if (lang == keys[i]) l.lang = i;
      if (l.lang < 0) fail(where, "\"lang\" is not ko, en or ja");
    }
    // Item 0 is a real item, which is why unset is -1. A value written 2.0 is refused, since the
    // parser holds it as a floating-point number.
    if (j.contains("item")) {
      if (!j["item"].is_number_integer() || j["item"].get<int>() < 0)
        fail(where, "\"item\" is not a number from 0");
      l.item = j["item"].get<int>();
    }
    if (j.contains("brand")) {
      if (!j["brand"].is_boolean()) fail(where, "\"brand\" is not true or false");
      l.brand = j["brand"].get<bool>();
    }
    if (j.contains("shapes")) {
      if (!j["shapes"].is_array()) fail(where, "\"shapes\" is not an array");
      for (const json& s : j["shapes"]) {
        // The names are checked against the icon shapes whatever the entry's kind is. is_string
        // comes first because get<std::string> throws the library's own exception on another type.
        if (!s.is_string() || !kShapes.at("icon").count(s.get<std::string>()))
          fail(where, "\"shapes\" holds a shape no icon draws");
        l.shapes.push_back(s.get<std::string>());
      }
    }
    // Must follow the reading of "shapes", since the lengths are compared within this one entry:
    // shapes ["heart", "star"] go with groups [3, 2], and non-empty groups without shapes fail.
    if (j.contains("groups")) {
      if (!j["groups"].is_array()) fail(where, "\"groups\" is not an array");
      for (const json& g : j["groups"]) {
        if (!g.is_number_integer() || g.get<int>() < 1) fail(where, "a group in \"groups\" is not a count");
        l.groups.push_back(g.get<int>());
      }
      if (l.groups.size() != l.shapes.size()) fail(where, "\"groups\" and \"shapes\" differ in length");
    }
    return l;
  }
};

}  // namespace

// Returns a reference, so an unknown kind needs a set that outlives the call; the static empty one
// serves.
const std::set<std::string>& Looks::shapesOf(const std::string& kind) {
  static const std::set<std::string> none;
  auto it = kShapes.find(kind);
  return it == kShapes.end() ? none : it->second;
}

// Works on a copy and changes neither operand. As empty means unset, an upper look can replace a
// text or a list but cannot blank it.
Look Look::overlaid(const Look& over) const {
  Look out = *this;
  // A look of another kind starts that kind's drawing afresh: a tile's shape means nothing to a button.
  if (!over.kind.empty() && over.kind != out.kind) out.shape.clear();
  auto take = [](std::string& into, const std::string& from) {
    if (!from.empty()) into = from;
  };
  // The kind is taken only after the comparison above, which needs the old one to tell whether the
  // shape still applies.
  take(out.kind, over.kind);
  take(out.shape, over.shape);
  take(out.colour, over.colour);
  // The caption moves as a whole: one filled language in `over` replaces all three, so words of
  // two layers are never mixed.
  if (std::any_of(over.caption.begin(), over.caption.end(), [](const std::string& s) { return !s.empty(); }))
    out.caption = over.caption;
  if (!over.captions.empty()) out.captions = over.captions;
  take(out.frames, over.frames);
  take(out.second, over.second);
  take(out.palette, over.palette);
  take(out.icon, over.icon);
  take(out.iconColour, over.iconColour);
  take(out.keepClear, over.keepClear);
  if (over.captionAt > 0) out.captionAt = over.captionAt;
  if (over.lang >= 0) out.lang = over.lang;
  if (over.item >= 0) out.item = over.item;
  // A brand set by a lower look stays set; "brand": false in an upper one does not undo it.
  out.brand = out.brand || over.brand;
  // Groups travel with their shapes even when empty. Keeping the old groups beside new shapes
  // could break the equal lengths look() checked.
  if (!over.shapes.empty()) out.shapes = over.shapes, out.groups = over.groups;
  return out;
}

bool Looks::matches(const std::string& pattern, const std::string& name) {
  // Iterative glob: remember the last star and retry from one character further on a mismatch.
  std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    // The star is tested before the literal comparison, so it stays a wildcard even where the name
    // itself holds a '*'. It first stands for nothing, with mark holding where its run began.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p, ++n;
    } else if (star != std::string::npos) {
      // For "*ab" on "aab" the first 'a' matches, then 'b' meets 'a': p returns to 1 and n moves
      // to 1, and the rest fits.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Leftover stars have been skipped, so "num*" matches "num"; any other leftover character means
  // the name ended too soon.
  return p == pattern.size();
}

Looks Looks::load(const std::filesystem::path& file) {
  Looks out;
  if (!std::filesystem::exists(file)) return out;
  std::ifstream in(file);
  if (!in) throw ManifestError(file.string() + ": cannot be opened");
  json j;
  try {
    j = json::parse(in);
  } catch (const json::exception& e) {
    throw ManifestError(file.string() + ": not valid JSON: " + e.what());
  }
  LookReader r{file};
  // The file's default is laid over the built-in one, so a default that gives only a colour keeps
  // the kind "icon".
  if (j.contains("default")) out._default = out._default.overlaid(r.look(j["default"], "default"));
  if (j.contains("rules")) {
    if (!j["rules"].is_array()) r.fail("rules", "is not an array");
    for (const json& e : j["rules"]) {
      Rule rule;
      rule.pattern = r.str(e, "match", "rule");
      if (rule.pattern.empty()) r.fail("rule", "missing \"match\"");
      // An empty "in" list acts like none at all: the rule then holds in every scope.
      if (e.contains("in")) {
        if (!e["in"].is_array()) r.fail(rule.pattern, "\"in\" is not an array");
        for (const json& s : e["in"]) {
          if (!s.is_string()) r.fail(rule.pattern, "a family in \"in\" is not a string");
          rule.scopes.push_back(s.get<std::string>());
        }
      }
      rule.look = r.look(e, rule.pattern);
      out._rules.push_back(std::move(rule));
    }
  }
  if (j.contains("names")) {
    if (!j["names"].is_object()) r.fail("names", "is not an object");
    for (const auto& [name, e] : j["names"].items()) out._names[name] = r.look(e, name);
  }
  return out;
}

// For "okBtn" in scope "shop" the layers are the default, one rule, the entry "okBtn" and last
// "shop/okBtn". A later layer wins field by field.
Look Looks::find(const std::string& scope, const std::string& name) const {
  Look look = _default;
  for (const Rule& rule : _rules) {
    bool inScope =
        rule.scopes.empty() || std::find(rule.scopes.begin(), rule.scopes.end(), scope) != rule.scopes.end();
    if (inScope && matches(rule.pattern, name)) {
      look = look.overlaid(rule.look);
      // Only the first fitting rule counts, so a narrow pattern such as "num*" must be listed
      // before a broad "*".
      break;
    }
  }
  if (auto it = _names.find(name); it != _names.end()) look = look.overlaid(it->second);
  if (auto it = _names.find(scope + "/" + name); it != _names.end()) look = look.overlaid(it->second);
  return look;
}

}  // namespace assetgen
