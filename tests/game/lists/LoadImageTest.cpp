/*
 * Loads pictures over a scripted web backend, from cache files and from file URLs, and checks what
 * ends up on the image, on disk and in the list of sent requests. A test sets the answer for an
 * address, calls load and then runs frames, since a download arrives during a frame while a
 * readable local file shows within load itself. The generated pictures carry their own coordinates
 * and a tone, so a check can tell which picture is shown and which part of it. The same
 * placeholder texture stands for "nothing loaded yet" throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/util/ImageLoader.h"
#include "game/util/LoadImage.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/trace/Trace.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

using Answer = rt::ScriptedHttpBackend::Answer;
const std::string PHOTO = "http://contest.test/fileupload/android/vz/a.jpg";
const std::string OTHER = "http://contest.test/fileupload/android/vz/b.jpg";

/// A picture whose pixel (x, y) is (x, y, tone, 255), so a cut shows where it came from.
rt::Bitmap picture(int w, int h, std::uint8_t tone) {
  // The casts wrap above 255: column 256 carries 0 again, just like column 0. Checks that read a
  // position back therefore stay at coordinates below 256.
  rt::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = b.at(x, y);
      p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = tone, p[3] = 255;
    }
  }
  return b;
}

Answer png(const rt::Bitmap& b) {
  return Answer::reply(rt::encodePng(b));
}

/// The pixels an image shows.
const rt::Bitmap& shown(const rt::Image& image) {
  // Casting to a reference throws std::bad_cast if the texture was made from something else. The
  // result points into the image's texture, so the image must keep that texture while the result
  // is in use.
  return dynamic_cast<const rt::BitmapSource&>(*image.texture()->source()).bitmap();
}

std::uint8_t toneOf(const rt::Image& image) {
  // The third channel has the same tone at every pixel of a picture, so the corner is enough to
  // identify it, whichever rectangle was cut out.
  return shown(image).at(0, 0)[2];
}

class LoadImageTest : public GameHarness {
 protected:
  LoadImageTest() {
    // A size unlike that of the pictures used, so a load that resized the image to its picture
    // would show up.
    image->setWidth(324);
    image->setHeight(287);
  }
  /// Every file under the test's folders, with its size.
  std::set<std::string> files() const {
    std::set<std::string> out;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      if (e.is_regular_file()) out.insert(e.path().string());
    }
    return out;
  }

  // Must stay declared above the image: members are built in the order of their declaration, and
  // the image is built from this texture.
  std::shared_ptr<rt::Texture> placeholder = rt::textureFromBitmap(picture(100, 80, 9), "imgDefaultBg0000");
  std::shared_ptr<LoadImage> image = std::make_shared<LoadImage>(placeholder);
};

TEST_F(LoadImageTest, DownloadedPictureReplacesThePlaceholderStretchedOverTheImage) {
  web->answerExact(PHOTO, png(picture(640, 480, 1)));
  image->load(PHOTO);
  EXPECT_TRUE(image->loading());
  app->runFrames(1);
  EXPECT_FALSE(image->loading());
  ASSERT_NE(image->texture(), placeholder);
  EXPECT_EQ(shown(*image).width, 640);
  EXPECT_EQ(toneOf(*image), 1);
  EXPECT_FLOAT_EQ(image->width(), 324);
  EXPECT_FLOAT_EQ(image->height(), 287);
  EXPECT_EQ(image->getBitData(), nullptr);  // not asked to keep it
}

TEST_F(LoadImageTest, BadRepliesKeepWhatIsShownAndALaterGoodOneShows) {
  // These bytes decode well, so the case that sends them with status 500 can be refused only for
  // its status, and the half-length copy only for its missing end.
  auto good = rt::encodePng(picture(8, 8, 2));
  const std::pair<const char*, Answer> cases[] = {
      {"unreachable", Answer::failure()},
      {"error page", Answer::reply("<html>Not Found</html>", 404)},
      {"picture with an error status", Answer::reply(good, 500)},
      {"not a picture", Answer::reply("{\"result\":0}")},
      {"cut short", Answer::reply(std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2))},
  };
  for (const auto& [what, answer] : cases) {
    SCOPED_TRACE(what);
    // A new image for each answer, as the test needs one that still shows the placeholder when the
    // bad reply comes.
    auto img = std::make_shared<LoadImage>(placeholder);
    web->answerExact(PHOTO, answer);
    // The 4 x 4 clip goes with the request that fails. Were it left behind, the good 8 x 8 picture
    // loaded next would show 4 pixels wide.
    img->load(PHOTO, rt::Rect{0, 0, 4, 4});
    app->runFrames(2);
    EXPECT_EQ(img->texture(), placeholder);
    web->answerExact(PHOTO, Answer::reply(good));
    img->load(PHOTO);  // the clip of the failed request is gone
    app->runFrames(1);
    EXPECT_EQ(shown(*img).width, 8);
    auto before = img->texture();
    web->answerExact(PHOTO, answer);
    img->load(PHOTO);
    app->runFrames(1);
    EXPECT_EQ(img->texture(), before);  // the last picture stays
  }
}

TEST_F(LoadImageTest, ASecondLoadReplacesTheFirstStillUnderWay) {
  web->answerExact(PHOTO, png(picture(8, 8, 1)));
  web->answerExact(OTHER, png(picture(8, 8, 2)));
  image->load(PHOTO);
  image->load(OTHER);
  // More frames than one download takes, so a late reply to the first request would have time to
  // overwrite the second picture.
  app->runFrames(3);
  EXPECT_EQ(toneOf(*image), 2);
  ASSERT_EQ(web->sent().size(), 2u);
  EXPECT_TRUE(web->sent()[0].cancelled);
}

// One way of calling load, with the size expected on screen. Without a clip that is the size of
// the picture, and with one it is the size of the clip, even where the clip reaches past the
// picture.
struct CutCase {
  const char* what;
  std::optional<rt::Rect> clip;
  bool keep;
  int width, height;  // of what is shown
};

TEST_F(LoadImageTest, ClipCutsTheRectanglePaddedWithWhiteAndKeepGivesTheBitmap) {
  const CutCase cases[] = {
      {"whole, kept", std::nullopt, true, 6, 5},
      {"cut inside", rt::Rect{1, 2, 3, 2}, true, 3, 2},
      {"cut beyond the picture", rt::Rect{4, 3, 4, 4}, true, 4, 4},
      {"cut, not kept", rt::Rect{1, 1, 2, 2}, false, 2, 2},
  };
  rt::Bitmap source = picture(6, 5, 3);
  web->answerExact(PHOTO, png(source));
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto img = std::make_shared<LoadImage>(placeholder);
    img->load(PHOTO, c.clip, c.keep);
    app->runFrames(1);
    const rt::Bitmap& s = shown(*img);
    ASSERT_EQ(s.width, c.width);
    ASSERT_EQ(s.height, c.height);
    int ox = c.clip ? static_cast<int>(c.clip->x) : 0, oy = c.clip ? static_cast<int>(c.clip->y) : 0;
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        // For the clip {4, 3, 4, 4} on the 6 x 5 source, x and y below 2 fall on source columns 4
        // and 5 and rows 3 and 4. Those 4 pixels are copied and the other 12 must be opaque white.
        bool inside = ox + x < source.width && oy + y < source.height;
        std::vector<std::uint8_t> want =
            inside ? std::vector<std::uint8_t>(source.at(ox + x, oy + y), source.at(ox + x, oy + y) + 4)
                   : std::vector<std::uint8_t>{255, 255, 255, 255};
        EXPECT_EQ(std::vector<std::uint8_t>(s.at(x, y), s.at(x, y) + 4), want) << x << "," << y;
      }
    }
    if (c.keep) {
      ASSERT_NE(img->getBitData(), nullptr);
      EXPECT_EQ(img->getBitData()->pixels, s.pixels);
    } else {
      EXPECT_EQ(img->getBitData(), nullptr);
    }
  }
}

// The cache names a folder, a file name and whether to write JPEG. The first byte on disk shows
// which format was really written, which the file's extension alone would not prove.
struct CacheCase {
  const char* what;
  LoadImage::Cache cache;
  std::filesystem::path file;  // below the test's folder
  std::uint8_t magic;          // first byte of the file written
};

TEST_F(LoadImageTest, DownloadedPictureIsCachedAndTheNextLoadUsesTheFileWithoutARequest) {
  const CacheCase cases[] = {
      {"application storage", {"", "com.tez.notice.n1.png", false}, "storage/com.tez.notice.n1.png", 0x89},
      {"shared storage, made on demand",
       {"/sdcard/Android/data/com.tez.housead/.img", "h1.png", false},
       "sdcard/Android/data/com.tez.housead/.img/h1.png",
       0x89},
      {"JPEG", {"/sdcard/.img", "com.tez.newgame.g.jpg", true}, "sdcard/.img/com.tez.newgame.g.jpg", 0xff},
  };
  web->answerExact(PHOTO, png(picture(6, 5, 4)));
  for (const CacheCase& c : cases) {
    SCOPED_TRACE(c.what);
    web->clearSent();
    auto first = std::make_shared<LoadImage>(placeholder);
    // Loaded without a clip, so the file holds the whole picture and can serve a later load that
    // wants another part of it.
    first->load(PHOTO, {}, false, c.cache);
    app->runFrames(1);
    EXPECT_EQ(web->sent().size(), 1u);
    auto bytes = storage->readBytes(folder / c.file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->at(0), c.magic);

    // Forgets the first request, so that the next check sees only what the second load sends.
    web->clearSent();
    auto next = std::make_shared<LoadImage>(placeholder);
    next->load(PHOTO, rt::Rect{0, 0, 2, 2}, true, c.cache);
    EXPECT_TRUE(web->sent().empty());
    ASSERT_NE(next->texture(), placeholder);  // at once, without waiting for a frame
    EXPECT_EQ(shown(*next).width, 2);
    // PNG gives the tone back exactly, while JPEG is lossy and may shift it a little, hence the
    // margin of 8.
    EXPECT_NEAR(toneOf(*next), 4, c.magic == 0xff ? 8 : 0);
  }
}

TEST_F(LoadImageTest, UnreadableCacheFileIsDownloadedAgainAndReplaced) {
  const LoadImage::Cache cache{"", "com.tez.adtez.x.png", false};
  // Three bytes that are no picture. The loader has to notice this when decoding and fall back to
  // the network, since the file does exist.
  ASSERT_TRUE(
      storage->writeBytes(folder / "storage/com.tez.adtez.x.png", std::vector<std::uint8_t>{1, 2, 3}));
  web->answerExact(PHOTO, png(picture(6, 5, 5)));
  image->load(PHOTO, {}, false, cache);
  app->runFrames(1);
  EXPECT_EQ(web->sent().size(), 1u);
  EXPECT_EQ(toneOf(*image), 5);
  // Decoding the file again proves that the download was written over the three bytes.
  EXPECT_TRUE(rt::loadImageFile((folder / "storage/com.tez.adtez.x.png").string()));
}

TEST_F(LoadImageTest, ServerFileNamesThatCouldLeaveTheCacheFolderAreShownButNeverWritten) {
  ASSERT_TRUE(
      storage->writeBytes(folder / "sdcard/blocked", std::vector<std::uint8_t>{1}));  // a file, not a folder
  const LoadImage::Cache cases[] = {
      {"", "../escape.png", false},
      {"", "..", false},
      {"", "", false},
      {"", "a/b.png", false},
      {"", "a\\b.png", false},
      {"", std::string("x\0.png", 6), false},
      {"/sdcard/.img", "../x.png", false},
      {"/sdcard/.img", "/etc/x.png", false},
      {"/sdcard/blocked", "x.png", false},  // a folder that cannot be made: not cached either
  };
  web->answerExact(PHOTO, png(picture(6, 5, 6)));
  // Taken after the blocking file is written, so that file is in both lists and does not count as
  // a change.
  auto before = files();
  for (const LoadImage::Cache& c : cases) {
    SCOPED_TRACE(c.sdcardFolder + " | " + c.fileName);
    auto img = std::make_shared<LoadImage>(placeholder);
    img->load(PHOTO, {}, false, c);
    app->runFrames(1);
    EXPECT_EQ(toneOf(*img), 6);
  }
  EXPECT_EQ(files(), before);
  // The listing covers just the test's own folder, so the place one level above it is looked at
  // separately.
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.png"));
}

TEST_F(LoadImageTest, DisposedOrDroppedImageIgnoresItsDownload) {
  web->answerExact(PHOTO, png(picture(8, 8, 7)));
  // Asks to keep the bitmap, so that the check for null below shows the effect of dispose and not
  // of the default.
  image->load(PHOTO, {}, true);
  image->dispose();
  auto dropped = std::make_shared<LoadImage>(placeholder);
  dropped->load(PHOTO);
  // Drops the last reference held here while the request is under way; running the frames below
  // must then not reach into the destroyed image.
  dropped.reset();
  app->runFrames(2);
  EXPECT_EQ(image->texture(), nullptr);
  EXPECT_EQ(image->getBitData(), nullptr);
}

TEST_F(LoadImageTest, ImageLoaderFillsTheOwnersImageAndKeepsTheBitmapOfTheLastDownload) {
  auto photo = std::make_shared<rt::Image>(placeholder);
  photo->setWidth(400);
  photo->setHeight(354);
  web->answerExact(PHOTO, png(picture(640, 480, 8)));
  // The constructor already starts the download. In the source the first channel is the column, so
  // a cut from x = 10 must begin with the value 10.
  ImageLoader loader(PHOTO, photo, rt::Rect{10, 20, 30, 40});
  EXPECT_EQ(loader.getBitData(), nullptr);  // nothing to save before the photo arrives
  app->runFrames(1);
  ASSERT_NE(loader.getBitData(), nullptr);
  EXPECT_EQ(loader.getBitData()->width, 30);
  EXPECT_EQ(loader.getBitData()->at(0, 0)[0], 10);
  EXPECT_EQ(shown(*photo).pixels, loader.getBitData()->pixels);
  EXPECT_FLOAT_EQ(photo->width(), 400);
  EXPECT_FLOAT_EQ(photo->height(), 354);

  loader.load();  // no clip this time
  app->runFrames(1);
  EXPECT_EQ(loader.getBitData()->width, 640);
}

TEST_F(LoadImageTest, ImageLoaderFailureLeavesTheImageAndNothingToSave) {
  auto photo = std::make_shared<rt::Image>(placeholder);
  web->answerExact(PHOTO, Answer::reply("<html>gone</html>", 404));
  ImageLoader failed(PHOTO, photo);
  app->runFrames(1);
  EXPECT_EQ(photo->texture(), placeholder);
  EXPECT_EQ(failed.getBitData(), nullptr);

  web->answerExact(PHOTO, png(picture(8, 8, 9)));
  ImageLoader orphan(PHOTO, photo);
  photo.reset();  // the owner let go of the image before the photo arrived
  app->runFrames(1);
  // The download is completed and its bitmap kept for saving although the owner has released the
  // image it was meant for.
  EXPECT_NE(orphan.getBitData(), nullptr);
}

// A picture is sized from its header before anything is decoded; one larger than any place in the
// game (the stage's pixels, no side over its height) is refused with a trace line, whoever asked.
TEST_F(LoadImageTest, PicturesLargerThanTheStageAreRefusedFromTheirHeader) {
  std::vector<std::string> traced;
  rt::setTraceSink([&](std::string_view category, std::string_view message) {
    if (category == "picture") traced.emplace_back(message);
  });
  // The limits are 480 x 800 = 384000 pixels and 800 for a side. 800 x 480 just passes; 801 x 2 is
  // small but too long; 700 x 700 has short enough sides but 490000 pixels.
  const struct {
    int w, h;
    bool shown;
  } cases[] = {{640, 480, true}, {480, 800, true}, {800, 480, true},
               {801, 2, false},  {2, 801, false},  {700, 700, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    web->answerExact(PHOTO, png(rt::Bitmap(c.w, c.h)));
    auto img = std::make_shared<LoadImage>(placeholder);
    img->load(PHOTO);
    auto photo = std::make_shared<rt::Image>(placeholder);
    ImageLoader loader(PHOTO, photo);
    // Both loaders fetch the same picture in the one frame below, so a refused size must leave two
    // equal trace lines.
    traced.clear();
    app->runFrames(1);
    EXPECT_EQ(img->texture() != placeholder, c.shown);
    EXPECT_EQ(photo->texture() != placeholder, c.shown);
    const std::string refusal =
        "refused (picture too large: " + std::to_string(c.w) + " x " + std::to_string(c.h) + "): " + PHOTO;
    EXPECT_EQ(std::count(traced.begin(), traced.end(), refusal), c.shown ? 0 : 2);
  }
  // The sink refers to the local vector, so it must be gone before the test returns.
  rt::setTraceSink({});
  // A header claiming 5000 x 5000 in a file of a few bytes is refused the same way.
  std::vector<std::uint8_t> forged = rt::encodePng(rt::Bitmap(1, 1));
  // In a PNG the width is stored in bytes 16 to 19 and the height in 20 to 23, highest byte first.
  // 00 00 13 88 is 19 * 256 + 136 = 5000.
  forged[16] = forged[20] = 0, forged[17] = forged[21] = 0, forged[18] = forged[22] = 0x13,
  forged[19] = forged[23] = 0x88;
  ASSERT_EQ(rt::imageSize(forged), (std::pair{5000, 5000}));
  EXPECT_FALSE(LoadImage::decodePicture(forged, "forged"));
}

// The player's own photos are shown from their files; a file URL a server names elsewhere is not
// read, and nothing of either goes to the network.
TEST_F(LoadImageTest, FileUrlsReadOnlyTheSharedStorageAndNeverTheNetwork) {
  ASSERT_TRUE(storage->makeDirs(folder / "sdcard/VOPA_ZELU"));
  // PNG bytes under a .jpg name: the picture shows because the format is taken from the content
  // and not from the name.
  ASSERT_TRUE(storage->writeBytes(folder / "sdcard/VOPA_ZELU/FOOD_1.jpg", rt::encodePng(picture(6, 5, 5))));
  ASSERT_TRUE(storage->writeBytes(folder / "storage/secret.png", rt::encodePng(picture(6, 5, 6))));
  const std::string own =
      "file://" + std::filesystem::absolute(folder / "sdcard/VOPA_ZELU/FOOD_1.jpg").string();
  const std::string outside = "file://" + std::filesystem::absolute(folder / "storage/secret.png").string();
  // Starts with the path of the shared storage but leads out of it. The ".." steps are still in
  // the URL, so comparing the beginning of the text would not be enough to refuse it.
  const std::string climbing =
      "file://" + std::filesystem::absolute(folder / "sdcard/VOPA_ZELU/../../storage/secret.png").string();
  web->clearSent();
  image->load(own);
  EXPECT_EQ(toneOf(*image), 5);  // at once, like a cache file
  // The last of these is a device that never comes to an end, so trying to read it whole would
  // hang the test.
  for (const std::string& url : {outside, climbing, std::string("file:///dev/zero")}) {
    SCOPED_TRACE(url);
    auto img = std::make_shared<LoadImage>(placeholder);
    img->load(url);
    auto photo = std::make_shared<rt::Image>(placeholder);
    ImageLoader loader(url, photo);
    app->runFrames(1);
    EXPECT_EQ(img->texture(), placeholder);
    EXPECT_EQ(photo->texture(), placeholder);
    EXPECT_EQ(loader.getBitData(), nullptr);
  }
  EXPECT_TRUE(web->sent().empty());
}

}  // namespace
}  // namespace game::testing
