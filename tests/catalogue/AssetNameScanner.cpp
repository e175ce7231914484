/*
 * Scans C++ source as plain text, without parsing it, for the names that code asks the catalogue
 * for. scanTree gathers the source files below a folder and hands the text of each to scanText,
 * which makes two passes: one looks for the calls listed in kCalls and takes the literal that
 * opens their arguments, the other takes literals that look like sound or particle names wherever
 * they stand. References are therefore grouped by call and pass within a file, not by line, and
 * the literal in playSound("SOUND_HIT") is reported by both passes.
 */
#include "tests/catalogue/AssetNameScanner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace zelu::test {
namespace {

struct Call {
  const char* name;
  AssetRef::Kind kind;
};

constexpr Call kCalls[] = {
    {"getTexture", AssetRef::Kind::Region},     {"getTextures", AssetRef::Kind::RegionPrefix},
    {"getAtlas", AssetRef::Kind::Family},       {"getBitmap", AssetRef::Kind::Picture},
    {"getBitmap2", AssetRef::Kind::Picture},    {"buildArmature", AssetRef::Kind::Armature},
    {"gotoAndPlay", AssetRef::Kind::Animation}, {"gotoAndStop", AssetRef::Kind::Animation},
    {"getParticle", AssetRef::Kind::Particle},  {"playSound", AssetRef::Kind::Sound},
    {"getXml", AssetRef::Kind::Item},           {"Assets::create", AssetRef::Kind::Item},
};

bool identChar(char c) {
  // isalnum is undefined for a negative char, so bytes of UTF-8 text must be cast first.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads the literal starting at text[pos] == '"'; answers false for anything that is not a plain,
// complete literal (escapes are not used in asset names).
bool readLiteral(const std::string& text, std::size_t pos, std::string& out, std::size_t& end) {
  if (pos >= text.size() || text[pos] != '"') return false;
  std::size_t close = text.find('"', pos + 1);
  if (close == std::string::npos) return false;
  out = text.substr(pos + 1, close - pos - 1);
  if (out.find('\\') != std::string::npos || out.find('\n') != std::string::npos) return false;
  end = close + 1;
  return true;
}

bool startsWith(const std::string& s, const char* prefix) {
  // rfind from position 0 can match only at the start, so the rest of the string is not searched.
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

std::vector<AssetRef> AssetNameScanner::scanText(const std::string& text, const std::string& file) {
  std::vector<AssetRef> refs;
  // Counts the line breaks before pos, so the first line is 1.
  auto lineAt = [&](std::size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + pos, '\n'));
  };
  for (const Call& call : kCalls) {
    const std::string needle = call.name;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
      if (at > 0 && identChar(text[at - 1])) continue;  // part of a longer name
      std::size_t p = at + needle.size();
      if (p >= text.size() || text[p] != '(') continue;  // getBitmap2( is not getBitmap(
      ++p;
      while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
      std::string name;
      std::size_t end = 0;
      if (readLiteral(text, p, name, end)) refs.push_back({call.kind, name, file, lineAt(at)});
    }
  }
  // Names the game keeps in constants: any literal that looks like a sound or particle name.
  for (std::size_t at = text.find('"'); at != std::string::npos;) {
    std::string lit;
    std::size_t end = 0;
    if (!readLiteral(text, at, lit, end)) break;
    // Names with a space, dot or slash are left out, as is an empty literal.
    bool plain = !lit.empty() && std::all_of(lit.begin(), lit.end(), identChar);
    if (plain && startsWith(lit, "SOUND_"))
      refs.push_back({AssetRef::Kind::Sound, lit, file, lineAt(at)});
    else if (plain && (startsWith(lit, "ParticleConfig") || startsWith(lit, "AdfreeeConfig")))
      refs.push_back({AssetRef::Kind::Particle, lit, file, lineAt(at)});
    // Goes on past the closing quote, which would otherwise be taken for the start of the next
    // literal.
    at = text.find('"', end);
  }
  return refs;
}

std::vector<AssetRef> AssetNameScanner::scanTree(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(root))
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
      if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
        files.push_back(e.path());
  // Directory iteration has no fixed order; sorting gives the same report on every machine.
  std::sort(files.begin(), files.end());
  std::vector<AssetRef> refs;
  for (const auto& f : files) {
    std::ifstream in(f);
    std::stringstream text;
    text << in.rdbuf();
    auto found = scanText(text.str(), f.string());
    refs.insert(refs.end(), found.begin(), found.end());
  }
  return refs;
}

}  // namespace zelu::test
