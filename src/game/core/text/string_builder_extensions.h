#pragma once

#include <string_view>

#include "game/prelude.h"

/// Searches within a part of a text. A match must lie wholly inside that part; without one, the answer is -1.
namespace torvane::StringBuilderExtensions {

int IndexOf(std::string_view sb, std::string_view value, int startIndex, int count, bool ignoreCase = false);
int LastIndexOf(std::string_view sb, std::string_view value, int startIndex, int count, bool ignoreCase = false);

inline int IndexOf(std::string_view sb, std::string_view value) { return IndexOf(sb, value, 0, Count(sb)); }
inline int LastIndexOf(std::string_view sb, std::string_view value) { return LastIndexOf(sb, value, 0, Count(sb)); }
inline bool Contains(std::string_view sb, std::string_view value) { return IndexOf(sb, value) != -1; }

}  // namespace torvane::StringBuilderExtensions
