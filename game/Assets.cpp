#include "game/Assets.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <vector>

#include "game/util/Instances.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/io/ReadFile.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/Renderer.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

using Kind = AssetEmbeds_1x::Kind;

struct Family {
  const char* getter;
  const char* name;
  const char* picture;
  const char* description;
  const char* key;  // release key; empty: kept for the whole run
};

constexpr Family FAMILIES[] = {
    {"getIntro", "intro", "AtlasTextureIntro", "AtlasTextureIntroXml", "intro"},
    {"getAtlas", "game", "AtlasTextureGame1", "AtlasTextureGameXml1", ""},
    {"getBoard", "board", "AtlasTextureBoard", "AtlasTextureBoardXml", "board"},
    {"getZelu", "zelu", "AtlasTextureZelu", "AtlasTextureZeluXml", "zelu"},
    {"getPopup", "popup", "AtlasTexturePopup1", "AtlasTexturePopupXml1", ""},
    {"getPopup2", "popup2", "AtlasTexturePopup2", "AtlasTexturePopupXml2", ""},
    {"getAtlasCook", "cook", "AtlasTextureCook1", "AtlasTextureCookXml1", "cook"},
    {"getAtlasCook2", "cook2", "AtlasTextureCook2", "AtlasTextureCookXml2", "cook"},
    {"getAtlasEat", "eat", "AtlasTextureEat", "AtlasTextureEatXml", "eat"},
    {"getAtlasDeco", "deco", "AtlasTextureDeco", "AtlasTextureDecoXml", "deco"},
    {"getAtlasDeco2", "deco2", "AtlasTextureDeco2", "AtlasTextureDecoXml2", "deco"},
    {"getAtlasWash", "wash", "AtlasTextureWash", "AtlasTextureWashXml", "wash"},
    {"getAtlasPng", "png", "AtlasTexturePng", "AtlasTexturePngXml", ""},
    {"getAtlasBg3", "bg3", "AtlasTextureBg3", "AtlasTextureBg3Xml", "bg3"},
    {"getAdfree", "adfree", "AdfreeTexture", "AdfreeXml", ""},
};
constexpr size_t FAMILY_COUNT = std::size(FAMILIES);

enum FamilyIndex : size_t {
  INTRO,
  GAME,
  BOARD,
  ZELU,
  POPUP,
  POPUP2,
  COOK,
  COOK2,
  EAT,
  DECO,
  DECO2,
  WASH,
  PNG,
  BG3,
  ADFREE
};

// The families each screen builds beyond the whole-run ones: what is decoded ahead while the
// transition covers the change.
struct ScreenFamilies {
  const char* screen;
  std::array<int, 2> families;  // -1: none
};
constexpr ScreenFamilies SCREEN_FAMILIES[] = {
    {"Board", {BOARD, -1}}, {"Cook", {COOK, COOK2}}, {"Deco", {DECO, DECO2}},
    {"Eat", {EAT, -1}},     {"Zelu", {ZELU, -1}},    {"Wash", {WASH, COOK}},
};

using Decoding = std::future<std::optional<rt::Bitmap>>;

// A picture of a screen's family made ready before the screen asks for it: decoded on a worker, then
// made a texture that goes to the GPU a slice a frame.
struct Ahead {
  std::string screen;                           // the screen it is for
  Decoding decoding;                            // valid until the decoded picture is taken
  const AssetEmbeds_1x::Item* found = nullptr;  // the picture item, and which of its pages
  size_t page = 0;
  std::shared_ptr<rt::Texture> texture;
  bool uploaded = false;
};

// The most of a picture put on the GPU in one frame (a 480 x 800 screen is 1.5 MB): a few milliseconds
// of the software driver's copying, so the transition's frames stay short.
constexpr std::size_t UPLOAD_SLICE_BYTES = 4u << 20;

bool ready(const Decoding& decoding) {
  return decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

struct State {
  std::array<std::shared_ptr<rt::TextureAtlas>, FAMILY_COUNT> atlases;
  std::map<std::string, std::shared_ptr<rt::Texture>> textures;
  // Pictures made ready ahead, by page key; taken by getTexture. Declared after the caches and
  // destroyed first: a future of std::async waits for its worker.
  std::map<std::string, Ahead> ahead;
  // Decodes dropped before they ended, kept until their worker is done: destroying a running one
  // would wait for it inside the frame.
  std::vector<Decoding> dropped;
  std::map<std::string, std::shared_ptr<rt::Image>> bitmaps;
  int scale = 1;
  std::string lastError;
};

State& state() {
  static std::unique_ptr<State> s;
  if (!s) {
    s = std::make_unique<State>();
    Instances::onReset([] { s.reset(); });
  }
  return *s;
}

void fail(const std::string& message) {
  state().lastError = message;
  rt::trace("asset", message);
}

// The item, when it exists and is of the kind asked; otherwise null with the failure recorded.
const AssetEmbeds_1x::Item* item(const std::string& name, const char* call, bool picture) {
  const AssetEmbeds_1x::Item* found = AssetEmbeds_1x::find(name);
  if (!found) {
    fail(std::string(call) + ": " + AssetEmbeds_1x::lastError());
    return nullptr;
  }
  if (picture != AssetEmbeds_1x::isPicture(found->kind)) {
    fail(std::string(call) + ": catalogue item \"" + name + "\" is a " +
         AssetEmbeds_1x::kindName(found->kind) + (picture ? ", not a picture" : ", not a text item"));
    return nullptr;
  }
  return found;
}

// One page of a picture item: its only file, or a page of an atlas family packed over several.
const std::filesystem::path& pageFile(const AssetEmbeds_1x::Item& found, size_t page) {
  return page == 0 || found.pages.size() <= page ? found.file : found.pages[page];
}

// What a page's texture is cached and decoded ahead under: the item's own name for the first page.
std::string pageKey(const std::string& name, size_t page) {
  return page == 0 ? name : name + "#" + std::to_string(page + 1);
}

std::optional<rt::Bitmap> readPage(const AssetEmbeds_1x::Item& found, size_t page, const char* call) {
  std::optional<rt::Bitmap> bitmap = rt::loadImageFile(pageFile(found, page).string());
  if (!bitmap)
    fail(std::string(call) + ": " + AssetEmbeds_1x::kindName(found.kind) + " \"" + found.name + "\"" +
         (found.pages.size() > 1 ? " (" + pageFile(found, page).filename().string() + ")" : std::string()) +
         " cannot be read: " + rt::lastImageError());
  return bitmap;
}

std::optional<rt::Bitmap> readBitmap(const std::string& name, const char* call) {
  const AssetEmbeds_1x::Item* found = item(name, call, true);
  if (!found) return std::nullopt;
  return readPage(*found, 0, call);
}

std::optional<std::string> readText(const std::string& name, const char* call) {
  const AssetEmbeds_1x::Item* found = item(name, call, false);
  if (!found) return std::nullopt;
  auto text = rt::readFileText(found->file);
  if (!text) {
    fail(std::string(call) + ": " + AssetEmbeds_1x::kindName(found->kind) + " \"" + name +
         "\" cannot be read from " + found->file.string());
    return std::nullopt;
  }
  return text;
}

// A texture of a catalogue picture: its pixels go once they are on the GPU, and a lost context or a
// filter reads the file again.
std::shared_ptr<rt::Texture> reloadableTexture(rt::Bitmap bitmap, const AssetEmbeds_1x::Item& found,
                                               size_t page = 0) {
  std::string file = pageFile(found, page).string();
  return rt::textureFromBitmap(
      std::move(bitmap), [file] { return rt::loadImageFile(file); }, pageKey(found.name, page));
}

std::shared_ptr<rt::Texture> catalogueTexture(rt::Bitmap bitmap, const AssetEmbeds_1x::Item& found,
                                              size_t page = 0) {
  auto texture = reloadableTexture(std::move(bitmap), found, page);
  // On the GPU at once: a family is built for its screen, and its decoded pixels need not wait in
  // main memory for the first draw.
  rt::Renderer::uploadToPrimary(*texture);
  return texture;
}

void sweepDropped() {
  std::vector<Decoding>& dropped = state().dropped;
  std::erase_if(dropped, [](const Decoding& d) { return ready(d); });
}

std::shared_ptr<rt::TextureAtlas> emptyAtlas(const Family& family) {
  return std::make_shared<rt::TextureAtlas>(rt::textureFromBitmap(rt::Bitmap(1, 1), family.picture),
                                            "<TextureAtlas/>", family.name);
}

// The texture of page `page` of a picture item, cached under its page key; decoded ahead when
// decodeAhead started it. Null, with the failure recorded, when the file cannot be read.
std::shared_ptr<rt::Texture> pageTexture(const AssetEmbeds_1x::Item& found, size_t page, const char* call) {
  State& s = state();
  const std::string key = pageKey(found.name, page);
  if (auto it = s.textures.find(key); it != s.textures.end()) return it->second;
  std::optional<rt::Bitmap> bitmap;
  if (auto it = s.ahead.find(key); it != s.ahead.end()) {
    Ahead ahead = std::move(it->second);
    s.ahead.erase(it);
    if (ahead.texture) {
      // Asked for before its last slice went up: the rest goes now, so it draws whole at once.
      if (!ahead.uploaded) rt::Renderer::uploadToPrimary(*ahead.texture);
      s.textures[key] = ahead.texture;
      return ahead.texture;
    }
    bitmap = ahead.decoding.get();  // waits only when the worker is not done yet
  }
  // A decode ahead that failed is done again here, so the failure is reported as usual.
  if (!bitmap) bitmap = readPage(found, page, call);
  if (!bitmap) return nullptr;
  // Every catalogue picture is a bitmap here; the texture is drawn at one pixel per stage unit
  // whatever the content scale, since the catalogue has one resolution.
  auto texture = catalogueTexture(std::move(*bitmap), found, page);
  s.textures[key] = texture;
  return texture;
}

// The pages after the first of a family packed over several, added to `atlas`. False, with the
// failure recorded, when a page cannot be read or does not fit the others.
bool addLaterPages(rt::TextureAtlas& atlas, const Family& family) {
  const AssetEmbeds_1x::Item* picture = AssetEmbeds_1x::find(family.picture);
  const AssetEmbeds_1x::Item* description = AssetEmbeds_1x::find(family.description);
  if (!picture || !description) return true;  // the first page was read, so both exist
  if (picture->pages.size() != description->pages.size()) {
    fail(std::string(family.getter) + ": the family's pictures and descriptions are not as many pages");
    return false;
  }
  for (size_t page = 1; page < picture->pages.size(); ++page) {
    std::shared_ptr<rt::Texture> texture = pageTexture(*picture, page, family.getter);
    if (!texture) return false;
    auto xml = rt::readFileText(description->pages[page]);
    if (!xml) {
      fail(std::string(family.getter) + ": atlas description \"" + family.description +
           "\" cannot be read from " + description->pages[page].string());
      return false;
    }
    try {
      atlas.addPage(texture, *xml);
    } catch (const rt::TextureAtlasError& e) {
      fail(std::string(family.getter) + ": description \"" + family.description + "\" (" +
           description->pages[page].filename().string() + ") cannot be read: " + e.what());
      return false;
    }
  }
  return true;
}

std::shared_ptr<rt::TextureAtlas> build(size_t index) {
  State& s = state();
  if (s.atlases[index]) return s.atlases[index];
  const Family& family = FAMILIES[index];
  const std::string label = std::string("atlas family \"") + family.name + "\" (" + family.getter + ")";
  std::shared_ptr<rt::Texture> texture = Assets::getTexture(family.picture);
  if (!texture) {
    fail(label + ": " + s.lastError);
    return emptyAtlas(family);
  }
  std::optional<std::string> xml = readText(family.description, family.getter);
  if (!xml) {
    fail(label + ": " + s.lastError);
    return emptyAtlas(family);
  }
  std::shared_ptr<rt::TextureAtlas> atlas;
  try {
    atlas = std::make_shared<rt::TextureAtlas>(texture, *xml, family.name);
  } catch (const rt::TextureAtlasError& e) {
    fail(label + ": description \"" + family.description + "\" cannot be read: " + e.what());
    return emptyAtlas(family);
  }
  if (!addLaterPages(*atlas, family)) {
    fail(label + ": " + s.lastError);
    return emptyAtlas(family);
  }
  s.atlases[index] = atlas;
  return atlas;
}

void release(size_t index) {
  State& s = state();
  if (!s.atlases[index]) return;
  s.atlases[index]->dispose();
  s.atlases[index].reset();
  const std::string picture = FAMILIES[index].picture;
  std::erase_if(s.textures, [&](const auto& entry) {
    return entry.first == picture || entry.first.starts_with(picture + "#");
  });
}

}  // namespace

std::optional<Assets::Content> Assets::create(const std::string& name) {
  const AssetEmbeds_1x::Item* found = AssetEmbeds_1x::find(name);
  if (!found) {
    fail("create: " + AssetEmbeds_1x::lastError());
    return std::nullopt;
  }
  Content content;
  content.kind = found->kind;
  content.file = found->file;
  if (found->kind == Kind::Font) {
    if (!std::filesystem::exists(found->file)) {
      fail("create: font \"" + name + "\" is missing at " + found->file.string());
      return std::nullopt;
    }
  } else if (AssetEmbeds_1x::isPicture(found->kind)) {
    std::optional<rt::Bitmap> bitmap = readBitmap(name, "create");
    if (!bitmap) return std::nullopt;
    content.bitmap = std::move(*bitmap);
  } else {
    std::optional<std::string> text = readText(name, "create");
    if (!text) return std::nullopt;
    content.text = std::move(*text);
  }
  return content;
}

std::shared_ptr<rt::Texture> Assets::getTexture(const std::string& name) {
  State& s = state();
  if (auto it = s.textures.find(name); it != s.textures.end()) return it->second;
  const AssetEmbeds_1x::Item* found = item(name, "getTexture", true);
  return found ? pageTexture(*found, 0, "getTexture") : nullptr;
}

void Assets::decodeAhead(const std::string& screen) {
  State& s = state();
  for (const ScreenFamilies& row : SCREEN_FAMILIES) {
    if (screen != row.screen) continue;
    for (int index : row.families) {
      if (index < 0 || s.atlases[static_cast<size_t>(index)]) continue;
      const AssetEmbeds_1x::Item* found = AssetEmbeds_1x::find(FAMILIES[index].picture);
      if (!found) continue;  // reported when the screen asks for it
      for (size_t page = 0; page < std::max<size_t>(1, found->pages.size()); ++page) {
        const std::string key = pageKey(found->name, page);
        if (s.textures.contains(key)) continue;
        if (auto it = s.ahead.find(key); it != s.ahead.end()) {
          it->second.screen = screen;  // made ready for the screen left, and wanted by this one too
          continue;
        }
        std::string file = pageFile(*found, page).string();
        Ahead& ahead = s.ahead[key];
        ahead.screen = screen;
        ahead.found = found;
        ahead.page = page;
        ahead.decoding = std::async(std::launch::async, [file] { return rt::loadImageFile(file); });
      }
    }
  }
}

bool Assets::advanceAhead() {
  State& s = state();
  sweepDropped();
  // One step a frame: a decoded picture made a GPU texture (the driver touches all its storage), or
  // one slice of a picture uploaded.
  for (auto it = s.ahead.begin(); it != s.ahead.end();) {
    Ahead& ahead = it->second;
    if (ahead.texture) {
      if (!ahead.uploaded) {
        ahead.uploaded = rt::Renderer::uploadSliceToPrimary(*ahead.texture, UPLOAD_SLICE_BYTES);
        return true;
      }
    } else if (ready(ahead.decoding)) {
      std::optional<rt::Bitmap> bitmap = ahead.decoding.get();
      if (!bitmap) {
        it = s.ahead.erase(it);  // getTexture reads it again and reports the failure as usual
        continue;
      }
      ahead.texture = reloadableTexture(std::move(*bitmap), *ahead.found, ahead.page);
      ahead.uploaded = rt::Renderer::uploadSliceToPrimary(*ahead.texture, 0);
      return true;
    }
    ++it;
  }
  for (const auto& [name, ahead] : s.ahead)
    if (!ahead.uploaded) return true;
  return !s.dropped.empty();
}

void Assets::dropAhead(const std::string& screen) {
  State& s = state();
  for (auto it = s.ahead.begin(); it != s.ahead.end();) {
    if (it->second.screen == screen) {
      ++it;
      continue;
    }
    if (it->second.decoding.valid() && !ready(it->second.decoding))
      s.dropped.push_back(std::move(it->second.decoding));
    it = s.ahead.erase(it);
  }
  sweepDropped();
}

std::shared_ptr<rt::TextureAtlas> Assets::getIntro() {
  return build(INTRO);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAtlas() {
  return build(GAME);
}
std::shared_ptr<rt::TextureAtlas> Assets::getBoard() {
  return build(BOARD);
}
std::shared_ptr<rt::TextureAtlas> Assets::getZelu() {
  return build(ZELU);
}
std::shared_ptr<rt::TextureAtlas> Assets::getPopup() {
  return build(POPUP);
}
std::shared_ptr<rt::TextureAtlas> Assets::getPopup2() {
  return build(POPUP2);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAtlasCook() {
  return build(COOK);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAtlasCook2() {
  return build(COOK2);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAtlasEat() {
  return build(EAT);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAtlasDeco() {
  return build(DECO);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAtlasDeco2() {
  return build(DECO2);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAtlasWash() {
  return build(WASH);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAtlasPng() {
  return build(PNG);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAtlasBg3() {
  return build(BG3);
}
std::shared_ptr<rt::TextureAtlas> Assets::getAdfree() {
  return build(ADFREE);
}

void Assets::removeTextureAtlas(const std::string& key) {
  if (key.empty()) return;
  for (size_t i = 0; i < FAMILY_COUNT; ++i)
    if (key == FAMILIES[i].key) release(i);
}

std::shared_ptr<rt::Image> Assets::getBitmap(const std::string& name) {
  State& s = state();
  if (auto it = s.bitmaps.find(name); it != s.bitmaps.end()) return it->second;
  std::optional<rt::Bitmap> bitmap = readBitmap(name, "getBitmap");
  if (!bitmap) return std::make_shared<rt::Image>();
  auto image = std::make_shared<rt::Image>(catalogueTexture(std::move(*bitmap), *AssetEmbeds_1x::find(name)));
  s.bitmaps[name] = image;
  return image;
}

rt::Bitmap Assets::getBitmap2(const std::string& name) {
  std::optional<rt::Bitmap> bitmap = readBitmap(name, "getBitmap2");
  return bitmap ? std::move(*bitmap) : rt::Bitmap();
}

std::string Assets::getXml(const std::string& name) {
  std::optional<std::string> text = readText(name, "getXml");
  return text ? std::move(*text) : std::string();
}

int Assets::contentScaleFactor() {
  return state().scale;
}

void Assets::contentScaleFactor(double value) {
  State& s = state();
  for (auto& [name, texture] : s.textures)
    if (texture && texture->source()) texture->source()->gpu.reset();
  s.textures.clear();
  s.scale = value < 1.5 ? 1 : 2;
}

const std::string& Assets::lastError() {
  return state().lastError;
}

std::size_t Assets::heldAhead() {
  return state().ahead.size();
}

bool Assets::isBuilt(const std::string& getterName) {
  for (size_t i = 0; i < FAMILY_COUNT; ++i)
    if (getterName == FAMILIES[i].getter) return state().atlases[i] != nullptr;
  return false;
}

namespace {

template <class T>
std::shared_ptr<T> placed(std::shared_ptr<T> obj, const Assets::Place& at) {
  if (at.centred)
    obj->centrePivot(at.wholePixel ? rt::DisplayObject::PivotRounding::WHOLE_PIXEL
                                   : rt::DisplayObject::PivotRounding::EXACT);
  obj->x = at.x, obj->y = at.y;
  obj->setScale(at.scale);
  obj->touchable = at.touchable;
  return obj;
}

}  // namespace

std::shared_ptr<rt::Image> Assets::image(const rt::TextureAtlas& atlas, const std::string& name,
                                         const Place& at) {
  return placed(std::make_shared<rt::Image>(atlas.getTexture(name)), at);
}

std::shared_ptr<rt::Image> Assets::image(const rt::TextureAtlas& atlas, const std::string& name) {
  return image(atlas, name, Place{});
}

std::shared_ptr<rt::MovieClip> Assets::clip(const rt::TextureAtlas& atlas, const std::string& prefix) {
  return clip(atlas, prefix, Place{});
}

std::shared_ptr<rt::MovieClip> Assets::clip(const rt::TextureAtlas& atlas, const std::string& prefix,
                                            const Place& at) {
  auto clip = std::make_shared<rt::MovieClip>(atlas.getTextures(prefix));
  if (!at.playing) clip->stop();
  return placed(std::move(clip), at);
}

}  // namespace game
