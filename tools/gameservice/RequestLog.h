#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace gameservice {

/// Appends one line per request: Unix time, method, path, action name ("-" when none) and HTTP status,
/// separated by spaces. Safe from the server's threads. A log that cannot be opened logs nothing.
class RequestLog {
 public:
  explicit RequestLog(const std::filesystem::path& file);
  void write(std::int64_t time, const std::string& method, const std::string& path, const std::string& action,
             int status);

 private:
  std::mutex _mutex;
  std::ofstream _out;
};

}  // namespace gameservice
