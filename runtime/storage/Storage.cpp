/*
 * Maps names onto paths below two root folders and does the file work on paths, turning system
 * errors into returned messages. The two halves are separate: the reading, writing, removing and
 * listing calls take any path as given, so a name from outside has to pass through applicationFile
 * or sdcardFile first. Writing and listing are tied together by kTempPrefix, which marks the files
 * that a write has not yet renamed into place.
 */
#include "runtime/storage/Storage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>
#include "runtime/io/ReadFile.h"
#include "runtime/trace/Trace.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Takes the errno value as an argument so that the caller can save it before a cleanup call
// overwrites it.
Error failure(const std::string& what, const fs::path& path, int err) {
  return Error{what + " " + path.string() + ": " + std::strerror(err)};
}

Error failure(const std::string& what, const fs::path& path, const std::error_code& ec) {
  return Error{what + " " + path.string() + ": " + ec.message()};
}

// write() may accept fewer bytes than asked, so the loop continues from what is done and retries
// when a signal interrupts it. A result of zero counts as failure, which keeps the loop from
// spinning forever. An empty span succeeds without any call.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be opened or flushed only loses that.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Storage::Storage(Path applicationDir, Path sdcardDir)
    : applicationDir_(std::move(applicationDir)), sdcardDir_(std::move(sdcardDir)) {}

std::optional<std::string> Storage::safeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
  // stop before it and NUL would pass.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

std::optional<Storage::Path> Storage::applicationFile(std::string_view name) const {
  auto safe = safeName(name);
  if (!safe) return std::nullopt;
  return applicationDir_ / *safe;
}

std::optional<Storage::Path> Storage::sdcardFile(std::string_view devicePath) const {
  if (devicePath.find('\0') != std::string_view::npos) return std::nullopt;
  std::string p(devicePath);
  std::replace(p.begin(), p.end(), '\\', '/');
  constexpr std::string_view kRoot = "/sdcard";
  // The character after the root must be a slash or the end, so "/sdcard" passes and "/sdcards/a"
  // does not.
  if (p.compare(0, kRoot.size(), kRoot) != 0 || (p.size() > kRoot.size() && p[kRoot.size()] != '/'))
    return std::nullopt;
  std::vector<std::string> parts;
  std::size_t start = kRoot.size();
  // start sits on a slash at the top of each pass, and the part runs up to the next slash or the
  // end. "/sdcard/a/../b" pushes a, pops it and pushes b, giving b inside the folder; "/sdcard/.."
  // finds nothing to pop and is refused.
  while (start < p.size()) {
    std::size_t end = p.find('/', start + 1);
    if (end == std::string::npos) end = p.size();
    const std::string part = p.substr(start + 1, end - start - 1);
    start = end;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  Path out = sdcardDir_;
  for (const std::string& part : parts) out /= part;
  return out;
}

bool Storage::exists(const Path& path) const {
  std::error_code ec;
  return fs::exists(path, ec);
}

Result<std::vector<std::uint8_t>> Storage::readBytes(const Path& path) const {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return Error{"read " + path.string() + ": not a file"};
  auto bytes = readFileBytes(path);
  if (!bytes) return Error{"read " + path.string() + ": cannot open or read"};
  return std::move(*bytes);
}

Status Storage::writeBytes(const Path& path, std::span<const std::uint8_t> bytes) {
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..")
    return Error{"write " + path.string() + ": not a file name"};
  const Path folder = path.has_parent_path() ? path.parent_path() : Path(".");
  // The temporary file shares the target's folder because rename() cannot cross file systems. For
  // "save.dat" it is ".~save.dat.tmp".
  const Path temp = folder / (std::string(kTempPrefix) + name + ".tmp");

  // O_TRUNC empties a leftover from an interrupted write, and O_NOFOLLOW makes the open fail if
  // the temporary name is a symbolic link.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return failure("write", temp, errno);
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeErr = errno;
  // close() comes first in the condition so the descriptor is released even after a failed write.
  // Its own failure counts too, but an earlier write error takes precedence in the message.
  if (::close(fd) != 0 || !written) {
    const int err = written ? errno : writeErr;
    ::unlink(temp.c_str());
    return failure("write", temp, err);
  }
  if (failBeforeRename_) return Error{"write " + path.string() + ": simulated failure before rename"};
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return failure("rename onto", path, err);
  }
  syncFolder(folder);
  if (tracing()) trace("file", "wrote " + path.string() + " (" + std::to_string(bytes.size()) + " bytes)");
  return {};
}

Status Storage::remove(const Path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) return failure("remove", path, ec);
  return {};
}

Result<std::vector<std::string>> Storage::list(const Path& folder) const {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return failure("list", folder, ec);
  std::vector<std::string> names;
  // On an error increment() turns the iterator into the end iterator, so the loop stops and the
  // check after it reports the failure instead of a partial list.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(kTempPrefix, 0) != 0) names.push_back(std::move(name));
  }
  if (ec) return failure("list", folder, ec);
  std::sort(names.begin(), names.end());
  return names;
}

Status Storage::makeDirs(const Path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return failure("create", folder, ec);
  if (!fs::is_directory(folder, ec)) return Error{"create " + folder.string() + ": not a folder"};
  return {};
}

}  // namespace rt
