#pragma once

#include "game/prelude.h"

namespace torvane {

class Entity;
class EntityManager;
enum class NeutralNpcEnum;

/// Runs the hero's meetings with neutral characters. Each hides him and the battle's screens, makes its offer, applies
/// the answer and hands the room back. `onScreenOpened` is called when the offer's screen opens.
class NeutralsApplier : public Object {
 public:
  /// The gems that the last replay of a dark sharper costs.
  static constexpr int BAD_SHARPER_REUSE_COST = 25;

  void MeetTheDevil(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                    Ref<EntityManager> entityManager);
  void MeetGunsmith(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager,
                    Action<> onScreenOpened);
  void MeetShrine(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager,
                  Action<> onScreenOpened);
  void MeetTimeShrine(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager,
                      Action<> onScreenOpened);

  void MeetTheSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                      Ref<EntityManager> entityManager);
  void MeetBossSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                       Ref<EntityManager> entityManager);
  void MeetDarkSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                       Ref<EntityManager> entityManager);
  void MeetDarkBadSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                          Ref<EntityManager> entityManager);
  void MeetAdsSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                      Ref<EntityManager> entityManager);
  void MeetStartSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                        Ref<EntityManager> entityManager);
  void MeetDungeonAdsSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                             Ref<EntityManager> entityManager);

 private:
  /// Replaces the previous meeting.
  template <class T>
  Ref<T> Begin(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager);
  /// Every sharper plays the same meeting, with the cards and prices of his kind.
  void MeetSharper(NeutralNpcEnum sharperType, Ref<Entity> player, Ref<Entity> neutralEntity,
                   Ref<EntityManager> entityManager, Action<> onScreenOpened);

  Inject<Container> _container;
  Shared<Object> _encounter;
};

}  // namespace torvane
