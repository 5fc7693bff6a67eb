/*
 * Passes moments of a run from the code that causes them to those who listen: each Invoke method
 * raises its event with the arguments unchanged, and the class keeps no record of them.
 */
#pragma once

#include "game/prelude.h"

namespace torvane {

class Entity;
// An enum class declared this way has int beneath it, so it can go by value without its
// enumerators.
enum class DamageType;

/// Where listeners attach to the notable moments of a run.
class GameEvents : public Object {
 public:
  void InvokePlayerReceivedDamage(float damage) { PlayerReceivedDamage.Raise(damage); }
  void InvokeEnemyReceivedDamage(const Ref<Entity>& entity, float damage, DamageType damageType, bool isHeadshot) {
    EnemyReceivedDamage.Raise(entity, damage, damageType, isHeadshot);
  }
  void InvokeRevivePlayer(bool isExtraLife) { RevivePlayer.Raise(isExtraLife); }
  void InvokeDropConsumables(float gold, float wRunes, float aRunes, float pRunes, float abyss) {
    DropConsumables.Raise(gold, wRunes, aRunes, pRunes, abyss);
  }
  void InvokeExperienceApplied(float playerLevel, float experienceCoef) {
    ExperienceApplied.Raise(playerLevel, experienceCoef);
  }

  // Empties this one event; the other four keep their listeners.
  void ClearAllEventsInEnemyReceivedDamage() { EnemyReceivedDamage.Clear(); }

  Event<float> PlayerReceivedDamage;
  Event<Ref<Entity>, float, DamageType, bool> EnemyReceivedDamage;
  Event<bool> RevivePlayer;
  Event<float, float, float, float, float> DropConsumables;
  Event<float, float> ExperienceApplied;
};

}  // namespace torvane
