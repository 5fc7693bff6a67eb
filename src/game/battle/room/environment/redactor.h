#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// A tool of the level editor. The room build removes its object from an environment scene.
class IRedactorObject {
 public:
  virtual ~IRedactorObject() = default;
};

/// The level editor's grid.
class RedactorGameField : public Component, public virtual IRedactorObject {
 public:
  void Describe(Archive& archive) override;

  int width = 7;
  int height = 13;
  int thickness = 3;
  Vector3 right = Vector3::Right;
  Vector3 forward = Vector3::Forward;
};

/// The light and the fog that an environment is drawn with.
struct RuntimeRendererSettings {
  void Describe(Archive& archive);

  Color environmentColorLightning;
  bool fog = false;
  Vector2 fogRange;
  Color fogColor;
};

/// What the level editor remembers of an environment.
class EnvironmentRedactorData : public Asset {
 public:
  void Describe(Archive& archive) override;

  RuntimeRendererSettings rendererSettings;
  bool layout = false;
  std::string createDate;
  std::string sizeType;
};

}  // namespace torvane
