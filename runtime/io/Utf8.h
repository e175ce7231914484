#pragma once
// UTF-8 checks for text that comes from outside (files, server replies): every such text is made
// valid where it is read, so nothing later (JSON writers, the text rasteriser) meets stray bytes.

#include <string>
#include <string_view>

namespace rt {

/// Whether `text` is well-formed UTF-8: no stray or truncated sequences, no overlong forms, no
/// surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

/// `text` with each ill-formed sequence replaced by U+FFFD (one per maximal ill-formed part, as the
/// Unicode standard recommends); valid text comes back unchanged.
std::string toValidUtf8(std::string_view text);

}  // namespace rt
