/*
 * Keeps at most one planned fault per action name, parsed from text rules. Rules from a JSON
 * object are rebuilt as text and take the same parser, so both forms obey the same checks. Lookups
 * return a copy, which apply can use to alter a reply.
 */
#include "tools/gameservice/FaultPlan.h"

#include <stdexcept>

namespace gameservice {

void FaultPlan::add(const std::string& rule) {
  auto eq = rule.find('=');
  if (eq == std::string::npos || eq == 0) throw std::invalid_argument("fault needs ACTION=KIND: " + rule);
  // Splits at the first '=' and then the first ':', so "save=errcode:A:B" gives action "save",
  // kind "errcode" and argument "A:B".
  std::string action = rule.substr(0, eq), rest = rule.substr(eq + 1);
  auto colon = rest.find(':');
  std::string kind = rest.substr(0, colon), arg = colon == std::string::npos ? "" : rest.substr(colon + 1);
  Fault f;
  if (kind == "errcode" && !arg.empty()) {
    f = {Fault::Kind::Errcode, arg};
  } else if (kind == "drop" && !arg.empty()) {
    f = {Fault::Kind::Drop, arg};
  } else if (kind == "notjson" && arg.empty()) {
    f = {Fault::Kind::NotJson, ""};
  } else if (kind == "close" && arg.empty()) {
    f = {Fault::Kind::Close, ""};
  } else if (kind == "hang" && arg.empty()) {
    f = {Fault::Kind::Hang, ""};
  } else if (kind == "down" && arg.empty()) {
    f = {Fault::Kind::Down, ""};
  } else {
    throw std::invalid_argument("unknown fault (errcode:TEXT, drop:MEMBER, notjson, close, hang, down): " +
                                rule);
  }
  // A later rule for the same action replaces the earlier one.
  _faults[action] = f;
}

void FaultPlan::addAll(const nlohmann::json& faults) {
  if (!faults.is_object()) throw std::invalid_argument("faults must be an object of ACTION: KIND");
  for (const auto& [action, kind] : faults.items()) {
    if (!kind.is_string()) throw std::invalid_argument("fault of " + action + " must be a text");
    // Entries go in one by one: a throw here leaves those before it in the plan.
    add(action + "=" + kind.get<std::string>());
  }
}

std::optional<Fault> FaultPlan::find(const std::string& action) const {
  auto it = _faults.find(action);
  if (it == _faults.end()) return std::nullopt;
  return it->second;
}

void FaultPlan::apply(const Fault& fault, nlohmann::json& reply) {
  if (fault.kind == Fault::Kind::Errcode) reply["info"]["errcode"] = fault.arg;
  // The contains test comes first because operator[] would add a null "result". Erasing an absent
  // member changes nothing.
  if (fault.kind == Fault::Kind::Drop && reply.contains("result") && reply["result"].is_object())
    reply["result"].erase(fault.arg);
}

}  // namespace gameservice
