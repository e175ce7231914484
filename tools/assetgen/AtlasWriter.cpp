/*
 * Turns an atlas family into pictures and pictures into atlas pages on disk. draw() expands each
 * region into frames and queues one order per frame, and drawAll() carries the orders out in
 * chunks as jobs. write() then packs the finished items and saves a PNG with its XML for each
 * page. Items keep the order of their orders, which is what makes the indices in `firsts` valid.
 */
#include "tools/assetgen/AtlasWriter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "tools/assetgen/AtlasPacker.h"
#include "tools/assetgen/JobRunner.h"

namespace assetgen {

std::vector<AtlasWriter::Item> AtlasWriter::drawAll(std::vector<Order> orders) {
  // Full size from the start, so each job fills its own slots and the vector never moves; the 1x1
  // canvases are only there to be replaced.
  std::vector<Item> items(orders.size(), Item{{}, Canvas(1, 1)});
  JobRunner jobs;
  constexpr std::size_t kChunk = 32;  // a job per picture would cost more in hand-over than in drawing
  for (std::size_t begin = 0; begin < orders.size(); begin += kChunk)
    jobs.add([&, begin] {
      // `begin` is captured by value because the loop goes on changing it. 70 orders make chunks
      // of 32, 32 and 6.
      for (std::size_t i = begin; i < std::min(orders.size(), begin + kChunk); ++i)
        items[i] = {orders[i].name, orders[i].draw()};
    });
  jobs.run();
  return items;
}

std::vector<AtlasWriter::Item> AtlasWriter::draw(const AtlasFamily& family, const Looks& looks,
                                                 const RegionArt& art, std::vector<std::size_t>* firsts) {
  std::vector<Order> orders;
  Rgba colour = Rgba::parse(family.colour);
  for (const RegionSpec& entry : family.regions) {
    Look look = looks.find(family.family, entry.name);
    if (entry.shape == "blob") look.kind = "blob";  // particle pictures stay white dots whatever the rules
    const std::vector<Frame> frames = entry.expand();
    // The count before this strip's frames are added is the index of its first one: strips of 3
    // and 2 frames give 0 and 3.
    if (firsts) firsts->push_back(orders.size());
    for (const Frame& f : frames) {
      FrameInfo info;
      info.index = f.index;
      info.count = static_cast<int>(frames.size());
      info.lang = f.lang;
      info.state = f.state;
      // A strip of one frame named by number ("mat12", "food3"): the number picks its palette colour.
      if (info.count == 1 && !look.palette.empty()) info.item = trailingNumber(entry.name);
      // `entry` belongs to the family and outlives the drawing, so a reference will do; the frame
      // is gone after this pass of the loop, so its name is copied.
      orders.push_back({f.name, [&art, &entry, look, colour, info, region = f.name] {
                          try {
                            return art.draw(look, colour, entry.width, entry.height, entry.name, info);
                          } catch (const std::invalid_argument& e) {
                            // Names the region, so that a bad value in the looks can be traced to
                            // its picture.
                            throw ManifestError("looks.json: " + region + ": " + e.what());
                          }
                        }});
    }
  }
  return drawAll(std::move(orders));
}

int AtlasWriter::trailingNumber(const std::string& name) {
  std::size_t start = name.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
  // At most six digits are taken, which keeps std::stoi in range: "a1234567" gives -1.
  if (start == name.size() || name.size() - start > 6) return -1;
  return std::stoi(name.substr(start));
}

WrittenAtlas AtlasWriter::write(const std::filesystem::path& dir, const std::string& stem,
                                std::vector<Item> items) {
  std::vector<std::pair<int, int>> sizes;
  for (const Item& i : items) sizes.emplace_back(i.picture.width(), i.picture.height());
  AtlasPacker packer(MAX_PAGE_SIDE);
  const auto placements = packer.pack(sizes);
  const auto& pages = packer.pages();

  WrittenAtlas out;
  // No items means no pages, and then no file is written.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::string pageStem = pages.size() == 1 ? stem : stem + "_" + std::to_string(p + 1);
    out.pages.push_back(pageStem);
    Canvas sheet(std::max(1, pages[p].width), std::max(1, pages[p].height));
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("TextureAtlas");
    root.append_attribute("imagePath") = (pageStem + ".png").c_str();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (placements[i].page != static_cast<int>(p)) continue;
      const Item& item = items[i];
      sheet.blit(item.picture, placements[i].x, placements[i].y);
      pugi::xml_node sub = root.append_child("SubTexture");
      sub.append_attribute("name") = item.name.c_str();
      sub.append_attribute("x") = placements[i].x;
      sub.append_attribute("y") = placements[i].y;
      sub.append_attribute("width") = item.picture.width();
      sub.append_attribute("height") = item.picture.height();
      // Added page by page, so with several pages the regions may come out in another order than
      // the items.
      out.regions.push_back({item.name, static_cast<int>(p), placements[i].x, placements[i].y,
                             item.picture.width(), item.picture.height()});
    }
    sheet.writePng(dir / (pageStem + ".png"));
    if (!doc.save_file((dir / (pageStem + ".xml")).string().c_str(), "  "))
      throw std::runtime_error((dir / (pageStem + ".xml")).string() + ": cannot write");
  }
  return out;
}

}  // namespace assetgen
