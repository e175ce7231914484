#pragma once
// The game's one way into the catalogue (AssetEmbeds_1x): texture atlases built on first use and kept
// until their screen releases them, a texture cache by item name, cached and fresh bitmaps and XML.
// Class-wide only; one thread, no locks.
//
// A name the catalogue lacks, or an item that cannot be read, never throws: the call gives an empty
// result (a null texture, an atlas without regions, an empty bitmap or text), lastError() names the
// item and its family, and the same text goes to the session trace under "asset".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/AssetEmbeds_1x.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Texture.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

class Assets {
 public:
  Assets() = delete;

  /// A new copy of an item's content: the bitmap of a picture, the text of an XML item, the file of
  /// the font. Nullopt when the item is missing or unreadable.
  struct Content {
    AssetEmbeds_1x::Kind kind = AssetEmbeds_1x::Kind::Picture;
    rt::Bitmap bitmap;           // pictures
    std::string text;            // descriptions, skeleton data, particle configurations
    std::filesystem::path file;  // where it was read from (the font is used by its file)
  };
  static std::optional<Content> create(const std::string& name);

  /// The cached texture of a picture item, made on the first request; null (see above) for a missing
  /// name or an item that is not a picture.
  static std::shared_ptr<rt::Texture> getTexture(const std::string& name);

  /// The 15 atlas families. Each builds its family on the first call and returns the same atlas until
  /// removeTextureAtlas releases it. Never null: a family that cannot be built is an atlas without
  /// regions (not kept, so a later call tries again).
  static std::shared_ptr<rt::TextureAtlas> getIntro();
  static std::shared_ptr<rt::TextureAtlas> getAtlas();
  static std::shared_ptr<rt::TextureAtlas> getBoard();
  static std::shared_ptr<rt::TextureAtlas> getZelu();
  static std::shared_ptr<rt::TextureAtlas> getPopup();
  static std::shared_ptr<rt::TextureAtlas> getPopup2();
  static std::shared_ptr<rt::TextureAtlas> getAtlasCook();
  static std::shared_ptr<rt::TextureAtlas> getAtlasCook2();
  static std::shared_ptr<rt::TextureAtlas> getAtlasEat();
  static std::shared_ptr<rt::TextureAtlas> getAtlasDeco();
  static std::shared_ptr<rt::TextureAtlas> getAtlasDeco2();
  static std::shared_ptr<rt::TextureAtlas> getAtlasWash();
  static std::shared_ptr<rt::TextureAtlas> getAtlasPng();
  static std::shared_ptr<rt::TextureAtlas> getAtlasBg3();
  static std::shared_ptr<rt::TextureAtlas> getAdfree();

  /// Starts decoding, on worker threads, the pictures of the families `screen` ("Cook", "Eat", ...)
  /// builds on entry and that are not built now; their getters then take the decoded pixels instead
  /// of reading the file, so a change of screen does not stall on the decoder. Uploading stays on the
  /// render thread (advanceAhead).
  static void decodeAhead(const std::string& screen);
  /// Between frames, once a frame while anything decoded ahead is not on the GPU yet: makes one
  /// decoded picture a texture, or puts one slice of one on the GPU, so no frame of the transition
  /// uploads a whole family. A picture its screen asks for before its last slice goes up whole then.
  /// Without a renderer the pictures stay in main memory, as every texture does. True while there is
  /// more to do.
  static bool advanceAhead();
  /// Lets go of what was made ready ahead for any screen but `screen` (the one entered now): a screen
  /// left before it asked for a picture keeps nothing of it in memory. A decode still running is
  /// dropped once its worker ends (advanceAhead and later calls look).
  static void dropAhead(const std::string& screen);

  /// Releases the family of a key ("intro", "board", "zelu", "eat", "deco", "wash", "bg3", and "cook"
  /// for both cooking families, left by the cooking and washing screens): disposes
  /// its atlas, empties its slot and drops its picture from the texture cache, so the next getter call
  /// builds it anew. "deco" also releases the second decoration family. Other keys, and families not
  /// built, do nothing. Atlases and textures already handed out stay drawable (they upload again).
  static void removeTextureAtlas(const std::string& key);

  /// A display object of a picture item, made once and the same object on every call, never freed.
  /// A missing name gives a new empty image (not kept).
  static std::shared_ptr<rt::Image> getBitmap(const std::string& name);
  /// A new bitmap of a picture item on every call; the caller owns it. Empty for a missing name.
  static rt::Bitmap getBitmap2(const std::string& name);
  /// The XML text of an item, read afresh. Empty for a missing name.
  static std::string getXml(const std::string& name);

  /// 1 or 2. Setting stores 1 below 1.5, else 2, and frees every cached texture (their GPU copies go;
  /// atlases built before keep working and upload again when drawn).
  static int contentScaleFactor();
  static void contentScaleFactor(double value);

  /// What the last failed call asked for, naming the item and its family.
  static const std::string& lastError();

  /// Pictures made ready ahead and kept for the screen entered, not taken yet (decodes dropped but
  /// still running are not counted). For tests and diagnostics.
  static std::size_t heldAhead();

  /// Whether the family of `getterName` ("getAtlasDeco2") is built now. For tests and diagnostics.
  static bool isBuilt(const std::string& getterName);

  /// Where image and clip put what they make.
  struct Place {
    /// The position in the parent's space: of the top left corner, or of the centre when centred.
    float x = 0, y = 0;
    /// The pivot at the picture's centre (else at its top left); `wholePixel` rounds it down to whole
    /// pixels (see rt::DisplayObject::centrePivot).
    bool centred = false, wholePixel = false;
    /// Scaled about the pivot.
    float scale = 1;
    /// Most pictures are decoration under the controls that take the touches.
    bool touchable = false;
    /// A clip made stopped stays on its first frame even on a juggler, until played.
    bool playing = true;
  };
  /// A new picture of the region `name` of `atlas`, placed as `at` says (without it: at (0, 0), not
  /// touchable). A name the atlas lacks gives an empty picture, placed the same.
  static std::shared_ptr<rt::Image> image(const rt::TextureAtlas& atlas, const std::string& name,
                                          const Place& at);
  static std::shared_ptr<rt::Image> image(const rt::TextureAtlas& atlas, const std::string& name);
  /// A new clip of the regions of `atlas` whose names start with `prefix`, in name order, placed as
  /// `at` says (centred on its first frame; without it: at (0, 0), not touchable, playing).
  static std::shared_ptr<rt::MovieClip> clip(const rt::TextureAtlas& atlas, const std::string& prefix,
                                             const Place& at);
  static std::shared_ptr<rt::MovieClip> clip(const rt::TextureAtlas& atlas, const std::string& prefix);
};

}  // namespace game
