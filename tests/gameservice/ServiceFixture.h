#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/gameservice/GameService.h"

namespace gameservice::test {

using nlohmann::json;

/// A service on a free loopback port with its own temporary data folder and a clock the test sets.
/// The contest day of the clock's start is a whole day in UTC (offset 0): day N runs from 01:00.
class ServiceFixture : public ::testing::Test {
 protected:
  static constexpr std::int64_t kStart = 1800000000 - 1800000000 % 86400 + 12 * 3600;  // midday UTC

  void SetUp() override {
    char tmpl[] = "/tmp/gameservice_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dataDir = tmpl;
    settings.dataDir = dataDir;
    settings.utcOffsetSeconds = 0;
    settings.clock = [this] { return now.load(); };
    startService();
  }

  void TearDown() override {
    client.reset();
    service.reset();
    std::filesystem::remove_all(dataDir);
  }

  void startService() {
    service = std::make_unique<GameService>(settings);
    service->start();
    client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    client->set_read_timeout(10, 0);
  }

  void restart() {
    client.reset();
    service.reset();
    startService();
  }

  /// Posts an action object the way the game does and parses the reply (null when it is not JSON).
  json post(const std::string& path, const json& object) { return parse(postRaw(path, object.dump())); }
  json act(const json& object) { return post("/android/vz/contest_action_v1.13.php", object); }

  httplib::Result postRaw(const std::string& path, const std::string& myObject) {
    httplib::Params form{{"myObject", myObject}};
    return client->Post((path + "?ran=0.123456").c_str(), form);
  }

  /// A multipart upload with the text fields in order and the `img` file.
  json upload(const std::string& path, const httplib::MultipartFormDataItems& fields,
              const std::string& img) {
    auto items = fields;
    items.push_back({"img", img, "img", img.empty() ? "text/plain" : "application/octet-stream"});
    return parse(client->Post((path + "?nocashe=0.5").c_str(), items));
  }

  json uploadPhoto(const std::string& id, const std::string& nick, const std::string& jpeg) {
    return upload(
        "/android/vz/contest_upload.php",
        {{"id", id, "", ""}, {"gcode", "M0184", "", ""}, {"fcode", "C0021", "", ""}, {"nick", nick, "", ""}},
        jpeg);
  }

  /// A tiny byte string that passes for a JPEG (the service checks the signature only).
  static std::string jpeg(const std::string& tag) { return std::string("\xFF\xD8\xFF\xE0", 4) + tag; }
  static std::string png(const std::string& tag) { return std::string("\x89PNG\r\n\x1a\n", 8) + tag; }

  std::string get(const std::string& path, int* status = nullptr) {
    auto res = client->Get(path.c_str());
    if (status) *status = res ? res->status : -1;
    return res ? res->body : std::string();
  }

  static json parse(const httplib::Result& res) {
    if (!res) return json();
    auto j = json::parse(res->body, nullptr, false);
    return j.is_discarded() ? json() : j;
  }

  static std::string errcode(const json& reply) {
    return reply.is_object() && reply.contains("info") ? reply["info"].value("errcode", "") : "<no reply>";
  }

  std::filesystem::path dataDir;
  ServiceSettings settings;
  std::atomic<std::int64_t> now{kStart};
  std::unique_ptr<GameService> service;
  std::unique_ptr<httplib::Client> client;
};

}  // namespace gameservice::test
