/*
 * Composes photo paths as plain text and finds photos again by prefix. Nothing here creates the
 * folder or a file, and list() returns the same PATH-based form that filePath() builds.
 */
#include "game/manager/PhotoFolder.h"

#include "game/Platform.h"
#include "runtime/app/App.h"
#include "runtime/storage/Storage.h"

namespace game {

std::string PhotoFolder::filePath(std::string_view prefix, std::int64_t msSinceEpoch) {
  return std::string(PATH) + std::string(prefix) + std::to_string(msSinceEpoch) + ".jpg";
}

std::string PhotoFolder::newFilePath(std::string_view prefix) {
  // With no app the time reads as 0, so a "FOOD_" photo gets "/sdcard/VOPA_ZELU/FOOD_0.jpg".
  return filePath(prefix, platform().app ? platform().app->dateMs() : 0);
}

std::vector<std::string> PhotoFolder::list(std::string_view prefix) {
  std::vector<std::string> out;
  rt::Storage* storage = platform().storage;
  const auto folder = storage ? storage->sdcardFile(PATH) : std::nullopt;
  // No storage, a path the storage does not resolve and a folder not made yet all give an empty
  // list.
  if (!folder || !storage->exists(*folder)) return out;
  auto names = storage->list(*folder);
  if (!names) return out;
  for (const std::string& name : names.value())
    if (name.starts_with(prefix) && name.ends_with(".jpg")) out.push_back(std::string(PATH) + name);
  return out;
}

}  // namespace game
