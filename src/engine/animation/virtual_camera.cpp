#include "engine/animation/virtual_camera.h"

#include <array>

#include "engine/animation/running_list.h"
#include "engine/app/frame.h"
#include "engine/async/time.h"
#include "engine/base/per_app.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

/// What is left of a gap when its damping time has passed.
constexpr float kDampingResidue = 0.01f;
/// A resize's frame and the next, whose layout pass has caught up with the new size.
constexpr int kResizeCutFrames = 2;

/// How far ahead a view's line of sight meets the ground; empty for one that looks level or up, or stands below it.
std::optional<float> DistanceToGround(const CameraView& view, float ground) {
  constexpr float kLeastDrop = 0.05f;
  const float drop = -(view.rotation * Vector3::Forward).y;
  if (drop < kLeastDrop || view.position.y <= ground) return std::nullopt;
  return (view.position.y - ground) / drop;
}

/// Part of the way from one view to another, both looking down at the ground: it looks at a point that moves straight
/// from where the one looks to where the other does, from a distance between theirs, and frames as much round it as
/// lies between what they frame. Blending where the camera stands instead, a high view that looks on far ahead would
/// sweep the sight of a low one far past both. Empty where either looks level or up.
std::optional<CameraView> BlendAboutTheGround(const CameraView& from, const CameraView& to, float t, float ground) {
  const std::optional<float> fromDistance = DistanceToGround(from, ground);
  const std::optional<float> toDistance = DistanceToGround(to, ground);
  if (!fromDistance || !toDistance) return std::nullopt;
  const Vector3 fromFocus = from.position + from.rotation * Vector3::Forward * *fromDistance;
  const Vector3 toFocus = to.position + to.rotation * Vector3::Forward * *toDistance;
  const auto halfFrame = [](float ahead, float fieldOfView) { return ahead * std::tan(fieldOfView / 2 * Deg2Rad); };
  const float distance = Lerp(*fromDistance, *toDistance, t);
  const float framed = Lerp(halfFrame(*fromDistance, from.fieldOfView), halfFrame(*toDistance, to.fieldOfView), t);
  const Quaternion rotation = Quaternion::Slerp(from.rotation, to.rotation, t);
  return CameraView{Vector3::Lerp(fromFocus, toFocus, t) - rotation * Vector3::Forward * distance, rotation,
                    2 * std::atan(framed / distance) * Rad2Deg};
}

PerApp<RunningList<VirtualCamera>> cameras;
PerApp<RunningList<CameraBrain>> brains;

void AdvanceCameras() {
  cameras->ForEach([](VirtualCamera& camera) { camera.Advance(Time::DeltaTime()); });
  // Blends go on while the game is paused, as it is under the screen that a change of camera goes with.
  brains->ForEach([](CameraBrain& brain) { brain.Advance(Time::UnscaledDeltaTime()); });
}

TORVANE_FRAME_STEP(FramePhase::LateUpdate, 10, AdvanceCameras);

Ref<VirtualCamera> HighestPriorityCamera() {
  Ref<VirtualCamera> best;
  for (const Ref<VirtualCamera>& camera : cameras->Components()) {
    if (camera && (!best || camera->priority >= best->priority)) best = camera;
  }
  return best;
}

/// The noise's rows that a shake reads, each far enough from the others that their wobbles are unrelated: one for each
/// axis, after the shake's own row, which keeps its moves and its turns apart.
constexpr std::array<float, 3> kAxisRows = {0.3f, 7.6f, 15.4f};
constexpr float kMovesRow = 0;
constexpr float kTurnsRow = 31;

/// Three unrelated wobbles in -1..1.
Vector3 Wobble(Vector3 times, float seed) {
  const auto noise = [&](int axis) { return 2 * PerlinNoise(times[axis], seed + kAxisRows[axis]) - 1; };
  return {noise(0), noise(1), noise(2)};
}

}  // namespace

TORVANE_TYPE(NoiseSettings);
TORVANE_TYPE(VirtualCamera);
TORVANE_TYPE(CameraBrain);

void NoiseSettings::Describe(Archive& archive) { TORVANE_FIELDS(archive, position, rotation, frequency); }

Vector3 NoiseSettings::PositionAt(float time, Vector3 offsets) const {
  return Vector3::Scale(Wobble(offsets + Vector3::One * time * frequency, kMovesRow), position);
}

Vector3 NoiseSettings::RotationAt(float time, Vector3 offsets) const {
  return Vector3::Scale(Wobble(offsets + Vector3::One * time * frequency, kTurnsRow), rotation);
}

void VirtualCamera::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, priority, fieldOfView, cameraDistance, damping, trackedObjectOffset, noiseProfile,
                 amplitudeGain, frequencyGain);
  TORVANE_OPTIONAL_FIELDS(archive, follow, lookAt, confiner);
}

void VirtualCamera::Advance(float deltaTime) {
  Transform& transform = *GetTransform();
  if (follow) {
    Vector3 wanted = follow->Position() + trackedObjectOffset - transform.Forward() * cameraDistance;
    if (confiner) wanted = confiner->ClosestPoint(wanted);
    Vector3 gap = transform.InverseTransformDirection(wanted - transform.Position());
    // A resized window cuts to its own view rather than glide there, which a pause, with no time passing, would hold
    // off until the game goes on. The frame after it cuts too: what the follow is confined by may be measured from a
    // layout that only that frame's layout pass brings up to the new size.
    const Vector2Int screen = Screen::Size();
    if (std::exchange(_followedScreen, screen) != screen) _resizeCuts = kResizeCutFrames;
    const bool cuts = _resizeCuts > 0;
    if (cuts) --_resizeCuts;
    for (int axis = 0; axis < 3 && _hasFollowed && !cuts; ++axis) {
      if (damping[axis] > 0) gap[axis] *= 1 - std::pow(kDampingResidue, deltaTime / damping[axis]);
    }
    transform.Translate(gap);
  }
  _hasFollowed = static_cast<bool>(follow);
  if (lookAt) transform.LookAt(lookAt->Position() + trackedObjectOffset);
  if (noiseProfile) _noiseTime += Time::UnscaledDeltaTime() * frequencyGain;
}

CameraView VirtualCamera::View() const {
  CameraView view{GetTransform()->Position(), GetTransform()->Rotation(), fieldOfView};
  if (confiner) view.position = confiner->ClosestPoint(view.position);
  if (noiseProfile && amplitudeGain != 0) {
    view.position += view.rotation * noiseProfile->PositionAt(_noiseTime) * amplitudeGain;
    view.rotation *= Quaternion::Euler(noiseProfile->RotationAt(_noiseTime) * amplitudeGain);
  }
  return view;
}

void VirtualCamera::OnEnable() {
  cameras->Add(this);
  _hasFollowed = false;
  _followedScreen = Screen::Size();
}

void VirtualCamera::OnDisable() { cameras->Remove(this); }

void CameraBrain::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, defaultBlendTime);
  TORVANE_OPTIONAL_FIELDS(archive, groundHeight);
}

void CameraBrain::Override(Ref<VirtualCamera> camera, float blendSeconds) {
  _override = std::move(camera);
  _overrideBlend = blendSeconds;
}

void CameraBrain::Advance(float deltaTime) {
  const Ref<VirtualCamera> chosen = _override ? _override : HighestPriorityCamera();
  if (!chosen) return;
  if (std::exchange(_active, chosen) != chosen && _shown) {
    _blendStart = *_shown;
    _blendElapsed = 0;
    _blendLength = _override ? _overrideBlend : defaultBlendTime;
  }

  CameraView view = chosen->View();
  _blendElapsed += deltaTime;
  if (IsBlending()) {
    const float t = SmoothStep(0, 1, _blendElapsed / _blendLength);
    const std::optional<CameraView> aboutTheGround =
        groundHeight ? BlendAboutTheGround(_blendStart, view, t, *groundHeight) : std::nullopt;
    view = aboutTheGround ? *aboutTheGround
                          : CameraView{Vector3::Lerp(_blendStart.position, view.position, t),
                                       Quaternion::Slerp(_blendStart.rotation, view.rotation, t),
                                       Lerp(_blendStart.fieldOfView, view.fieldOfView, t)};
  }
  _shown = view;
  GetTransform()->SetPositionAndRotation(view.position, view.rotation);
  if (const Ref<Camera> camera = GetComponent<Camera>()) camera->fieldOfView = view.fieldOfView;
}

void CameraBrain::OnEnable() { brains->Add(this); }

void CameraBrain::OnDisable() {
  brains->Remove(this);
  _shown.reset();
}

}  // namespace engine
