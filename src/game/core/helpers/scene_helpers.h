#pragma once

#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/action.h"
#include "engine/base/maths.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/prelude.h"

namespace engine {
class Animator;
class Material;
class NavMeshAgent;
class Renderer;
class RenderTexture;
class Texture;
}  // namespace engine

namespace torvane {

class IAnimator;

/// Conveniences over the engine's navigation mesh, scenes, animators and materials.
namespace Helpers {

/// The nearest point of the mesh within the radius; `positionRaw` itself when there is none.
Vector3 SelectPositionOnNavMesh(const Vector3& positionRaw, float radius, int areaMask = -1);
/// The same, empty when the mesh has no point within the radius.
std::optional<Vector3> TrySelectPositionOnNavMesh(const Vector3& positionRaw, float radius, int areaMask = -1);
/// Where the mesh's edge would stop the agent walking that way; its own position when nothing would.
Vector3 FindNavMeshEdge(const Vector3& forwardVector, const Ref<NavMeshAgent>& agent);
/// The id of the agent type of that exact name; nothing when none has it.
std::optional<int> TryGetNavMeshAgentId(std::string_view agentName);

/// Every device that the engine runs on supports its one colour format.
Shared<RenderTexture> GetSupportedRenderTextureFormat(int width, int height);
Shared<Texture> GetSupportedTexture2D(int width, int height, bool useMipMap);

void SetAnimatorTriggerAndResetOther(const Ref<IAnimator>& view, std::string_view triggerName);
void SetAnimatorTriggerAndResetOther(const Ref<Animator>& animator, std::string_view triggerName);
void DestroyAllChildren(const Ref<Transform>& transform);
/// Switches the object, or each of the objects, that are still there on or off.
void SetActive(const Ref<SceneObject>& object, bool active);
void SetActive(const std::vector<Ref<SceneObject>>& objects, bool active);
inline int RemoveFromLayerMask(int mask, int removeLayer) { return mask & ~(1 << (removeLayer & 31)); }
/// On each renderer's own materials, not the shared ones.
void ActionOnMaterialsWithRenderers(const std::vector<Ref<Renderer>>& renderers, const Action<Ref<Material>>& action);

/// Stops the routine in `handle`, then starts the one that `start` makes: a task runs as soon as it is made.
void RestartCoroutine(const Ref<Component>& component, Task<>& handle, const std::function<Task<>()>& start);
/// Calls `eachTick` once a frame for as long as the condition holds.
Task<> LoopTickCondition(Action<bool()> whileCondition, Action<> eachTick);

template <class T>
std::vector<Ref<T>> GetComponentsFromScene(const Ref<Scene>& scene, bool includeInactive = false) {
  std::vector<Ref<T>> found;
  if (!scene) return found;
  for (const auto& root : scene->RootObjects())
    std::ranges::copy(root->GetComponentsInChildren<T>(includeInactive), std::back_inserter(found));
  return found;
}

template <class T>
Ref<T> GetComponentFromScene(const Ref<Scene>& scene, bool includeInactive = false) {
  const std::vector<Ref<T>> found = GetComponentsFromScene<T>(scene, includeInactive);
  return found.empty() ? nullptr : found.front();
}

/// The content files with that extension, each as "Assets/" and its path.
std::vector<std::string> FindAssetPathsWithExtension(std::string_view fileExtension);
bool IsReleaseBuild();

}  // namespace Helpers

}  // namespace torvane
