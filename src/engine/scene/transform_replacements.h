#pragma once

#include <cstdint>

namespace engine {

/// How many times an object's transform has been replaced by one of another kind (a `RectTransform` added to it), for
/// a system that keeps raw pointers to its objects' transforms and so need look at them again only once this moves.
uint64_t TransformReplacements();

}  // namespace engine
