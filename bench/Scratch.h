#pragma once
// A scratch folder for a benchmark's storage and service data.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace bench {

/// A scratch folder of this process, removed with the object.
struct Scratch {
  Scratch() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("zelu-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::filesystem::path path;
};

}  // namespace bench
