/*
 * Wraps common engine calls on the navigation mesh, scene objects, animators, materials,
 * coroutines and content files. Several functions accept empty handles and skip them, namely both
 * `SetActive` and both animator overloads and the material loop; the others use their handles
 * unchecked. The overloads for a view and for a list pass their work on to the one for a single
 * object.
 */
#include "game/core/helpers/scene_helpers.h"

#include "engine/animation/animator.h"
#include "engine/assets/content.h"
#include "engine/async/waits.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/views/character_interfaces.h"

namespace torvane {

namespace Helpers {

Vector3 SelectPositionOnNavMesh(const Vector3& positionRaw, float radius, int areaMask) {
  // The fallback may lie off the mesh; a caller that must know calls `TrySelectPositionOnNavMesh`.
  return TrySelectPositionOnNavMesh(positionRaw, radius, areaMask).value_or(positionRaw);
}

std::optional<Vector3> TrySelectPositionOnNavMesh(const Vector3& positionRaw, float radius, int areaMask) {
  // A negative radius counts by its size.
  const std::optional<NavMeshHit> hit = NavMesh::SamplePosition(positionRaw, std::abs(radius), areaMask);
  return hit ? std::optional(hit->position) : std::nullopt;
}

Vector3 FindNavMeshEdge(const Vector3& forwardVector, const Ref<NavMeshAgent>& agent) {
  // The ray's reach scales with the vector's length: a unit vector looks 1000 units ahead, one of
  // length 0.5 only 500.
  constexpr float kBeyondAnyRoom = 1000;
  const Vector3 position = agent->GetTransform()->Position();
  const auto hit =
      agent->IsActiveAndEnabled() ? agent->Raycast(position + forwardVector * kBeyondAnyRoom) : std::nullopt;
  return hit ? hit->position : position;
}

std::optional<int> TryGetNavMeshAgentId(std::string_view agentName) {
  const std::optional<int> agentId = NavMesh::FindAgentType(agentName);
  // An empty optional compares less than any number, so this one test turns away both an unknown
  // name and a negative id.
  return agentId >= 0 ? agentId : std::nullopt;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
  for (const Ref<SceneObject>& object : objects) SetActive(object, active);
}

Shared<RenderTexture> GetSupportedRenderTextureFormat(int width, int height) {
  return New<RenderTexture>(width, height);
}

Shared<Texture> GetSupportedTexture2D(int width, int height, bool useMipMap) {
  return New<Texture>(Bitmap(width, height, Color::White), TextureOptions{.mipmaps = useMipMap});
}

void SetAnimatorTriggerAndResetOther(const Ref<IAnimator>& view, std::string_view triggerName) {
  SetAnimatorTriggerAndResetOther(view ? view->GetAnimator() : nullptr, triggerName);
}

void SetAnimatorTriggerAndResetOther(const Ref<Animator>& animator, std::string_view triggerName) {
  if (!animator) return;
  // The reset has to come first, or it would clear the trigger set below. It drops triggers still
  // waiting from earlier calls, which could otherwise start a transition later.
  animator->ResetAllTriggers();
  animator->SetTrigger(triggerName);
}

void DestroyAllChildren(const Ref<Transform>& transform) {
  // Loops over a copy, so the loop stays valid if destroying a child changes the transform's own
  // list.
  for (const Shared<SceneObject>& child : std::vector(transform->ChildObjects())) Destroy(child);
}

void ActionOnMaterialsWithRenderers(const std::vector<Ref<Renderer>>& renderers, const Action<Ref<Material>>& action) {
  for (const Ref<Renderer>& renderer : renderers) {
    if (!renderer || !action) continue;
    for (const Shared<Material>& material : renderer->Materials()) {
      if (material) action(material);
    }
  }
}

void RestartCoroutine(const Ref<Component>& component, Task<>& handle, const std::function<Task<>()>& start) {
  // `start` is called only after the old routine is stopped, because the new task runs at once and
  // the two would otherwise overlap. Overwriting the handle first would lose the means to stop the
  // old one.
  component->StopCoroutine(handle);
  handle = component->StartCoroutine(start());
}

// Both actions are taken by value so that the coroutine owns them; references could dangle after
// the first wait. The condition is tested before the first tick, so there may be no tick at all.
Task<> LoopTickCondition(Action<bool()> whileCondition, Action<> eachTick) {
  while (whileCondition()) {
    eachTick();
    co_await NextFrame();
  }
}

std::vector<std::string> FindAssetPathsWithExtension(std::string_view fileExtension) {
  // "png" and ".png" ask for the same files. An empty text or a lone "." finds nothing.
  if (fileExtension.starts_with('.')) fileExtension.remove_prefix(1);
  if (fileExtension.empty()) return {};
  std::vector<std::string> paths = Content::Files("", fmt::format(".{}", fileExtension));
  for (std::string& path : paths) path.insert(0, "Assets/");
  return paths;
}

bool IsReleaseBuild() {
#ifdef NDEBUG
  return true;
#else
  return false;
#endif
}

}  // namespace Helpers

}  // namespace torvane
