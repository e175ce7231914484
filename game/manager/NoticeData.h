#pragma once
// One notice of the server: a text notice ("notice_new") or a picture notice ("notice_img"), shown
// by its readers only while ver_min <= the application version <= ver_max, compared part by part
// (Version). Read-only once made.

#include <string>

#include <nlohmann/json.hpp>

namespace game {

class NoticeData {
 public:
  NoticeData(std::string type, int sdate, int edate, std::string desc_k, std::string desc_e, std::string data,
             double ver_min, double ver_max);

  /// A game-info notice row: `type`, `sdate`, `edate`, `desc_k`, `desc_e`, `data`, `ver_min`,
  /// `ver_max`; mistyped members read as ReplyRow describes, so a notice without its version bounds
  /// gets 0 and 0 and is never shown.
  static NoticeData fromRow(const nlohmann::json& row);

  const std::string& type() const { return _type; }
  int sdate() const { return _sdate; }
  int edate() const { return _edate; }
  /// Korean players' text (or picture file name in the portal's "/upload/notice/").
  const std::string& desc_k() const { return _desc_k; }
  /// Everyone else's.
  const std::string& desc_e() const { return _desc_e; }
  /// What accepting does: "tnk", "adpop", "tapjoy", "shop" or an address; "" for a plain OK.
  const std::string& data() const { return _data; }
  double ver_min() const { return _ver_min; }
  double ver_max() const { return _ver_max; }
  /// The bounds as the server wrote them ("1.10" stays "1.10"); made from the numbers otherwise.
  const std::string& ver_min_text() const { return _ver_min_text; }
  const std::string& ver_max_text() const { return _ver_max_text; }

 private:
  std::string _type;
  int _sdate;
  int _edate;
  std::string _desc_k;
  std::string _desc_e;
  std::string _data;
  double _ver_min;
  double _ver_max;
  std::string _ver_min_text;
  std::string _ver_max_text;
};

}  // namespace game
