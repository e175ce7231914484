#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/Looks.h"

namespace assetgen {

/// A manifest that cannot be read or holds a bad value; the message names the file and the entry.
struct ManifestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// One picture of an atlas: its full region name ("okBtn0001") and the text drawn on it.
struct Frame {
  std::string name;
  std::string caption;  // frame number, plus the language code for language variants ("1 EN")
  int index = 0;        // position in the strip
  int lang = -1;        // 0 Korean, 1 English, 2 Japanese; -1 for a frame of no language
  int state = 0;        // 0 first state, 1 second state of a two-state strip
};

/// A named picture strip of an atlas family, as the manifest lists it.
struct RegionSpec {
  std::string name;
  std::string frames;  // "single", "lang", "lang2", "pair", "lang:N" (N groups of three languages),
                       // "byLang:N" (N frames per language, language by language), "N+lang" (N
                       // frames of no language, then three language frames) or a decimal count
  int width = 0, height = 0;
  std::string shape = "round";  // "round" (drawn by its look) or "blob" (soft white dot for particles)

  /// The regions this strip stands for, in frame order. Throws ManifestError for an unknown layout.
  std::vector<Frame> expand() const;
};

struct AtlasFamily {
  std::string family;       // file stem in the catalogue: atlases/<family>.png and .xml
  std::string picture;      // catalogue item of the picture ("AtlasTextureGame1")
  std::string description;  // catalogue item of the XML ("AtlasTextureGameXml1")
  std::string getter;       // the game's getter of the family ("getAtlas")
  std::string release;      // release key, empty for families kept the whole run
  std::string colour;       // "#rrggbb"
  std::vector<RegionSpec> regions;
};

struct PictureSpec {
  std::string name;
  int width = 0, height = 0;
  std::string colour;
  std::string shape;  // "rect", "round", "frame" (transparent inside), "mask" (white, opaque)
};

struct BoneSpec {
  std::string name;
  std::string parent;  // empty: child of the armature's root
  double x = 0, y = 0;
  std::string child;  // name of a child armature shown on the bone, empty for a drawn region
  int width = 0, height = 0;
};

struct EventSpec {
  double t = 0;
  std::string name, label;
};

struct AnimationSpec {
  std::string name;
  double duration = 1.0;
  int loop = 1;        // 0 repeats for ever
  bool leave = false;  // the armature lifts away and fades out at the end (a tool put away after use)
  std::vector<EventSpec> events;
};

struct ArmatureSpec {
  std::string name;
  std::vector<std::string> labels;  // frame-selector labels, already expanded ("i1".."i21")
  bool labelsAbove = false;         // the selector's slot is drawn over the bones' (clothes over skin)
  int width = 0, height = 0;
  std::vector<BoneSpec> bones;
  std::vector<AnimationSpec> animations;
};

struct SkeletonSetSpec {
  std::string set;  // folder name: skeleton/<set>/
  std::string skeletonItem, pictureItem, descriptionItem;
  std::string colour;
  std::vector<ArmatureSpec> armatures;
};

struct ParticleSpec {
  std::string name;
  std::string atlas, region;             // the picture the particles draw: family and region
  std::map<std::string, double> values;  // preset values with the entry's own on top
};

struct SoundSpec {
  std::string name;
  double seconds = 0.2;
  double frequency = 440;
  std::string wave;  // "sine", "square", "chirp", "noise", "music"
};

struct FontSpec {
  std::string name;    // the game's font name, or "device" for the device font
  std::string source;  // absolute path of the installed font
  std::string file;    // file name under fonts/
};

/// Everything under assets/. Loading checks names for duplicates and values for type and range.
struct Manifest {
  std::vector<AtlasFamily> atlases;
  std::vector<PictureSpec> pictures;
  std::vector<SkeletonSetSpec> skeletons;
  std::vector<ParticleSpec> particles;
  std::vector<SoundSpec> sounds;
  std::vector<FontSpec> fonts;
  Looks looks;  // looks.json: how each region is drawn

  /// Reads the manifest folder (atlases/*.json, skeletons/*.json, pictures.json, particles.json,
  /// sounds.json, fonts.json, and looks.json when there is one). Throws ManifestError naming the file on any
  /// fault.
  static Manifest load(const std::filesystem::path& dir);
};

/// Expands label ranges: "i1-21" gives i1 to i21, "ia1-3" gives ia1 to ia3; anything else stays as is.
std::vector<std::string> expandLabels(const std::vector<std::string>& specs);

}  // namespace assetgen
