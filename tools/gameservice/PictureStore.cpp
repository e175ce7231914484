/*
 * Turns a folder constant and a requested name into a real path under one root, and looks up,
 * writes and deletes files through that mapping. The private inside method is the shared gate: it
 * checks the name, joins it to the root and refuses a path that resolves elsewhere. The
 * constructor must have fixed the root's canonical form first, because the gate compares against
 * it. Picture types are told from leading bytes, not from file names.
 */
#include "tools/gameservice/PictureStore.h"

#include <array>
#include <atomic>
#include <fstream>
#include <system_error>

namespace gameservice {

namespace fs = std::filesystem;

namespace {
// The thumbnail folder must stay before the contest photo folder, whose path is a prefix of it.
// The other way round, resolve would take "thumb/C0021/x.img" as the name and refuse it for its
// slashes.
constexpr std::array<std::string_view, 8> kFolders = {
    PictureStore::kThumbnails,    PictureStore::kContestPhotos,  PictureStore::kNotices,
    PictureStore::kInstallOffers, PictureStore::kNewGameBanners, PictureStore::kSeriesCards,
    PictureStore::kExitIcons,     PictureStore::kHouseAds};

// Compares whole path components, so "/data/root2" does not count as within "/data/root". The root
// itself does count.
bool isWithin(const fs::path& root, const fs::path& p) {
  auto r = root.begin(), i = p.begin();
  for (; r != root.end(); ++r, ++i)
    if (i == p.end() || *r != *i) return false;
  return true;
}
}  // namespace

PictureStore::PictureStore(const fs::path& root) {
  fs::create_directories(root);
  // canonical needs an existing path, so the folder is created first.
  _root = fs::canonical(root);
  // The leading '/' is dropped because joining an absolute path would replace the root instead of
  // extending it.
  for (auto folder : kFolders) fs::create_directories(_root / fs::path(std::string(folder.substr(1))));
}

bool PictureStore::isSafeName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return name.find("..") == std::string_view::npos;
}

std::optional<fs::path> PictureStore::inside(std::string_view folder, std::string_view name) const {
  if (!isSafeName(name)) return std::nullopt;
  fs::path p = _root / fs::path(std::string(folder.substr(1))) / fs::path(std::string(name));
  std::error_code ec;
  // A folder or file replaced by a link to somewhere else must not lead out of the root.
  auto real = fs::weakly_canonical(p, ec);
  if (ec || !isWithin(_root, real)) return std::nullopt;
  return real;
}

std::optional<fs::path> PictureStore::resolve(std::string_view urlPath) const {
  for (auto folder : kFolders) {
    // The first matching folder decides; a miss inside it ends the search.
    if (urlPath.substr(0, folder.size()) != folder) continue;
    auto p = inside(folder, urlPath.substr(folder.size()));
    std::error_code ec;
    if (p && fs::is_regular_file(*p, ec)) return p;
    return std::nullopt;
  }
  return std::nullopt;
}

bool PictureStore::write(std::string_view folder, std::string_view name, std::string_view bytes) const {
  auto p = inside(folder, name);
  if (!p) return false;
  static std::atomic<unsigned> serial{0};
  // The temporary file lies beside its target, so the rename stays within one folder and a reader
  // meets the old or the new picture, not half of one. The serial keeps simultaneous writes apart.
  auto tmp = *p;
  tmp += ".part" + std::to_string(serial++);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, *p, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

bool PictureStore::exists(std::string_view folder, std::string_view name) const {
  auto p = inside(folder, name);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
}

void PictureStore::remove(std::string_view folder, std::string_view name) const {
  if (auto p = inside(folder, name)) {
    std::error_code ec;
    fs::remove(*p, ec);
  }
}

bool PictureStore::isPng(std::string_view b) {
  return b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}
bool PictureStore::isJpeg(std::string_view b) {
  return b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF";
}

std::string PictureStore::contentType(std::string_view bytes) {
  if (isPng(bytes)) return "image/png";
  if (isJpeg(bytes)) return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace gameservice
