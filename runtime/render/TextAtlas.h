#pragma once
// The pictures of text fields, packed into shared pages, so that consecutive text fields with the
// same blend draw in one batch (as images of one atlas do). Pages are square bitmaps filled shelf by
// shelf; each text keeps a transparent border so scaled drawing never samples its neighbour. A text
// too large for a page gets a texture of its own. A page whose texts are all released is emptied and
// used again; more than one empty page is let go.

#include <memory>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Texture.h"

namespace rt {

class BitmapSource;

/// Where one text lies. `texture` shows exactly the text's pixels.
struct TextSlot {
  std::shared_ptr<Texture> texture;
  int page = -1;                            // -1: a texture of its own (or nothing)
  int x = 0, y = 0, width = 0, height = 0;  // the place reserved on the page, border included
};

class TextAtlas {
 public:
  static constexpr int PAGE_SIZE = 512;
  /// Transparent pixels kept around each text inside its place.
  static constexpr int BORDER = 1;

  using Slot = TextSlot;

  TextAtlas() = default;
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  /// Places `pixels` (straight alpha) and returns its slot. `previous` (the same field's last text)
  /// is reused in place when the new picture fits in it, and released otherwise. Empty pixels give an
  /// empty slot.
  Slot place(const Bitmap& pixels, Slot previous = {});
  /// Gives the slot's place back.
  void release(const Slot& slot);

  /// Pages holding at least one text.
  size_t pagesInUse() const;

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    std::shared_ptr<BitmapSource> source;
    std::shared_ptr<Texture> whole;
    std::vector<Shelf> shelves;
    int nextY = 0;
    int live = 0;
  };
  bool reserve(Page& page, int width, int height, int& x, int& y);
  Page& freshPage(int& index);
  Slot write(int pageIndex, int x, int y, int width, int height, const Bitmap& pixels);

  std::vector<Page> _pages;
};

}  // namespace rt
