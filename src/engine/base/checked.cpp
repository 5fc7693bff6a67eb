/*
 * Words and throws the `RangeError`s of the checked lookups, which keeps the formatting library
 * out of the header.
 */
#include "engine/base/checked.h"

#include <fmt/format.h>

namespace engine::detail {

void ThrowBadIndex(int64_t index, int64_t size) {
  throw RangeError(fmt::format("Index {} is outside a list of {}", index, size));
}

void ThrowMissingKey(std::string_view key) { throw RangeError(fmt::format("The key '{}' is not present", key)); }

// The number becomes text first, so this calls the overload above and not itself.
void ThrowMissingKey(int64_t key) { ThrowMissingKey(fmt::to_string(key)); }

}  // namespace engine::detail
