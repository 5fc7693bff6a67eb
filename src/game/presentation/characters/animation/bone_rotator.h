#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/core/records/serializable_pair.h"
#include "game/prelude.h"

namespace torvane {

/// Turns bones further than their animation does, by its blend.
class BoneRotator : public Component {
 public:
  void Describe(Archive& archive) override;

  std::vector<SerializablePair<Ref<Transform>, Vector3>> RotateBones;
  float BlendMode = 0;

 private:
  void LateUpdate() override;
};

/// The hero's attack pose for each kind of weapon.
class TransformNameRotationConfig : public Asset {
 public:
  struct RotationData {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, AnimType, TransformNameRotationPairs); }

    std::string AnimType;
    std::vector<SerializablePair<std::string, Vector3>> TransformNameRotationPairs;
  };

  void Describe(Archive& archive) override;

  std::vector<RotationData> RotationDatas;
};

}  // namespace torvane
