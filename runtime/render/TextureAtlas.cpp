/*
 * Turns an XML description and its picture into textures looked up by name. load() finds the
 * picture and hands both to the constructor; the constructor and addPage() go through readPage(),
 * which checks each entry and returns a separate map, so nothing reaches _regions until a whole
 * page has passed. Lookups then read _regions, whose sorted keys make a prefix search one
 * contiguous walk.
 */
#include "runtime/render/TextureAtlas.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "runtime/image/ImageCodec.h"
#include "runtime/io/ReadFile.h"
#include "runtime/render/BitmapSource.h"

namespace rt {

namespace {

// Clears ok on a bad value and never sets it, so one flag can gather the outcome of several calls.
// A missing attribute gives the fallback without counting as bad.
float number(const pugi::xml_node& node, const char* attribute, float fallback, bool& ok) {
  pugi::xml_attribute a = node.attribute(attribute);
  if (!a) return fallback;
  const char* text = a.value();
  char* end = nullptr;
  float v = std::strtof(text, &end);
  // Rejects an empty value and trailing characters: "12px" stops at the p.
  if (end == text || *end != '\0') ok = false;
  return v;
}

}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, std::string_view xml, std::string atlasName)
    : _pages{texture}, _name(std::move(atlasName)) {
  _regions = readPage(texture, xml, true);
}

void TextureAtlas::addPage(std::shared_ptr<Texture> texture, std::string_view xml) {
  std::map<std::string, std::shared_ptr<Texture>> regions = readPage(texture, xml, false);
  for (const auto& [name, region] : regions)
    if (_regions.contains(name))
      throw TextureAtlasError("atlas \"" + _name + "\": region \"" + name + "\" is on two pages");
  // Clashes had to be ruled out first: merge() leaves names already present behind without an
  // error.
  _regions.merge(regions);
  _pages.push_back(std::move(texture));
}

std::map<std::string, std::shared_ptr<Texture>> TextureAtlas::readPage(
    const std::shared_ptr<Texture>& texture, std::string_view xml, bool first) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  pugi::xml_node root = doc.child("TextureAtlas");
  // Set before the checks below so that their messages can name the atlas. pugixml keeps what it
  // parsed before an error, so imagePath may be there even in malformed XML.
  if (first && _name.empty() && root) _name = root.attribute("imagePath").value();
  if (_name.empty()) _name = "(unnamed)";
  if (!parsed) throw TextureAtlasError("atlas \"" + _name + "\": " + parsed.description());
  if (!root) throw TextureAtlasError("atlas \"" + _name + "\": no <TextureAtlas> element");
  if (!texture) throw TextureAtlasError("atlas \"" + _name + "\": no picture");
  const float pictureW = texture->region().width, pictureH = texture->region().height;

  std::map<std::string, std::shared_ptr<Texture>> regions;
  for (pugi::xml_node sub : root.children("SubTexture")) {
    std::string name = sub.attribute("name").value();
    if (name.empty()) throw TextureAtlasError("atlas \"" + _name + "\": a SubTexture without a name");
    bool ok = true;
    Rect region{number(sub, "x", 0, ok), number(sub, "y", 0, ok), number(sub, "width", 0, ok),
                number(sub, "height", 0, ok)};
    std::optional<Rect> frame;
    // One of the two is enough to ask for a frame; the other then reads as 0 and the entry is
    // rejected.
    if (sub.attribute("frameWidth") || sub.attribute("frameHeight")) {
      frame = Rect{number(sub, "frameX", 0, ok), number(sub, "frameY", 0, ok),
                   number(sub, "frameWidth", 0, ok), number(sub, "frameHeight", 0, ok)};
      if (frame->width <= 0 || frame->height <= 0) ok = false;
    }
    std::string rotated = sub.attribute("rotated").value();
    if (!ok || region.width <= 0 || region.height <= 0)
      throw TextureAtlasError("atlas \"" + _name + "\": region \"" + name + "\" has a bad size or number");
    // Touching the edge is allowed: on a picture 256 wide, x 196 with width 60 ends at 256 and
    // passes, while x 197 throws.
    if (region.x < 0 || region.y < 0 || region.right() > pictureW || region.bottom() > pictureH)
      throw TextureAtlasError("atlas \"" + _name + "\": region \"" + name + "\" lies outside the picture");
    regions[name] = Texture::fromRegion(texture, region, frame, rotated == "true" || rotated == "1", name);
  }
  return regions;
}

std::shared_ptr<TextureAtlas> TextureAtlas::load(const std::string& xmlPath) {
  const auto read = readFileText(xmlPath);
  if (!read) throw TextureAtlasError("atlas \"" + xmlPath + "\": cannot read the description");
  const std::string& xml = *read;
  pugi::xml_document doc;
  // The parse result is not tested here, because the constructor parses the same text again and
  // throws if it is malformed.
  doc.load_buffer(xml.data(), xml.size());
  std::string imagePath = doc.child("TextureAtlas").attribute("imagePath").value();
  if (imagePath.empty()) throw TextureAtlasError("atlas \"" + xmlPath + "\": no imagePath");
  // Only a file name next to the description: a description cannot point elsewhere on the disk.
  std::filesystem::path picture =
      std::filesystem::path(xmlPath).parent_path() / std::filesystem::path(imagePath).filename();
  std::optional<Bitmap> pixels = loadImageFile(picture.string());
  if (!pixels) throw TextureAtlasError("atlas \"" + xmlPath + "\": " + lastImageError());
  const std::string file = picture.string();
  // The lambda holds its own copy of the path, since it may outlive this call.
  auto texture = textureFromBitmap(
      std::move(*pixels), [file] { return loadImageFile(file); }, imagePath);
  return std::make_shared<TextureAtlas>(std::move(texture), xml,
                                        std::filesystem::path(xmlPath).filename().string());
}

std::string TextureAtlas::missingMessage(const std::string& region) const {
  return "no region \"" + region + "\" in atlas \"" + _name + "\"";
}

// A hit leaves _lastError alone, so it is meaningful only right after a null result.
std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
  auto it = _regions.find(name);
  if (it != _regions.end()) return it->second;
  _lastError = missingMessage(name);
  return nullptr;
}

std::shared_ptr<Texture> TextureAtlas::requireTexture(const std::string& name) const {
  auto it = _regions.find(name);
  if (it == _regions.end()) throw TextureAtlasError(missingMessage(name));
  return it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<std::shared_ptr<Texture>> out;
  // The names that begin with the prefix follow lower_bound in a row: "okBtn" starts at
  // "okBtn0000" and ends before "play0000". An empty prefix takes everything.
  for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->second);
  return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
  std::vector<std::string> out;
  for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->first);
  return out;
}

void TextureAtlas::dispose() {
  // Regions and pages are kept, so textures already handed out stay valid.
  for (const auto& page : _pages)
    if (page && page->source()) page->source()->gpu.reset();
}

}  // namespace rt
