#pragma once
// Contest entries of other players put on the local game service before a headless run, as the game
// uploads them.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tools/gameservice/GameService.h"

namespace e2e {

/// A dish photo: a JPEG of 400 x 354 in one colour with a darker band, so two entries differ.
inline std::string dishPhoto(unsigned char r, unsigned char g, unsigned char b) {
  const int w = 400, h = 354;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool band = y > h / 3 && y < h / 2;
      unsigned char* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = band ? r / 2 : r, p[1] = band ? g / 2 : g, p[2] = band ? b / 2 : b;
    }
  std::string out;
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
      },
      &out, w, h, 3, pixels.data(), 90);
  return out;
}

/// An entry of player `id` uploaded to `service` as the game uploads one.
inline void uploadEntry(const gameservice::GameService& service, const std::string& id,
                        const std::string& nick, const std::string& jpeg) {
  httplib::Client client("127.0.0.1", service.port());
  httplib::MultipartFormDataItems items{{"id", id, "", ""},
                                        {"gcode", "M0184", "", ""},
                                        {"fcode", "C0021", "", ""},
                                        {"nick", nick, "", ""},
                                        {"img", jpeg, "img", "image/jpeg"}};
  auto res = client.Post("/android/vz/contest_upload.php?nocashe=1", items);
  ASSERT_TRUE(res);
  ASSERT_EQ(nlohmann::json::parse(res->body)["info"]["errcode"], "TRUE") << res->body;
}

}  // namespace e2e
