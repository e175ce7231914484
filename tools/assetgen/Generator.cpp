#include "tools/assetgen/Generator.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/assetgen/AtlasWriter.h"
#include "tools/assetgen/JobRunner.h"
#include "tools/assetgen/LabelFont.h"
#include "tools/assetgen/ParticleWriter.h"
#include "tools/assetgen/RegionArt.h"
#include "tools/assetgen/SkeletonWriter.h"
#include "tools/assetgen/SoundWriter.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The label fonts: DejaVuSans for Latin script, the game's font for Korean and the device font for
// Japanese, each where the manifest lists it (a small manifest may list DejaVuSans alone).
std::filesystem::path fontOf(const Manifest& m, const std::string& name) {
  for (const FontSpec& f : m.fonts)
    if (f.name == name) return f.source;
  return {};
}

Canvas picture(const PictureSpec& p, const Looks& looks, const RegionArt& art) {
  Rgba colour = Rgba::parse(p.colour);
  if (p.shape == "mask") {  // masks are read for their alpha: keep them plain and opaque
    Canvas c(p.width, p.height);
    c.fill(colour);
    return c;
  }
  if (p.shape == "frame") {  // the thumbnail frame: a border with a transparent window
    Canvas c(p.width, p.height);
    c.fillRoundedRect(0, 0, p.width, 6, 0, colour);
    c.fillRoundedRect(0, p.height - 7, p.width, 7, 0, colour);
    c.fillRoundedRect(0, 0, 6, p.height, 0, colour);
    c.fillRoundedRect(p.width - 6, 0, 6, p.height, 0, colour);
    return c;
  }
  FrameInfo info;
  info.item = AtlasWriter::trailingNumber(p.name);
  return art.draw(looks.find("pictures", p.name), colour, p.width, p.height, p.name, info);
}

// A sample, scaled by sampling to fit a square cell; tiny dots grow to be seen.
Canvas thumbnail(const Canvas& c, int maxSide) {
  double k = std::min(3.0, double(maxSide) / std::max(c.width(), c.height()));
  int w = std::max(1, int(c.width() * k)), h = std::max(1, int(c.height() * k));
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.set(x, y, c.at(std::min(c.width() - 1, int(x / k)), std::min(c.height() - 1, int(y / k))));
  return out;
}

// Up to `n` of the pictures, spread evenly over the list, so a row shows a family's range.
std::vector<Canvas> spread(const std::vector<Canvas>& all, std::size_t n) {
  if (all.size() <= n) return all;
  std::vector<Canvas> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(all[i * all.size() / n]);
  return out;
}

// One row per atlas family and skeleton set: its name, then the first frame of several of its strips
// or armatures. A glance shows every family loaded and what its pictures look like.
void contactSheet(const fs::path& file, const std::vector<std::pair<std::string, std::vector<Canvas>>>& rows,
                  const RegionArt& art) {
  const int cell = 84, labelWidth = 120, cols = 12;
  Canvas sheet(labelWidth + cell * cols, cell * static_cast<int>(std::max<std::size_t>(1, rows.size())));
  sheet.fill({84, 92, 104, 255});  // mid grey: white particle dots and pale pictures both show
  for (std::size_t r = 0; r < rows.size(); ++r) {
    int y = static_cast<int>(r) * cell;
    if (r % 2) sheet.fillRoundedRect(0, y, sheet.width(), cell, 0, {96, 104, 116, 255});
    art.text(sheet, rows[r].first, Script::Latin, {240, 240, 240, 255}, {0, 0, 0, 0}, 4, y + cell / 2 - 12,
             labelWidth - 8, 24);
    std::vector<Canvas> shown = spread(rows[r].second, cols);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      Canvas t = thumbnail(shown[i], cell - 6);
      sheet.blit(t, labelWidth + static_cast<int>(i) * cell + (cell - t.width()) / 2,
                 y + (cell - t.height()) / 2);
    }
  }
  sheet.writePng(file);
}

}  // namespace

void Generator::run() {
  // The subfolders are replaced wholesale, so only a folder this generator made (or an empty one) may
  // be the output: a mistyped folder on the command line must not lose someone's files.
  const fs::path marker = _out / ".assetgen";  // survives a failed run, unlike the index
  if (fs::exists(_out) && !fs::is_empty(_out) && !fs::exists(marker) && !fs::exists(_out / "catalogue.json"))
    throw std::runtime_error(_out.string() + ": not empty and not a catalogue; refusing to write into it");
  fs::create_directories(_out);
  std::ofstream(marker) << "written by tools/assetgen; its subfolders are replaced at every run\n";
  // Written last: a run that fails half way leaves no index, so nothing trusts a half-made catalogue
  // and the build runs the generator again.
  fs::remove(_out / "catalogue.json");
  for (const char* sub : {"atlases", "pictures", "skeleton", "particles", "sounds", "fonts"}) {
    fs::remove_all(_out / sub);
    fs::create_directories(_out / sub);
  }
  if (fontOf(_m, "DejaVuSans").empty())
    throw ManifestError("fonts.json: no DejaVuSans entry, which draws the labels");
  LabelFont font(fontOf(_m, "DejaVuSans"), fontOf(_m, "Verdana"), fontOf(_m, "device"));
  RegionArt art(font);
  JobRunner jobs;

  // Each job fills only its own slot; the index and the contact sheet are put together afterwards in
  // manifest order, so the output is the same whatever order the jobs ran in.
  std::vector<WrittenAtlas> atlases(_m.atlases.size());
  std::vector<std::vector<Canvas>> atlasSamples(_m.atlases.size());
  for (std::size_t i = 0; i < _m.atlases.size(); ++i)
    jobs.add([&, i] {
      std::vector<std::size_t> firsts;
      auto items = AtlasWriter::draw(_m.atlases[i], _m.looks, art, &firsts);
      for (std::size_t k : firsts) atlasSamples[i].push_back(items[k].picture);
      atlases[i] = AtlasWriter::write(_out / "atlases", _m.atlases[i].family, std::move(items));
    });
  std::vector<std::vector<Canvas>> setSamples(_m.skeletons.size());
  for (std::size_t i = 0; i < _m.skeletons.size(); ++i)
    jobs.add([&, i] {
      const SkeletonSetSpec& set = _m.skeletons[i];
      setSamples[i] = SkeletonWriter::write(_out / "skeleton" / set.set, set, _m.looks, art);
    });
  std::vector<Canvas> pictures(_m.pictures.size(), Canvas(1, 1));
  for (std::size_t i = 0; i < _m.pictures.size(); ++i)
    jobs.add([&, i] {
      pictures[i] = picture(_m.pictures[i], _m.looks, art);
      pictures[i].writePng(_out / "pictures" / (_m.pictures[i].name + ".png"));
    });
  jobs.add([&] {
    for (const ParticleSpec& p : _m.particles)
      ParticleWriter::write(_out / "particles" / (p.name + ".pex"), p);
  });
  for (const SoundSpec& s : _m.sounds)
    jobs.add([&, s] { SoundWriter::write(_out / "sounds" / (s.name + ".wav"), s); });
  jobs.run();

  json index;
  std::vector<std::pair<std::string, std::vector<Canvas>>> samples;
  for (std::size_t i = 0; i < _m.atlases.size(); ++i) {
    const AtlasFamily& fam = _m.atlases[i];
    json regions = json::array();
    for (const PackedRegion& r : atlases[i].regions) regions.push_back(r.name);
    std::sort(regions.begin(), regions.end());
    index["atlases"][fam.family] = {{"picture", fam.picture},    {"description", fam.description},
                                    {"getter", fam.getter},      {"release", fam.release},
                                    {"pages", atlases[i].pages}, {"regions", regions}};
    samples.emplace_back(fam.family, std::move(atlasSamples[i]));
  }
  for (const PictureSpec& p : _m.pictures)
    index["pictures"][p.name] = {
        {"file", "pictures/" + p.name + ".png"}, {"width", p.width}, {"height", p.height}};
  for (std::size_t i = 0; i < _m.skeletons.size(); ++i) {
    const SkeletonSetSpec& set = _m.skeletons[i];
    json armatures;
    for (const ArmatureSpec& a : set.armatures) {
      json anims = json::array(), bones = json::array({"root"});
      for (const std::string& l : a.labels) anims.push_back(l);
      for (const AnimationSpec& an : a.animations) anims.push_back(an.name);
      for (const BoneSpec& b : a.bones) bones.push_back(b.name);
      if (a.bones.empty() && a.labels.empty()) bones.push_back("body");
      armatures[a.name] = {{"animations", anims}, {"bones", bones}};
    }
    index["skeletons"][set.set] = {{"skeleton", set.skeletonItem},
                                   {"picture", set.pictureItem},
                                   {"description", set.descriptionItem},
                                   {"folder", "skeleton/" + set.set},
                                   {"armatures", armatures}};
    samples.emplace_back("skeleton " + set.set, std::move(setSamples[i]));
  }
  for (const ParticleSpec& p : _m.particles)
    index["particles"][p.name] = {
        {"file", "particles/" + p.name + ".pex"}, {"atlas", p.atlas}, {"texture", p.region}};
  for (const SoundSpec& s : _m.sounds) index["sounds"][s.name] = "sounds/" + s.name + ".wav";

  for (const FontSpec& f : _m.fonts) {
    std::error_code err;
    fs::copy_file(f.source, _out / "fonts" / f.file, fs::copy_options::overwrite_existing, err);
    if (err)
      throw std::runtime_error(f.source +
                               ": cannot copy (is its Debian font package installed?): " + err.message());
    index["fonts"][f.name] = "fonts/" + f.file;
  }

  samples.emplace_back("pictures", std::move(pictures));
  contactSheet(_out / "contact.png", samples, art);
  std::ofstream out(_out / "catalogue.json");
  out << index.dump(1) << '\n';
  if (!out) throw std::runtime_error((_out / "catalogue.json").string() + ": cannot write");
}

}  // namespace assetgen
