#pragma once
// One row of the eating ranking. Read-only once made.

#include <string>

#include <nlohmann/json.hpp>

namespace game {

class RankData {
 public:
  /// rank: the row's place from 1; num: the dishes eaten that the player registered.
  RankData(int rank, std::string id, std::string nick, int num, std::string thumb);

  /// An eating-ranking row at `place`: `id`, `nick`, `rank_cnt`, `thumb`; mistyped members read as
  /// ReplyRow describes.
  static RankData fromRow(const nlohmann::json& row, int place);

  int rank() const { return _rank; }
  const std::string& nick() const { return _nick; }
  const std::string& id() const { return _id; }
  int num() const { return _num; }
  const std::string& thumb() const { return _thumb; }

 private:
  int _rank;
  std::string _nick;
  std::string _id;
  int _num;
  std::string _thumb;
};

}  // namespace game
