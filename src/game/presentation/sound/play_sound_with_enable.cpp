#include "engine/assets/content_check.h"
#include "engine/async/waits.h"
#include "engine/scene/component.h"
#include "engine/serial/archive.h"
#include "engine/serial/yaml.h"
#include "game/core/di_resolve.h"
#include "game/core/records/serializable_pair.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

/// Plays some sounds, each after its delay in real seconds, whenever it is enabled.
class PlaySoundWithEnable : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _playSounds);
    // Each is a sound event, which the content check looks for as it does every other sound key.
    if (!archive.IsReading() || !archive.Node()) return;
    for (const auto& [delay, sound] : _playSounds) ContentCheck::ExpectKey("sound", sound, archive.Node()->Where());
  }

 private:
  void OnEnable() override {
    for (const auto& [delay, sound] : _playSounds) StartCoroutine(PlayAfter(delay, sound));
  }

  Task<> PlayAfter(float delay, std::string sound) {
    co_await DelayRealtime(delay);
    if (!_soundManager) _soundManager = DiResolve::ResolveDependency<ISoundManager>();
    if (_soundManager) _soundManager->OneShotSound(sound);
  }

  std::vector<SerializablePair<float, std::string>> _playSounds;
  Ref<ISoundManager> _soundManager;
};
TORVANE_TYPE(PlaySoundWithEnable);

}  // namespace torvane
