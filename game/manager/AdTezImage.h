#pragma once
// The install-offer popup: a dim over the whole screen, the offer's picture and a close button. A
// touch on the picture logs the click and opens the offered game's install link or store page, and
// asks the ad manager to test the install at the next activations. The picture is read from its cache
// file ("com.tez.adtez." and the picture's file name, in the application storage) or downloaded from
// the portal's "/upload/ad_tez/" and then cached as PNG.
//
// Only store ("market://") and https addresses are opened: the link comes from the server. A picture
// file name that could leave the storage folder is refused (nothing is loaded).

#include <memory>
#include <string>

#include "game/adtez/PictureFetch.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class Image;
class Quad;
class TouchEvent;
}  // namespace rt

namespace game {

class AdTezImage : public rt::Sprite {
 public:
  static constexpr const char* CACHE_PREFIX = "com.tez.adtez.";
  static constexpr const char* PICTURE_PATH = "/upload/ad_tez/";
  static constexpr const char* STORE_PREFIX = "market://details?id=";
  static constexpr int TYPE_INSTALL = 1;

  /// `closeTexture`: a region of the install-offer atlas; sounds: effect names, "" for none.
  explicit AdTezImage(const std::string& closeTexture, std::string openSound = {},
                      std::string closeSound = {});
  ~AdTezImage() override;

  /// Takes the offer and loads its picture; the same file name again does nothing.
  void initData(const std::string& fileName, const std::string& packageName, int type,
                const std::string& installLink = "", int rewardCode = -1);
  /// Opens the popup (and logs "adtez_view").
  void init();
  /// Closes it.
  void hide();

  /// Whether `url` may be opened for an offer: a store link or an https address.
  static bool openable(const std::string& url);

  const std::string& packageName() const { return _package; }
  const std::string& fileName() const { return _fileName; }
  int rewardCode() const { return _rewardCode; }
  const std::shared_ptr<rt::Image>& picture() const { return _picture; }
  const std::shared_ptr<rt::Button>& closeButton() const { return _closeBtn; }
  bool loading() const { return _fetch.busy(); }

 private:
  void onPicture(std::optional<rt::Bitmap> bitmap);
  void onPictureTouch(rt::TouchEvent& event);
  void onClose();
  void placeCloseButton();

  std::shared_ptr<rt::Quad> _dim;
  PictureFetch _fetch;
  std::shared_ptr<rt::Image> _picture;
  std::shared_ptr<rt::Button> _closeBtn;
  std::string _package;
  int _type = 0;
  std::string _fileName;
  std::string _link;
  int _rewardCode = -1;
  std::string _openSound;
  std::string _closeSound;
};

}  // namespace game
