#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace engine {
class Shader;
}  // namespace engine

namespace torvane {

/// The shaders of a battle, which are compiled while a room loads and not when they are first drawn.
class PreloadedShaderCollections : public Asset {
 public:
  void Describe(Archive& archive) override;

  void WarmUpAllShaders() const;

 private:
  std::vector<Shared<Shader>> _shaderCollections;
};

}  // namespace torvane
