#pragma once
// Named regions of an atlas picture, or of several pages of one family, read from the usual XML form:
//   <TextureAtlas imagePath="game.png">
//     <SubTexture name="okBtn0000" x="0" y="0" width="60" height="30"
//                 frameX="-2" frameY="-1" frameWidth="64" frameHeight="32" rotated="false"/>
//   </TextureAtlas>
// Region names end in four-digit frame numbers, so name order is frame order.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Texture.h"

namespace rt {

/// A description that cannot be read, or a region the atlas lacks. The message names the atlas (and
/// the region).
class TextureAtlasError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TextureAtlas {
 public:
  /// Reads `xml` over `texture` (the whole atlas picture). `atlasName` labels messages; empty takes
  /// the description's imagePath. Throws TextureAtlasError for malformed XML, a missing root element,
  /// a SubTexture without a name or with a size that is not a positive number, or a region outside
  /// the picture.
  TextureAtlas(std::shared_ptr<Texture> texture, std::string_view xml, std::string atlasName = {});

  /// Adds a further page of the same family: `xml` over `texture`, read as the constructor reads it.
  /// A family too large for one texture is packed over several pages; their regions are found as if
  /// they were one picture's. Throws TextureAtlasError as the constructor does, and for a region
  /// that an earlier page already has; the atlas is then left as it was.
  void addPage(std::shared_ptr<Texture> texture, std::string_view xml);

  /// Reads the description at `xmlPath` and the picture its imagePath names (relative to the
  /// description's folder), e.g. an atlas of the built catalogue. Throws TextureAtlasError naming the
  /// file that is missing or cannot be decoded.
  static std::shared_ptr<TextureAtlas> load(const std::string& xmlPath);

  /// The region called exactly `name`, or null when the atlas has none; lastError() then says which
  /// region of which atlas was asked for.
  std::shared_ptr<Texture> getTexture(const std::string& name) const;
  /// As getTexture, but a missing region throws TextureAtlasError with the same message.
  std::shared_ptr<Texture> requireTexture(const std::string& name) const;
  /// Every region whose name begins with `prefix` (longer names included), in name order.
  std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = {}) const;
  std::vector<std::string> getNames(const std::string& prefix = {}) const;

  const std::string& name() const { return _name; }
  /// The first page's picture.
  const std::shared_ptr<Texture>& texture() const { return _pages.front(); }
  /// Every page's picture, the first page first.
  const std::vector<std::shared_ptr<Texture>>& pages() const { return _pages; }
  /// What the last failed getTexture asked for, e.g. `no region "okBtn0009" in atlas "popup2.png"`.
  const std::string& lastError() const { return _lastError; }

  /// Drops the GPU copy of every page; the regions stay usable and upload again when drawn.
  void dispose();

 private:
  std::string missingMessage(const std::string& region) const;
  /// The regions `xml` describes over `texture`, checked; throws as the constructor says.
  std::map<std::string, std::shared_ptr<Texture>> readPage(const std::shared_ptr<Texture>& texture,
                                                           std::string_view xml, bool first);

  std::vector<std::shared_ptr<Texture>> _pages;  // never empty
  std::string _name;
  std::map<std::string, std::shared_ptr<Texture>> _regions;  // name order
  mutable std::string _lastError;
};

}  // namespace rt
