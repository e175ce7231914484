#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelu::test {

/// A catalogue name that the game's code asks for, found as a string literal in a source file.
struct AssetRef {
  enum class Kind { Region, RegionPrefix, Family, Picture, Item, Armature, Animation, Sound, Particle };
  Kind kind;
  std::string name;
  std::string file;
  int line = 0;
};

/// Finds the catalogue names the game asks for, so a name missing from the manifests fails CI instead
/// of failing on a player's screen. The convention the game follows (see assets/README.md):
///   getTexture("okBtn0000")         a region of some atlas family, or an item ("AtlasTextureGame1")
///   getTextures("numObjWM")         a prefix that at least one region starts with
///   getAtlas("game")                an atlas family by name (the game's no-argument getters are fine)
///   getBitmap("Bgmask_H"), getBitmap2("Wall1")    a picture item
///   getXml("ParticleConfigEat"), Assets::create("logo")   any item of the catalogue
///   buildArmature("zelu")           an armature of some skeleton set
///   gotoAndPlay("d1"), gotoAndStop("c1")         an animation of some armature
///   getParticle("ParticleConfigEat") and any literal "ParticleConfig..." / "AdfreeeConfig..."
///   playSound("SOUND_HIT") and any literal "SOUND_..."
/// Only a string literal right after the opening parenthesis counts; a name built at run time (a
/// frame number appended in code) cannot be checked here.
class AssetNameScanner {
 public:
  static std::vector<AssetRef> scanText(const std::string& text, const std::string& file);
  /// Every *.cpp and *.h below `root`, in path order; an absent folder gives no references.
  static std::vector<AssetRef> scanTree(const std::filesystem::path& root);
};

}  // namespace zelu::test
