#pragma once

#include "engine/inject/inject.h"
#include "game/battle/components/tag.h"
#include "game/core/ecs/base_system.h"

namespace torvane {

class AbilitiesActivationConfig;
class Entity;
class IInputManager;
class LocalDataBase;
class ScreenManager;
class ShootingSystem;
class SpellGunSystem;

/// Teaches the spell gun in the second tutorial room: the main weapon is held back, and the hero meets the first enemy
/// with his spell gun. Where spells fire by themselves he fires it for the player, and the hint says so as the hero
/// first comes near; else the player is shown the button.
class TutorialSystem : public BaseSystem {
 public:
  /// The room in which the spell gun is taught.
  static constexpr int kSpellGunLevel = 1;

  void Start() override;
  void Stop() override;

  Ref<Entity> FindEntityByTag(Tag tag) const;

  /// Where the hero stands in this frame. Empty before he is found and after the room.
  std::optional<Vector3> PlayerPosition;

 private:
  /// How near the enemy the hero comes before the lesson begins.
  static constexpr float kTriggerDistance = 5;

  Task<> Run();
  /// Whether the spell gun was fired for the player.
  bool Demonstrate();
  void AimTheSpellGunOnly(const Ref<Entity>& hero, const Ref<Entity>& enemy);
  /// Where spells fire by themselves, and while the stick rests: turns the hero to the enemy and fires for him.
  bool CastForThePlayer(const Ref<Entity>& hero, const Ref<Transform>& heroView, Vector3 toEnemy);
  /// Else the first time he comes near: the spell gun is made ready and its button shown.
  bool ShowTheSpellGunOnce();
  /// The room's hint on the overlay: the button to press, or that his spells strike by themselves.
  void ShowTheHint();

  Inject<IInputManager> _inputManager;
  Inject<SpellGunSystem> _spellGunSystem;
  Inject<AbilitiesActivationConfig> _abilitiesActivationConfig;
  Inject<ShootingSystem> _shootingSystem;
  Inject<LocalDataBase> _localDataBase;
  Inject<ScreenManager> _screenManager;

  Task<> _cor;
  bool _isTriggered = false;
  bool _alreadyShowedExplain = false;
  float _triggerDist = kTriggerDistance;
};

}  // namespace torvane
