/*
 * Wraps a number or a message with its position and style into screen data, and hands it to the
 * damage view manager.
 */
#include "game/battle/characters/factories/show_damage_factory.h"

#include "game/ui/run/damage/damage_view_manager.h"

namespace torvane {

void ShowDamageFactory::CreateIntDamage(const Vector3& position, int amount, std::string_view damageType) {
  // The style is copied into a string of its own, so the screen data does not depend on the
  // caller's buffer.
  _damageViewManager->AddDamage(DamageIntScreenData{amount, position, std::string(damageType)});
}

void ShowDamageFactory::CreateMessageDamage(const Vector3& position, std::string_view message,
                                            std::string_view damageType) {
  _damageViewManager->AddDamage(DamageStringScreenData{std::string(message), position, std::string(damageType)});
}

}  // namespace torvane
