#pragma once
// The real root with the contest board, its popups and a scripted contest server: action posts are
// answered by their flag from a table the test fills (a reply, a failure, or a body that is not JSON),
// pictures by a small PNG. Touches go through the stage.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/manager/BoardMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/board/BoardObj.h"
#include "game/screens/InBoard.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Quad.h"
#include "runtime/image/ImageCodec.h"
#include "tests/game/shop/ScreenFixture.h"

namespace game::testing {

class BoardFixture : public ScreenFixture {
 protected:
  using json = nlohmann::json;
  static constexpr const char* ACTION = "http://contest.test/android/vz/contest_action_v1.13.php";
  static constexpr const char* PHOTOS = "http://contest.test/fileupload/android/vz/";

  BoardFixture() {
    // The root's chance after a change then takes the interstitial: no random vote or rate prompt
    // opens by chance in the middle of a case.
    ads.interstitialReady = true;
    web->respondPrefix(ACTION, [this](const rt::UrlRequest& r) {
      std::string flag;
      for (const auto& [name, value] : r.variables)
        if (name == "myObject") flag = json::parse(value, nullptr, false).value("flag", std::string());
      auto it = answers.find(flag);
      if (it == answers.end()) return rt::ScriptedHttpBackend::Answer::failure("no answer for " + flag);
      return it->second(json::parse(r.variables.front().second, nullptr, false));
    });
    rt::Bitmap pixel(4, 4);
    png = rt::encodePng(pixel);
    web->answerPrefix(PHOTOS, rt::ScriptedHttpBackend::Answer::reply(png));
  }

  /// A reply in the servers' form.
  static rt::ScriptedHttpBackend::Answer reply(const std::string& errcode, const std::string& flag,
                                               const json& result) {
    return rt::ScriptedHttpBackend::Answer::reply(
        json{{"info", {{"errcode", errcode}, {"flag", flag}}}, {"result", result}}.dump());
  }
  /// Answers `flag` with `errcode` and `result` for every request.
  void answer(const std::string& flag, const std::string& errcode, const json& result = json::object()) {
    answers[flag] = [=](const json&) { return reply(errcode, flag, result); };
  }
  void answerFailure(const std::string& flag) {
    answers[flag] = [](const json&) { return rt::ScriptedHttpBackend::Answer::failure(); };
  }
  void answerNotJson(const std::string& flag) {
    answers[flag] = [](const json&) { return rt::ScriptedHttpBackend::Answer::reply("<html>busy</html>"); };
  }

  /// A contest entry row as the server sends it.
  static json row(int idx, const std::string& id, int vote = 3) {
    return {{"idx", idx},
            {"id", id},
            {"nick", "nick" + std::to_string(idx)},
            {"filename", "vz_" + std::to_string(idx) + ".jpg"},
            {"vote", vote},
            {"regdt", "2026-12-27 10:00:00"}};
  }
  /// list_cook answers `rows` with the total `cnt`, whatever page is asked.
  void answerList(const json& rows, int cnt) { answer("list_cook", "TRUE", {{"rank", rows}, {"cnt", cnt}}); }
  /// Ten rows of other players, numbered from `first`.
  static json page(int first, int n = 10) {
    json rows = json::array();
    for (int i = 0; i < n; ++i) rows.push_back(row(first + i, "other-" + std::to_string(first + i)));
    return rows;
  }

  /// Enters the board from the hub and lets its first list arrive.
  void enterBoard() {
    go("gameToBoard");
    advance(0.1);
  }
  InBoard& board() { return dynamic_cast<InBoard&>(*game->getScreen("board")); }
  std::vector<json> sent(const std::string& flag) const { return sentActions(*web, flag); }
  static std::string shownMessage() {
    return PopMsg::getInstance().isShown() ? PopMsg::getInstance().type() : "";
  }

  /// A touch through the stage from (x, y), moved by (dx, dy), ended there.
  void touch(float x, float y, float dx = 0, float dy = 0) {
    finger.down(x, y);
    if (dx != 0 || dy != 0) finger.moveTo(x + dx, y + dy);
    finger.up(x + dx, y + dy);
  }
  void touchCentre(const rt::DisplayObject& o, float dx = 0, float dy = 0) {
    const rt::Rect r = o.getBounds(nullptr);
    touch(r.x + r.width / 2, r.y + r.height / 2, dx, dy);
  }

  std::map<std::string, std::function<rt::ScriptedHttpBackend::Answer(const json&)>> answers;
  std::vector<std::uint8_t> png;
};

}  // namespace game::testing
