/*
 * Packs text pictures into shared pages by handing out rectangles from rows called shelves.
 * place() rewrites the old rectangle when the new picture fits; otherwise it releases it, tries
 * reserve() on each page that has a source and falls back on freshPage(). write() then puts the
 * pixels in and builds the slot. The live count ties these together: place() raises it, release()
 * lowers it, and shelf space comes back only when it reaches zero.
 */
#include "runtime/render/TextAtlas.h"

#include <algorithm>

#include "runtime/render/BitmapSource.h"

namespace rt {

TextAtlas::~TextAtlas() = default;

size_t TextAtlas::pagesInUse() const {
  return static_cast<size_t>(
      std::count_if(_pages.begin(), _pages.end(), [](const Page& p) { return p.live > 0; }));
}

// Needs width and height of at most PAGE_SIZE, which place() checks first, since a new shelf is
// not tested for width. A text 20 high may use shelves 20 to 40 high; if none has room, it opens
// one exactly 20 high at nextY.
bool TextAtlas::reserve(Page& page, int width, int height, int& x, int& y) {
  // The lowest shelf that is tall enough and not much taller, so short texts do not waste tall rows.
  Shelf* best = nullptr;
  for (auto& shelf : page.shelves) {
    if (shelf.height < height || shelf.height > height * 2 || shelf.x + width > PAGE_SIZE) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    if (page.nextY + height > PAGE_SIZE) return false;
    page.shelves.push_back({page.nextY, height, 0});
    page.nextY += height;
    best = &page.shelves.back();
  }
  x = best->x;
  y = best->y;
  best->x += width;
  return true;
}

TextAtlas::Page& TextAtlas::freshPage(int& index) {
  for (size_t i = 0; i < _pages.size(); ++i) {
    // A page let go keeps its entry, so its index can be used again and the page numbers held by
    // other slots stay right.
    if (!_pages[i].source) {
      index = static_cast<int>(i);
      Page& page = _pages[i];
      page.source = std::make_shared<BitmapSource>(Bitmap(PAGE_SIZE, PAGE_SIZE));
      page.whole = Texture::fromSource(page.source, "text page");
      return page;
    }
  }
  index = static_cast<int>(_pages.size());
  Page& page = _pages.emplace_back();
  page.source = std::make_shared<BitmapSource>(Bitmap(PAGE_SIZE, PAGE_SIZE));
  page.whole = Texture::fromSource(page.source, "text page");
  return page;
}

TextAtlas::Slot TextAtlas::write(int pageIndex, int x, int y, int width, int height, const Bitmap& pixels) {
  Page& page = _pages[static_cast<size_t>(pageIndex)];
  page.source->replaceRect(x, y, width, height, pixels, BORDER);
  // The slot records the whole place, not the picture's size: a 40x10 text reserves 42x12, and a
  // 30x10 one written there later keeps 42x12 on record, so the longer text can return.
  Slot slot;
  slot.page = pageIndex;
  slot.x = x, slot.y = y, slot.width = width, slot.height = height;
  slot.texture = Texture::fromRegion(
      page.whole, Rect{static_cast<float>(x + BORDER), static_cast<float>(y + BORDER),
                       static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
  return slot;
}

TextAtlas::Slot TextAtlas::place(const Bitmap& pixels, Slot previous) {
  if (pixels.empty()) {
    release(previous);
    return {};
  }
  const int width = pixels.width + 2 * BORDER, height = pixels.height + 2 * BORDER;
  // A changed text that still fits where the old one was (a score counting up) stays there.
  if (previous.page >= 0 && width <= previous.width && height <= previous.height)
    return write(previous.page, previous.x, previous.y, previous.width, previous.height, pixels);
  // Released before the search, so that a page this empties can take the new text.
  release(previous);
  if (width > PAGE_SIZE || height > PAGE_SIZE) {
    Slot own;
    own.texture = textureFromBitmap(pixels, "text");
    return own;
  }
  int x = 0, y = 0;
  for (size_t i = 0; i < _pages.size(); ++i) {
    Page& page = _pages[i];
    if (page.source && reserve(page, width, height, x, y)) {
      ++page.live;
      return write(static_cast<int>(i), x, y, width, height, pixels);
    }
  }
  int index = 0;
  Page& page = freshPage(index);
  // Cannot fail: the page is empty and both sizes were checked against PAGE_SIZE.
  reserve(page, width, height, x, y);
  ++page.live;
  return write(index, x, y, width, height, pixels);
}

// Call once per slot, as each call takes one off live.
void TextAtlas::release(const Slot& slot) {
  if (slot.page < 0 || slot.page >= static_cast<int>(_pages.size())) return;
  Page& page = _pages[static_cast<size_t>(slot.page)];
  if (!page.source || --page.live > 0) return;
  // Emptied: start it over, or let it go when another page already stands empty.
  page.live = 0;
  page.shelves.clear();
  page.nextY = 0;
  bool anotherEmpty = false;
  for (const Page& other : _pages)
    anotherEmpty = anotherEmpty || (&other != &page && other.source && other.live == 0);
  // Stale pixels may stay: every place is cleared when it is written, and nothing samples between.
  if (anotherEmpty) {
    page.source.reset();
    page.whole.reset();
  }
}

}  // namespace rt
