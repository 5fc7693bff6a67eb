#pragma once

#include "game/data/parameters/parameters_data_collection.h"

namespace torvane {

class BaseEffectHelperLinks;
class Entity;
class EntityManager;

class EnemyView;

// Short ways to the characters that statuses, hazards and abilities act on.

/// A character's own parameters.
ParametersDataCollection& MainParamsOf(const Ref<Entity>& character);
/// The character who carries a tick entity; empty when he has gone.
Ref<Entity> OwnerOf(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager);
/// Empty for anyone but a monster.
Ref<EnemyView> EnemyViewOf(const Ref<Entity>& character);
bool IsHero(const Ref<Entity>& character);
/// The middle of the drawn body.
Vector3 BodyCentreOf(const Ref<Entity>& character);
/// Where a monster's visual effects attach, or else the middle of the body.
Vector3 HitPointOf(const Ref<Entity>& character);
/// Empty when the shooter aims at nobody.
Ref<Entity> AimedEnemyOf(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager);
/// Whether a monster is out of the reach of statuses just now.
bool IgnoresBadEffects(const Ref<Entity>& enemy);
/// Waits for the end of the frame and tells whether the enemy still stands then. A burst of frost that reaches its
/// enemies one a frame passes over one who has fallen since it went off, as an area's blow does: its status would
/// settle on his corpse, or on one who waits with no health left to burst.
Task<bool> StandsAtTheFramesEnd(Ref<Entity> enemy, Ref<EntityManager> entityManager);
/// Shows a visual effect among the icons over a character's head.
void ShowOverHead(const BaseEffectHelperLinks& links, const Ref<Entity>& character, std::string_view vfxName,
                  float seconds);

}  // namespace torvane
