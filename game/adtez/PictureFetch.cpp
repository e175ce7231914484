/*
 * Obtains one picture from a cache file or over HTTP and hands it to a callback. start() drops
 * earlier work, checks the name, tries the cache and otherwise starts a loader, whose events end
 * in onComplete() or onError(). Both of those, and the deferred cache and refusal results, meet in
 * finish(), which clears the state before calling back. A generation counter makes deferred
 * results from an abandoned start harmless.
 */
#include "game/adtez/PictureFetch.h"

#include "game/Platform.h"
#include "game/util/PictureName.h"
#include "runtime/app/App.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/Http.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/net/UrlRequest.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// Status 0 counts as success along with 200 to 299, so 204 passes here while 304 and 404 do not.
// The body must still decode as a picture.
bool replyOk(int status) {
  return status == 0 || (status >= 200 && status < 300);
}

}  // namespace

PictureFetch::~PictureFetch() {
  cancel();
}

bool PictureFetch::safeFileName(const std::string& fileName) {
  return PictureName::acceptable(fileName) && rt::Storage::safeName(fileName).has_value();
}

// Gives no path when storage is missing, the name is refused or storage rejects the path. A shared
// folder wins over the prefix: "/sdcard/p/" with "a.png" gives "/sdcard/p/a.png". The separator
// must already be in the folder text.
std::optional<std::string> PictureFetch::cachePathText(const Cache& cache,
                                                       const std::string& fileName) const {
  rt::Storage* storage = platform().storage;
  if (!storage || !safeFileName(fileName)) return std::nullopt;
  std::optional<std::filesystem::path> path;
  if (!cache.sdcardFolder.empty()) {
    path = storage->sdcardFile(cache.sdcardFolder + fileName);
  } else {
    path = storage->applicationFile(cache.appPrefix + fileName);
  }
  if (!path) return std::nullopt;
  return path->string();
}

void PictureFetch::start(const std::string& baseUrl, const std::string& fileName, const Cache& cache,
                         Done done) {
  // Must come before the new state is set, because cancel() clears _done and _busy.
  cancel();
  _done = std::move(done);
  _busy = true;
  _fromCache = false;
  _cacheFile = cachePathText(cache, fileName);
  _keep = cache.keep;
  if (!_cacheFile) {
    rt::trace("picture", "promotion picture name refused: " + fileName);
    // Reported on the next frame like any other outcome, so callers never hear back from inside start.
    if (rt::App* app = platform().app) {
      // If this start made the generation 4, the callback expects 4; a later cancel() makes it 5
      // and the callback does nothing. After destruction the weak pointer fails to lock, so the
      // members are never touched.
      std::weak_ptr<int> gen = _generation;
      int expected = *_generation;
      app->juggler().delayedCall(nullptr, 0, [this, gen, expected] {
        auto g = gen.lock();
        if (g && *g == expected) finish(std::nullopt);
      });
    }
    return;
  }
  // Storage is present here, since cachePathText() yields no path without it.
  rt::Storage& storage = *platform().storage;
  if (_keep && storage.exists(*_cacheFile)) {
    auto bytes = storage.readBytes(*_cacheFile);
    std::optional<rt::Bitmap> picture;
    if (bytes) picture = rt::decodeImage(*bytes);
    if (picture) {
      _fromCache = true;
      if (rt::App* app = platform().app) {
        std::weak_ptr<int> gen = _generation;
        int expected = *_generation;
        // Held by shared pointer so that copying the callback does not copy the picture.
        auto shared = std::make_shared<rt::Bitmap>(std::move(*picture));
        app->juggler().delayedCall(nullptr, 0, [this, gen, expected, shared] {
          auto g = gen.lock();
          if (g && *g == expected) finish(std::move(*shared));
        });
      }
      return;
    }
    rt::trace("picture", "cache file unreadable, downloading again: " + *_cacheFile);
  }
  if (!platform().http) return;
  _loader = std::make_shared<rt::UrlLoader>(*platform().http);
  _loader->addEventListener(rt::Event::COMPLETE, this, &PictureFetch::onComplete);
  _loader->addEventListener(rt::Event::IO_ERROR, this, &PictureFetch::onError);
  _loader->load(rt::UrlRequest(baseUrl + rt::urlEncode(fileName)));
}

void PictureFetch::cancel() {
  // Invalidates deferred callbacks, which the loader cleanup below cannot reach.
  ++*_generation;
  if (_loader) {
    _loader->removeEventListeners();
    _loader->close();
  }
  _loader.reset();
  _done = nullptr;
  _busy = false;
}

void PictureFetch::onComplete() {
  std::optional<rt::Bitmap> picture;
  if (replyOk(_loader->status())) picture = rt::decodeImage(_loader->bytes());
  if (!picture) {
    rt::trace("picture", "not a picture: " + _loader->request().url);
    return onError();
  }
  if (_keep && _cacheFile && platform().storage) {
    rt::Storage& storage = *platform().storage;
    std::filesystem::path file(*_cacheFile);
    rt::Status made = storage.makeDirs(file.parent_path());
    // The cache always receives PNG, whatever format was downloaded. A folder or write failure is
    // only traced, and the picture is still delivered.
    rt::Status written = made ? storage.writeBytes(file, rt::encodePng(*picture)) : made;
    rt::trace("picture", (written ? "cached " : "not cached ") + *_cacheFile);
  }
  finish(std::move(picture));
}

void PictureFetch::onError() {
  finish(std::nullopt);
}

void PictureFetch::finish(std::optional<rt::Bitmap> picture) {
  // Taken out of the member first, so the callback can call start() again without its new _done
  // being overwritten. Nothing here touches the members after the callback.
  Done done = std::move(_done);
  _done = nullptr;
  _busy = false;
  // The loader stays alive until this listener returns (the dispatcher holds it).
  _loader.reset();
  if (done) done(std::move(picture));
}

}  // namespace game
