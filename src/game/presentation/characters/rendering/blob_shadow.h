#pragma once

#include "engine/base/maths.h"
#include "engine/base/per_app.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace torvane {

/// A round shadow on the ground, drawn while the graphics level has such shadows.
class BlobShadow : public Component {
 public:
  static bool AreShown();
  virtual void SetBlobMeshActiveOnGraphicsSettings();

 protected:
  void Awake() override;

  std::vector<Ref<MeshRenderer>> _meshRenderers;
};

/// The shadow of a piece of scenery, which falls away from the room's light.
class OrientedBlobShadow : public BlobShadow {
 public:
  /// Of a light whose shadows are at full strength.
  static constexpr float MAXIMUM_SHADOW_INTENSITY = 0.5f;
  /// Above the ground, so that the blob is not lost in it.
  static constexpr float SHADOW_HEIGHT_OFFSET = 0.01f;

  void Describe(Archive& archive) override;

  static void SetAndUpdateDirectionalLightOnBlobs(const Ref<Light>& directionalLight);
  void UpdateDirLight(const Ref<Light>& light);

  static inline PerApp<Ref<Light>> LastDirectionalLight;
  static inline PerApp<Event<const Ref<Light>&>> OnDirLightChanged;

 private:
  void Awake() override;

  Vector3 _shadowOffset{1, 0, 1};
};

/// Makes a character's shadow once, and shows or hides it.
class BlobShadowInfo : public Component {
 public:
  void Describe(Archive& archive) override;

  void InstantiateBlobShadow(const Ref<Transform>& parent);
  bool Visibility() const { return _visibility; }
  void SetVisibility(bool visible);

 private:
  /// The diameter; 0 for no shadow.
  float _size = 1;
  float _offset = 0.25f;
  Ref<Transform> _customParent;
  Ref<BlobShadow> _blobShadow;
  bool _visibility = false;
};

}  // namespace torvane
