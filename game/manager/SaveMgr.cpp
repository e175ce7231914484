/*
 * Saves and loads typed files in the application directory and passes pictures on to the device.
 * Writing and reading choose each element's encoding by the same tests in the same order, one on
 * the values and the other on the template, so the two must change together. Both work on a full
 * copy in memory and commit at the end, which keeps the old file or the template intact on
 * failure. The picture methods branch on Main::android(): a file on shared storage there, the
 * photo album or share sheet otherwise.
 */
#include "game/manager/SaveMgr.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/DeviceService.h"
#include "game/util/Instances.h"
#include "game/util/Lang.h"
#include "runtime/device/Device.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/storage/DataReader.h"
#include "runtime/storage/DataWriter.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

using rt::amf3::AmfType;
using rt::amf3::AmfValue;

// Decides between the 4-byte form and AMF3, for writing and reading alike. It looks at the type,
// not only the value: a Double holding 5.0 is written as an AMF3 value, so its template entry must
// not be an Integer.
bool isInt32(const AmfValue& v) {
  if (v.type() != AmfType::Integer) return false;
  const std::int64_t i = v.integerOr(0);
  return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
}

void trace(std::string_view what, std::string_view name, std::string_view detail) {
  if (!rt::tracing()) return;
  std::string line(what);
  line.append(" ").append(name);
  if (!detail.empty()) line.append(": ").append(detail);
  rt::trace("file", line);
}

}  // namespace

SaveMgr::SaveMgr() {}

SaveMgr::~SaveMgr() {}

bool SaveMgr::saveLocalFile(std::string_view fileName, const Values& values) {
  rt::Storage* storage = platform().storage;
  const auto path = storage ? storage->applicationFile(fileName) : std::nullopt;
  if (!path) {
    trace("write failed", fileName, "no storage or a refused name");
    return false;
  }
  // Every element is encoded before storage is touched, so an error in a later one leaves the
  // existing file as it was.
  rt::DataWriter out;
  for (const AmfValue& v : values) {
    // Stays at its default, which counts as success, for integers and for null, where no call
    // returns a status.
    rt::Status s;
    if (isInt32(v)) {
      out.writeInt(static_cast<std::int32_t>(v.integerOr(0)));
    } else if (const std::string* text = v.string()) {
      s = out.writeUTF(*text);
    } else if (!v.isNull() && !v.isUndefined()) {
      s = out.writeObject(v);
    }
    if (!s) {
      trace("write failed", fileName, s.error());
      return false;
    }
  }
  // The directory has to exist before the write below.
  if (auto s = storage->makeDirs(storage->applicationDir()); !s) {
    trace("write failed", fileName, s.error());
    return false;
  }
  if (auto s = storage->writeBytes(*path, out.bytes()); !s) {
    trace("write failed", fileName, s.error());
    return false;
  }
  trace("written", fileName, "");
  return true;
}

bool SaveMgr::loadLocalFile(std::string_view fileName, Values& tmpl) {
  return readLocalFile(fileName, tmpl) == ReadOutcome::Loaded;
}

SaveMgr::ReadOutcome SaveMgr::readLocalFile(std::string_view fileName, Values& tmpl, std::string* why) {
  rt::Storage* storage = platform().storage;
  const auto path = storage ? storage->applicationFile(fileName) : std::nullopt;
  // A name the storage refuses also counts as Missing, not Corrupt.
  if (!path || !storage->exists(*path)) return ReadOutcome::Missing;
  auto fail = [&](const std::string& message) {
    if (why) *why = message;
    trace("unreadable", fileName, message);
    return ReadOutcome::Corrupt;
  };
  auto bytes = storage->readBytes(*path);
  if (!bytes) return fail(bytes.error());
  rt::DataReader in(std::move(bytes.value()));
  // Collected apart from `tmpl`, so a failure at the third entry does not leave the first two
  // replaced.
  Values read;
  read.reserve(tmpl.size());
  // The file does not mark where a plain element starts or what it is, so the template must have
  // the same kinds in the same order as the saved values. A value saved as null needs a null entry
  // here; a text entry in its place would consume the bytes of the next element.
  for (const AmfValue& entry : tmpl) {
    if (isInt32(entry)) {
      auto v = in.readInt();
      if (!v) return fail(v.error());
      read.emplace_back(*v);
    } else if (entry.string()) {
      auto v = in.readUTF();
      if (!v) return fail(v.error());
      read.emplace_back(std::move(v.value()));
    } else if (entry.isNull() || entry.isUndefined()) {
      read.push_back(entry);  // written as nothing, so nothing to read
    } else {
      auto v = in.readObject();
      if (!v) return fail(v.error());
      read.push_back(std::move(v.value()));
    }
  }
  // Bytes left after the last entry are not looked at, so a file with more elements than the
  // template still loads.
  tmpl = std::move(read);
  return ReadOutcome::Loaded;
}

std::string SaveMgr::keepAside(std::string_view fileName) {
  rt::Storage* storage = platform().storage;
  const auto path = storage ? storage->applicationFile(fileName) : std::nullopt;
  if (!path || !storage->exists(*path)) return "";
  auto bytes = storage->readBytes(*path);
  if (!bytes) return "";
  // Tries ".bad", then ".bad1" up to ".bad999". When all are taken the result is "" and the
  // original stays.
  for (int n = 0; n < 1000; ++n) {
    std::string name = std::string(fileName) + ".bad" + (n ? std::to_string(n) : "");
    const auto copy = storage->applicationFile(name);
    if (!copy) return "";
    if (storage->exists(*copy)) continue;
    // The copy is written before the original is removed, so a failed write loses nothing.
    if (!storage->writeBytes(*copy, bytes.value())) return "";
    // The copy is safe now; should the removal fail, the next save replaces only the original.
    (void)storage->remove(*path);
    trace("kept aside", fileName, name);
    return name;
  }
  return "";
}

void SaveMgr::showToast(const std::string& text) {
  if (Main::android() && !Main::debug) DeviceService::get().toastMsg(text);
}

std::string SaveMgr::saveFileImage(const rt::Bitmap& picture, const std::string& path) {
  DeviceService& device = DeviceService::get();
  const std::vector<std::uint8_t> jpeg = rt::encodeJpeg(picture, 90);
  if (!Main::android()) {
    // An empty JPEG means encoding failed and is never offered to the album. On success no alert
    // is shown here; that is left to onAlbumSaved().
    if (jpeg.empty() || !device.saveToAlbum(jpeg)) {
      trace("album refused", path, jpeg.empty() ? rt::lastImageError() : std::string_view("no album"));
      onAlbumSaved(false);
      return "";
    }
    return path;
  }
  rt::Storage* storage = platform().storage;
  const auto file = storage ? storage->sdcardFile(path) : std::nullopt;
  // Evaluated left to right: storage is not touched without a JPEG and a resolved path, and the
  // folder is made before the file is written.
  bool written =
      !jpeg.empty() && file && storage->makeDirs(file->parent_path()) && storage->writeBytes(*file, jpeg);
  if (!written) {
    trace("write failed", path, jpeg.empty() ? rt::lastImageError() : std::string_view("not written"));
    device.toastMsg(Lang::pick<std::string>("파일 저장 실패! " + path, "File save failed!"));
    return "";
  }
  trace("written", path, "");
  // Straight to the wrapper: this toast shows in debug builds too.
  device.toastMsg(Lang::pick<std::string>("파일 저장 성공! ", "File saved! ") + path);
  // Scanned only after the write succeeded, so the gallery finds a finished file.
  device.mediaScan(path);
  return path;
}

void SaveMgr::shareImage(const rt::Bitmap& picture, const std::string& path) {
  if (!Main::android()) {
    const std::vector<std::uint8_t> jpeg = rt::encodeJpeg(picture, 90);
    DeviceService::get().shareSheet(Lang::pick<std::string>("보파젤루! ", "Vopa Zelu! "), jpeg);
    return;
  }
  const std::string saved = saveFileImage(picture, path);
  // An empty path means saveFileImage() failed and has already shown its toast, so no chooser
  // opens.
  if (!saved.empty()) DeviceService::get().shareImage(saved, Lang::pick<std::string>("공유", "SHARE"));
}

void SaveMgr::onAlbumSaved(bool saved) {
  rt::Device* device = platform().device;
  if (!device) return;
  const std::string text = saved ? Lang::pick<std::string>("사진을 저장했습니다.", "Photo save success.")
                                 : Lang::pick<std::string>("사진 저장에 실패했습니다.", "Photo save failed.");
  // One button and no callback: nothing waits for the player's answer.
  device->alert().show(Lang::pick<std::string>("사진 저장", "Save photo"), text,
                       {Lang::pick<std::string>("확인", "OK")}, nullptr);
}

}  // namespace game
