#pragma once
// Reading a whole file at once: pictures, descriptions, sounds, save files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

/// The file's bytes, or nullopt when it cannot be opened or read in full.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path);
/// The file's bytes as text (not checked as UTF-8), or nullopt as above.
std::optional<std::string> readFileText(const std::filesystem::path& path);

}  // namespace rt
