#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

/// How the placeholder art draws one region: what kind of thing it is and, where it helps, its colour
/// and caption. An empty field is unset; the generator fills it from the family and the kind.
struct Look {
  std::string kind;    // "panel", "button", "plate", "icon", "food", "part", "effect", "digit", "blob"
  std::string shape;   // the drawing within the kind ("bowl", "heart", "head"...), see assets/README.md
  std::string colour;  // "#rrggbb" or "#rrggbbaa"; empty: the family's colour
  std::array<std::string, 3> caption;  // Korean, English, Japanese
  std::vector<std::string> captions;   // one per frame of a numbered strip, over `caption`
  std::string frames;      // how the frames of a numbered strip differ: "variant", "bite", "count", "fill",
                           // "cut", "open", "states" (frame 1 is the second state), "same"
  std::string second;      // the face of a button's second state: "pressed", "locked", "done", "off"
  std::string palette;     // a colour per numbered item: "skin", "hair", "cloth", "bright"...
  std::string icon;        // a button's picture above its caption: "kind/shape" ("food/cake")
  std::string iconColour;  // that picture's colour
  std::string keepClear;   // the side of a button the game lays a figure over: "top" or "bottom"; the
                           // caption keeps to the rest of the face
  double captionAt = 0;    // a panel's caption centred at this fraction of its width, the full height
                           // (a mark between two numbers the game lays over it); 0: across the middle
  int lang = -1;           // a single picture that stands for one language: 0 Korean, 1 English, 2 Japanese
  int item = -1;           // the numbered item a single picture shows (a piece of a cake: the topping it is)
  bool brand = false;      // the caption is the game's own name, written alike in every language
  std::vector<std::string> shapes;  // an icon strip of several things: the shape of each group of frames
  std::vector<int> groups;          // the frames of each of `shapes` in turn; empty: one frame each, cycling

  /// This look with every set field of `over` on top.
  Look overlaid(const Look& over) const;
};

/// The looks manifest: rules by name pattern ("*Btn*", "num*"), optionally kept to some families or
/// skeleton sets, tried in order (the first match wins), under explicit entries by name ("okBtn" or
/// "cook/table"), over a default for any region no rule names.
class Looks {
 public:
  /// An absent file gives the default look alone. Throws ManifestError naming the file and the entry on
  /// a bad value.
  static Looks load(const std::filesystem::path& file);

  /// The look of the strip `name` of the family or skeleton set `scope`.
  Look find(const std::string& scope, const std::string& name) const;

  /// The shapes the generator draws for a kind (empty for a kind with none, or an unknown kind).
  static const std::set<std::string>& shapesOf(const std::string& kind);

  /// '*' matches any run of characters, anything else itself.
  static bool matches(const std::string& pattern, const std::string& name);

 private:
  struct Rule {
    std::string pattern;
    std::vector<std::string> scopes;  // empty: every family and set
    Look look;
  };
  Look _default = kindOnly("icon");
  static Look kindOnly(const std::string& kind) {
    Look l;
    l.kind = kind;
    return l;
  }
  std::vector<Rule> _rules;
  std::map<std::string, Look> _names;  // "name" or "scope/name"
};

}  // namespace assetgen
