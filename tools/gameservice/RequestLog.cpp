#include "tools/gameservice/RequestLog.h"

namespace gameservice {

namespace {
// Paths come from the request: no newline or space of theirs may split a line of the log.
std::string printable(std::string text) {
  for (auto& c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) c = '?';
  return text;
}
}  // namespace

RequestLog::RequestLog(const std::filesystem::path& file) : _out(file, std::ios::app) {}

void RequestLog::write(std::int64_t time, const std::string& method, const std::string& path,
                       const std::string& action, int status) {
  std::lock_guard lock(_mutex);
  if (!_out) return;
  _out << time << ' ' << method << ' ' << printable(path) << ' ' << (action.empty() ? "-" : printable(action))
       << ' ' << status << '\n';
  _out.flush();
}

}  // namespace gameservice
