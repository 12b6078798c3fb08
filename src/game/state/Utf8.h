#pragma once
// UTF-8 checks for texts that come from files or from the player.
#include <string>
#include <string_view>

namespace utf8 {

bool IsValid(std::string_view text);
// The text with every invalid byte sequence replaced by U+FFFD, as .NET's decoder does.
std::string Repaired(std::string_view text);

}  // namespace utf8
