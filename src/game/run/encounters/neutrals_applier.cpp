/*
 * Starts each kind of meeting by building its encounter object and calling the method that opens
 * it. All entries pass through Begin, the sharpers by way of MeetSharper, so _encounter holds one
 * meeting at a time. That hold matters because the entry returns while the offer is still on
 * screen, and the player's answer arrives later at the encounter's callbacks. Starting another
 * meeting drops the hold on the one before.
 */
#include "game/run/encounters/neutrals_applier.h"

#include "engine/inject/container.h"
#include "game/run/encounters/offer_encounters.h"
#include "game/run/encounters/sharper_encounter.h"

namespace torvane {

// The template can be defined here, outside the header, because its uses are all in this file. T
// needs a constructor that takes the hero, the neutral and the entity manager, in that order.
template <class T>
Ref<T> NeutralsApplier::Begin(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager) {
  const Shared<T> encounter = _container->Create<T>(player, neutralEntity, entityManager);
  // Stored before the caller starts the meeting, so the encounter outlives this function's own
  // pointer to it.
  _encounter = encounter;
  return encounter;
}

// The kind comes from the entry that was called; it is not read from the neutral entity or
// compared with it.
void NeutralsApplier::MeetSharper(NeutralNpcEnum sharperType, Ref<Entity> player, Ref<Entity> neutralEntity,
                                  Ref<EntityManager> entityManager, Action<> onScreenOpened) {
  Begin<SharperEncounter>(player, neutralEntity, entityManager)->Meet(sharperType, onScreenOpened);
}

void NeutralsApplier::MeetTheDevil(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                                   Ref<EntityManager> entityManager) {
  // The callback precedes the entity manager in this signature, while the gunsmith and the shrines
  // take them the other way round. Check the order when copying a call from one entry to another.
  Begin<DevilEncounter>(player, neutralEntity, entityManager)->Meet(onScreenOpened);
}

void NeutralsApplier::MeetGunsmith(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager,
                                   Action<> onScreenOpened) {
  Begin<GunsmithEncounter>(player, neutralEntity, entityManager)->Meet(onScreenOpened);
}

void NeutralsApplier::MeetShrine(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager,
                                 Action<> onScreenOpened) {
  Begin<ShrineEncounter>(player, neutralEntity, entityManager)->SetBlessingAbility(onScreenOpened);
}

void NeutralsApplier::MeetTimeShrine(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager,
                                     Action<> onScreenOpened) {
  // Shares its class with the ordinary shrine; only the opening method differs, and with it the
  // offer.
  Begin<ShrineEncounter>(player, neutralEntity, entityManager)->SetTimeShrineAbility(onScreenOpened);
}

void NeutralsApplier::MeetTheSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                                     Ref<EntityManager> entityManager) {
  // The sharper entries differ only in the kind they name, and each swaps its last two arguments
  // to suit MeetSharper.
  MeetSharper(NeutralNpcEnum::CardSharper, player, neutralEntity, entityManager, onScreenOpened);
}

void NeutralsApplier::MeetBossSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                                      Ref<EntityManager> entityManager) {
  MeetSharper(NeutralNpcEnum::BossCardSharper, player, neutralEntity, entityManager, onScreenOpened);
}

void NeutralsApplier::MeetDarkSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                                      Ref<EntityManager> entityManager) {
  MeetSharper(NeutralNpcEnum::DarkSharper, player, neutralEntity, entityManager, onScreenOpened);
}

void NeutralsApplier::MeetDarkBadSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                                         Ref<EntityManager> entityManager) {
  MeetSharper(NeutralNpcEnum::BadDarkSharper, player, neutralEntity, entityManager, onScreenOpened);
}

void NeutralsApplier::MeetAdsSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                                     Ref<EntityManager> entityManager) {
  MeetSharper(NeutralNpcEnum::AdsCardSharper, player, neutralEntity, entityManager, onScreenOpened);
}

void NeutralsApplier::MeetStartSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                                       Ref<EntityManager> entityManager) {
  MeetSharper(NeutralNpcEnum::StartSharper, player, neutralEntity, entityManager, onScreenOpened);
}

void NeutralsApplier::MeetDungeonAdsSharper(Ref<Entity> player, Ref<Entity> neutralEntity, Action<> onScreenOpened,
                                            Ref<EntityManager> entityManager) {
  MeetSharper(NeutralNpcEnum::DungeonAdsCardSharper, player, neutralEntity, entityManager, onScreenOpened);
}

}  // namespace torvane
