#pragma once
// Files a player's storage is seeded with before a headless run: the game's own AMF3 writer over a
// JSON description of the value (objects anonymous, arrays dense, whole numbers as integers).

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/storage/AmfArray.h"
#include "runtime/storage/AmfObject.h"
#include "runtime/storage/DataWriter.h"

namespace e2e {

inline rt::amf3::AmfValue amfOf(const nlohmann::json& v) {
  if (v.is_boolean()) return rt::amf3::AmfValue(v.get<bool>());
  if (v.is_number_integer()) return rt::amf3::AmfValue(v.get<std::int64_t>());
  if (v.is_number()) return rt::amf3::AmfValue(v.get<double>());
  if (v.is_string()) return rt::amf3::AmfValue(v.get<std::string>());
  if (v.is_array()) {
    rt::amf3::AmfArray list;
    for (const nlohmann::json& item : v) list.dense.push_back(amfOf(item));
    return rt::amf3::AmfValue(std::move(list));
  }
  if (v.is_object()) {
    rt::amf3::AmfObject object;
    for (const auto& [name, member] : v.items()) object.set(name, amfOf(member));
    return rt::amf3::AmfValue(std::move(object));
  }
  return rt::amf3::AmfValue::null();
}

/// Writes `value` as the one AMF3 value of `file` (the form of the game's device-id and save files).
inline void writeAmfFile(const std::filesystem::path& file, const nlohmann::json& value) {
  std::filesystem::create_directories(file.parent_path());
  rt::DataWriter out;
  ASSERT_TRUE(out.writeObject(amfOf(value))) << file;
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.bytes().data()),
             static_cast<std::streamsize>(out.bytes().size()));
}

}  // namespace e2e
