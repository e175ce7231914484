#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace gameservice {

/// How one named action misbehaves, for testing the client's failure paths.
struct Fault {
  /// Errcode, Drop, NotJson: the reply says so. Close: the connection ends before the reply's body.
  /// Hang: the connection is held without a byte of reply until the client gives up or the service
  /// stops. Close and Hang come after the action has done its work: only its reply is lost. Down: the
  /// service stops serving at this action's first request (which it does not act on): that request
  /// and every connection after it are refused.
  enum class Kind { Errcode, Drop, NotJson, Close, Hang, Down };
  Kind kind = Kind::Errcode;
  std::string arg;  ///< the errcode for Errcode, the member of `result` for Drop
};

/// Faults by action name: a `flag` of an action post, "verchk" or an ad-log flag of the portal, or
/// "upload", "save", "reg_rank" for the three uploads.
class FaultPlan {
 public:
  /// Parses "ACTION=errcode:TEXT", "ACTION=drop:MEMBER", "ACTION=notjson", "ACTION=close",
  /// "ACTION=hang" or "ACTION=down".
  /// Throws std::invalid_argument with the reason.
  void add(const std::string& rule);
  /// Reads {"ACTION": "errcode:TEXT" | "drop:MEMBER" | "notjson" | "close" | "hang" | "down", ...}.
  void addAll(const nlohmann::json& faults);
  std::optional<Fault> find(const std::string& action) const;

  /// Applies an Errcode or Drop fault to a reply in place; other kinds leave it alone.
  static void apply(const Fault& fault, nlohmann::json& reply);

 private:
  std::map<std::string, Fault> _faults;
};

}  // namespace gameservice
