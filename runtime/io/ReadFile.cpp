/*
 * Loads a whole file into a byte vector or a string through one shared template, so both fail
 * alike.
 */
#include "runtime/io/ReadFile.h"

#include <fstream>

namespace rt {
namespace {

template <typename Buffer>
std::optional<Buffer> readWhole(const std::filesystem::path& path) {
  // Opening at the end makes tellg() the size, hence the seek back to 0 before reading.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  Buffer out(static_cast<size_t>(size), 0);
  in.seekg(0);
  // An empty file skips the read and gives an empty buffer, not nullopt.
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path) {
  return readWhole<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> readFileText(const std::filesystem::path& path) {
  return readWhole<std::string>(path);
}

}  // namespace rt
