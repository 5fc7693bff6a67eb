#include "game/presentation/characters/blob_shadow.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(BlobShadowInfo);

void BlobShadowInfo::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _size, _offset);
}

}  // namespace torvane
