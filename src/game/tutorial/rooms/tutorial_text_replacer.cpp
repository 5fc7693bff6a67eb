#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/effects/spells/abilities_activation_config.h"

namespace torvane {

/// Picks the words of a hint for the way the player's spells fire: by his hand, or by themselves.
class TutorialTextReplacer : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_KEYS(archive, "term", _usualTerm, _autoTerm);
  }

  void OnInjected() override {
    GetComponent<Text>()->SetTerm(_abilitiesActivationConfig->AutoActivation ? _autoTerm : _usualTerm);
  }

 private:
  std::string _usualTerm;
  std::string _autoTerm;
  Inject<AbilitiesActivationConfig> _abilitiesActivationConfig;
};
TORVANE_TYPE(TutorialTextReplacer);

}  // namespace torvane
