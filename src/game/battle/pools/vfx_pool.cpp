/*
 * Hands out visual effects and takes them back when their time is up or their character dies. Each
 * timed view has a place, the same index in `_countdowns` and `_tracked`, and `_places` finds it
 * by the view's instance id; the three must change together. Tick lowers the countdowns, switches
 * a view off for its fade, and then returns it to the base pool. A view that leaves turns its
 * place into a gap, so that places stay valid during a walk, and the gaps are closed only after
 * both walks.
 */
#include "game/battle/pools/vfx_pool.h"

#include "engine/async/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/log_helpers.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

template class TAddressablesGOPool<VFXView, std::string>;

namespace {

/// Longer than any room lasts.
constexpr float kLifetimeOnCharacter = 1000;
// Seconds added to the fade of an effect whose character has died.
constexpr float kLingerAfterDeath = 1;

}  // namespace

void VFXApplyData::Describe(Archive& archive) {
  TORVANE_KEYS(archive, "vfx", VFXKey);
  TORVANE_FIELDS(archive, VFXDelay, AttachToCharacter, RotateToForwardCharacter);
}

VFXPool::VFXPool() : Base(GamePool::RootPool()) {}

VFXPool::~VFXPool() = default;

// Gives null for an empty key or when the base pool has no view to give. The view is activated
// last, once it is placed, and no countdown starts here: without Track or Despawn it stays out.
Ref<VFXView> VFXPool::TrySpawn(std::string_view key, Vector3 position, Quaternion rotation,
                               const Ref<Transform>& parent) {
  const Ref<VFXView> view = key.empty() ? nullptr : Base::TrySpawn(std::string(key));
  if (!view) return nullptr;
  view->GetTransform()->SetPositionAndRotation(position, rotation);
  view->GetTransform()->SetParent(parent);
  view->GetSceneObject()->SetActive(true);
  return view;
}

void VFXPool::SpawnAndDestroy(std::string_view key, float timeToDestroy, Vector3 position, Quaternion rotation,
                              const Ref<Transform>& parent, const Action<Ref<VFXView>>& startAction) {
  const Ref<VFXView> view = TrySpawn(key, position, rotation, parent);
  if (!view) return;
  // Tracked before the action runs: if the action puts the view away, its entry is there to be
  // forgotten. The other way round, a view already back in the pool would get a countdown.
  Track(key, view, timeToDestroy);
  startAction(view);
}

void VFXPool::SpawnOnCharacterAndDestroy(std::string_view key, float destroyTime, const Character& character,
                                         const Action<Ref<VFXView>, Character>& startAction) {
  if (const Ref<VFXView> view = TryAttach(key, character, destroyTime)) startAction(view, character);
}

// Stays until it is put away or the character dies, as its countdown is too long to matter.
Ref<VFXView> VFXPool::TrySpawnOnCharacter(std::string_view key, const Character& character) {
  return TryAttach(key, character, kLifetimeOnCharacter);
}

Ref<VFXView> VFXPool::TryAttach(std::string_view key, const Character& character, float time) {
  if (!character) return nullptr;
  const Ref<Transform> body = character->GetTransform();
  const Ref<VFXView> view = TrySpawn(key, body->Position(), body->Rotation(), body);
  // Passing the character lets the view be found by IsCharacterHaveVFX, prolonged by Prolong and
  // removed on his death.
  if (view) Track(key, view, time, character);
  return view;
}

void VFXPool::SpawnOnCharacterWithCustomData(const VFXApplyData& data, const Ref<Entity>& entity) {
  if (!entity || !entity->GameObjectController) return;
  if (data.AttachToCharacter)
    return SpawnOnCharacterAndDestroy(data.VFXKey, data.VFXDelay, entity->GameObjectController);
  // Not attached, it stays where the character stood and outlives him.
  const Transform& body = *TransformOf(entity);
  SpawnAndDestroy(data.VFXKey, data.VFXDelay, body.Position(),
                  data.RotateToForwardCharacter ? Quaternion::LookRotation(body.Forward()) : Quaternion::Identity);
}

// An effect that is already fading does not count, because its parent is cleared when it is
// switched off.
bool VFXPool::IsCharacterHaveVFX(const Character& character, std::string_view key) const {
  for (const Tracked& tracked : _tracked) {
    if (tracked.Parent && tracked.Parent == character && tracked.View && tracked.Key == key) return true;
  }
  return false;
}

bool VFXPool::Prolong(const Ref<VFXView>& view, const Character& character, float time) {
  const std::optional<size_t> place = PlaceOf(view);
  if (!place) return false;
  Countdown& countdown = _countdowns[*place];
  if (countdown.IsDisabledVFX || !character || _tracked[*place].Parent != character) return false;
  // Set anew, not added to what is left: with 5 seconds to go, a `time` of 3 shortens the effect
  // to 3 seconds and its fade.
  countdown.RemainingTime = countdown.FadeTime + time;
  return true;
}

TimedVfx VFXPool::ShowFor(std::string_view key, float seconds, Vector3 position) {
  // The moment is set even if no view could be spawned; TakeAwayEarly checks the view as well.
  TimedVfx shown{.key = std::string(key), .until = Time::Now() + seconds};
  shown.view = TrySpawn(key, position, Quaternion::Identity, nullptr);
  if (shown.view) Track(key, shown.view, seconds);
  return shown;
}

float VFXPool::TakeAwayEarly(TimedVfx& shown) {
  // Emptying the caller's handle makes a second call return 0. Past `until` the view is left
  // alone, since the pool may have given it to someone else.
  const Ref<VFXView> view = std::exchange(shown.view, nullptr);
  const float left = shown.until - Time::Now();
  if (!view || left <= 0) return 0;
  // Restarts the countdown with the fade alone, so the view fades out instead of vanishing.
  Track(shown.key, view, 0);
  return left;
}

void VFXPool::DespawnAsync(std::string_view key, const Ref<VFXView>& view, float delaySecs) {
  if (view) Track(key, view, delaySecs);
}

void VFXPool::Despawn(const std::string& key, const Ref<VFXView>& view) {
  // Being put away may clear the field that the caller passed.
  const Ref<VFXView> despawned = view;
  Base::Despawn(key, despawned);
  Forget(despawned);
}

// The countdown covers the time shown and the fade: 3 seconds with a fade of 0.5 starts at 3.5, is
// switched off below 0.5 and goes back below 0. A view that is already tracked keeps its place and
// has its countdown, parent and key replaced, so no view holds two places.
void VFXPool::Track(std::string_view key, const Ref<VFXView>& view, float time, const Character& parent) {
  const float fade = view->DelayDestroyTime();
  const Countdown countdown{.RemainingTime = fade + time, .FadeTime = fade, .HasParent = !parent.IsEmpty()};
  if (const auto found = _places.find(view.InstanceId()); found != _places.end()) {
    _countdowns[found->second] = countdown;
    _tracked[found->second].Parent = parent;
    _tracked[found->second].Key = key;
    return;
  }
  // The size before the push is the index that the new entry gets in both lists.
  _places.emplace(view.InstanceId(), _countdowns.size());
  _countdowns.push_back(countdown);
  _tracked.push_back({.View = view, .Parent = parent, .Key = std::string(key), .Id = view.InstanceId()});
}

std::optional<size_t> VFXPool::PlaceOf(const Ref<VFXView>& view) const {
  // A destroyed view waits in the lists until its time is up, as though it had gone at once: it can be neither shown
  // nor put back.
  if (!view) return std::nullopt;
  const auto found = _places.find(view.InstanceId());
  return found != _places.end() ? std::optional(found->second) : std::nullopt;
}

void VFXPool::Forget(const Ref<VFXView>& view) {
  // Tests for an empty handle, not a destroyed view: the entry of a destroyed one is still found
  // by its id.
  const auto found = view.IsEmpty() ? _places.end() : _places.find(view.InstanceId());
  if (found == _places.end()) return;
  const size_t place = found->second;
  _places.erase(found);
  // The place is blanked, not erased, so the indices of the other views and of a walk in progress
  // still hold.
  _countdowns[place] = {.IsGap = true};
  _tracked[place] = {};
  ++_gaps;
}

void VFXPool::DespawnAt(size_t place) {
  // Copies, because Despawn blanks this entry before it returns.
  const Ref<VFXView> view = _tracked[place].View;
  const std::string key = _tracked[place].Key;
  if (view) return Despawn(key, view);
  // Destroyed meanwhile: there is nothing to put back.
  Forget(view);
}

void VFXPool::Tidy() {
  // As the scenes' roots do: the walks step over a gap for less than moving the others down costs.
  if (_gaps * 2 <= _countdowns.size()) return;
  size_t kept = 0;
  for (size_t i = 0; i < _countdowns.size(); ++i) {
    if (_countdowns[i].IsGap) continue;
    if (kept != i) {
      _countdowns[kept] = _countdowns[i];
      _tracked[kept] = std::move(_tracked[i]);
      // The id comes from the entry just moved; without this the map would point at the old place.
      _places[_tracked[kept].Id] = kept;
    }
    ++kept;
  }
  _countdowns.resize(kept);
  _tracked.resize(kept);
  _gaps = 0;
}

void VFXPool::ForgetAll() {
  _countdowns.clear();
  _tracked.clear();
  _places.clear();
  _gaps = 0;
}

// Tidy comes last because it moves entries, which would make the walks skip some.
void VFXPool::Tick() {
  UpdateDespawnVFXsWithTick();
  RemoveVFXFromDeadCharacters();
  Tidy();
}

// The walks go by place, up to the end that the lists had as they began: what is tracked meanwhile waits for the next
// frame, and an effect that is put away on the way leaves a gap, which they step over.
void VFXPool::UpdateDespawnVFXsWithTick() {
  for (size_t i = 0, end = _countdowns.size(); i < end; ++i) {
    if (_countdowns[i].IsGap) continue;
    if (const Countdown& due = _countdowns[i]; !due.IsDisabledVFX && due.RemainingTime < due.FadeTime) {
      // Switching it off may track another, which moves the lists (so its handle is a copy), or put this one away.
      if (const Ref<VFXView> view = _tracked[i].View) {
        view->DisableVFX();
        // Put away by its own switching off: the place is a gap now, and marking it would write to
        // an entry that is no longer in use.
        if (_countdowns[i].IsGap) continue;
        _countdowns[i].IsDisabledVFX = true;
        _countdowns[i].HasParent = false;
        _tracked[i].Parent = nullptr;
      }
    }
    // Taken afresh, since a reference from before DisableVFX may dangle once the list has grown.
    Countdown& countdown = _countdowns[i];
    countdown.RemainingTime -= Time::DeltaTime();
    if (countdown.RemainingTime < 0) DespawnAt(i);
  }
}

void VFXPool::RemoveVFXFromDeadCharacters() {
  for (size_t i = 0, end = _countdowns.size(); i < end; ++i) {
    // The flag repeats what `_tracked` knows, so views without a parent are passed over without
    // reading the second list.
    if (!_countdowns[i].HasParent) continue;
    const Character& parent = _tracked[i].Parent;
    if (!parent || parent->state != BaseGameObjectController::State::dead) continue;
    const Ref<VFXView> view = _tracked[i].View;
    if (!view) continue;
    if (view->ImmediateDespawnWithCharacterDeath()) {
      DespawnAt(i);
      continue;
    }
    view->DisableVFX();
    // It fades where he fell: his view may go back to the pool, and rise as the next monster, before it has gone.
    view->GetTransform()->SetParent(nullptr);
    if (_countdowns[i].IsGap) continue;
    const float fade = view->DelayDestroyTime();
    // Marked as switched off and left without a parent, so neither walk switches it off again.
    // With a fade of 0.5 it goes back after 1.5 seconds.
    _countdowns[i] = {.RemainingTime = fade + kLingerAfterDeath, .FadeTime = fade, .IsDisabledVFX = true};
    _tracked[i].Parent = nullptr;
  }
}

void VFXPool::DespawnAllOnSwitchLevel() {
  Base::DespawnAllOnSwitchLevel();
  // A countdown left over would later put back a view that the base pool has already dealt with.
  ForgetAll();
}

void VFXPool::ReleaseAllPoolsOnExitGame() {
  Base::ReleaseAllPoolsOnExitGame();
  ForgetAll();
}

void VFXPool::SafetyLog(const std::string& log) {
  if (Helpers::IsEnabledLogInEditor()) Base::SafetyLog(log);
}

}  // namespace torvane
