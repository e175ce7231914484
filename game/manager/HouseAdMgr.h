#pragma once
// House ads: once per run, while the title screen is up, a banner picture of another game of the
// maker's series, drawn by weight from the version reply's list; a tap opens that game's store page or
// web page. With the reply's probability a native alert also offers to install the list's first game.
// A layer of the root at (0, 0), above the screens, the popups and the spinner.
//
// One instance (getInstance); a second construction throws std::runtime_error("인스턴스 생성 오류").
//
// Safety: a picture file name that could leave its cache folder is refused (nothing is loaded);
// only store ("market://") and https addresses are opened from the list; `hide` cancels a picture
// still loading, so nothing arrives after it.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/adtez/HouseAdService.h"
#include "game/adtez/PictureFetch.h"
#include "game/util/Singleton.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class TouchEvent;
class UrlLoader;
}  // namespace rt

namespace game {

class HouseAdMgr : public rt::Sprite, public Singleton<HouseAdMgr>, public HouseAdService {
 public:
  static constexpr const char* CACHE_FOLDER = "/sdcard/Android/data/com.tez.housead/.img/";
  static constexpr const char* LOG_PATH = "/minigame/house_icon_log.php";

  struct Entry {
    std::string code;
    std::string url;
    std::string img;
    std::string title;
    double weight = 0;
  };

  HouseAdMgr();

  void init(const nlohmann::json& list, const std::string& path, int seconds = 10,
            double alertProb = 0) override;
  void show();
  void hide() override;

  /// Whether a list address may be opened: a store link or an https address.
  static bool openable(const std::string& url);

  const std::vector<Entry>& entries() const { return _list; }
  int shownIndex() const { return _showIndex; }
  int displaySeconds() const { return _time; }
  const std::shared_ptr<rt::Image>& banner() const { return _banner; }
  bool loading() const { return _fetch.busy(); }

 private:
  void onPicture(std::optional<rt::Bitmap> picture);
  void onBannerTouch(rt::TouchEvent& event);
  void openAlert();
  void sendLog(const std::string& code, const std::string& kind);
  void open(const std::string& url);

  std::vector<Entry> _list;
  int _time = 0;
  int _showIndex = 0;
  std::string _path;
  PictureFetch _fetch;
  std::shared_ptr<rt::Image> _banner;
  std::shared_ptr<rt::UrlLoader> _logLoader;
  bool _timerRunning = false;
};

}  // namespace game
