#pragma once
// One contest entry: a dish photo on the contest board, a photo of the device's own folder, or the
// contest winner. Only the like count changes after construction (a vote's reply adds 1); the board
// page and the entry cell that shows it share one record, so a like shows when the page is redrawn.

#include <string>

#include <nlohmann/json.hpp>

namespace game {

class BoardData {
 public:
  /// `regdt` is cut to its first 10 characters (the date of "YYYY-MM-DD hh:mm:ss"); a shorter text
  /// stays whole. Characters are counted as UTF-8 code points, so a cut never splits one.
  BoardData(int idx, std::string id, std::string nick, std::string filename, int vote, std::string regdt);

  /// From a contest-list row or the game info's winner object (`idx`, `id`, `nick`, `filename`,
  /// `vote`, `regdt`); missing or mistyped members read as ReplyRow describes (an absent date is "").
  static BoardData fromRow(const nlohmann::json& row);

  int idx() const { return _idx; }
  const std::string& id() const { return _id; }
  const std::string& nick() const { return _nick; }
  const std::string& filename() const { return _filename; }
  int vote() const { return _vote; }
  void setVote(int vote) { _vote = vote; }
  const std::string& regdt() const { return _regdt; }

 private:
  int _idx;
  std::string _id;
  std::string _nick;
  int _vote;
  std::string _regdt;
  std::string _filename;
};

}  // namespace game
