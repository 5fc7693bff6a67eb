#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// A round shadow on the ground.
class BlobShadow : public Component {};

/// Makes a character's shadow once, and shows or hides it.
class BlobShadowInfo : public Component {
 public:
  void Describe(Archive& archive) override;

  void InstantiateBlobShadow(const Ref<Transform>& parent);
  void SetVisibility(bool visible);

 private:
  /// The diameter; 0 for no shadow.
  float _size = 1;
  float _offset = 0.25f;
  Ref<BlobShadow> _blobShadow;
};

}  // namespace torvane
