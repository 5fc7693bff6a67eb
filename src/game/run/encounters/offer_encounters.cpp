/*
 * Plays the meetings with the devil, the two shrines and the gunsmith. Each hides the battle,
 * settles the offer, opens a screen with callbacks and returns; the gift, the marking as met and
 * the leaving wait for the player's answer. LastShrineAbility in the run's progress carries an
 * unanswered shrine offer across a restart, and the answer clears it. Since leaving stores the
 * run, a gift applied after it needs another store, while one applied before it does not.
 */
#include "game/run/encounters/offer_encounters.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/analytics/analytics.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/battle/characters/views/neutral_npc_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/logging/log_facade.h"
#include "game/data/damage_type.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/modes/rotational_mode_service.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/quest_strings.h"
#include "game/run/ability_granter.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/offers/encounter_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

namespace {

using Source = EventConstants::PassiveAbilitySource;

constexpr float kDevilsShare = 0.2f;
constexpr char kExtraTime[] = "ExtraTime";

}  // namespace

void DevilEncounter::Meet(Action<> onScreenOpened) {
  _abilitiesPoolManager->PoolData->AddDemonCount();
  EnablePlayerAndUI(false);
  // Drawn once and kept in a member, so the card, the gift and both analytics calls speak of the
  // same ability.
  _effectName = DrawPassive(
      _localDataBase->PlayerProgress->InDungeon() ? PoolConstants::DungeonDemonChest : PoolConstants::DemonChest,
      kHeal);
  _npcView->TriggerAnimation(false);
  FirebaseAnalyticsWrapper::Log("Devil random effect name :" + _effectName);

  _effect = _abilityGranter->Create(_effectName);
  // A fifth of the hero's full health, not of what he has left: a maximum of 523 gives 104.6,
  // rounded to 105.
  _price =
      Round(CharacteristicsComponent::Of(_player)->MainParams->FloatOr(CharacteristicsNames::HealthMax) * kDevilsShare);
  _offer = MakeOffer(Source::DEVIL, {_effectName});
  _abilitiesViewManager->GetDevilsOffer({this, [this](const Ref<BaseEffect>&) { Accept(); }}, _price,
                                        {this, [this] { Refuse(); }}, _effect, onScreenOpened);
}

void DevilEncounter::Accept() {
  ReportInteraction(QuestStrings::Devil);
  // Must come before Leave, whose store would otherwise keep him as unmet and bring him back.
  DeactivateAction(NeutralNpcEnum::Demon);
  ShowVfxOnPlayer("ShrineVFX_Demon");
  // Without an effect nothing is taken, given or logged, but the meeting still ends through Leave.
  if (_effect) {
    // This method does not subtract _price itself: it attaches this effect, and _price serves the
    // offer and the damage label.
    _abilityGranter->Attach(_abilityGranter->Create("$DevilHpTake"), _player);
    // With nothing drawn, his card is the heal: it acts at once, and is no ability to record.
    if (_effectName == kHeal) {
      AbilityGranter::Run(_effect, _player, _entityManager);
    } else {
      _abilityGranter->Grant(_effect, _player, AbilitySource::Demon);
    }
    _showDamageFactory->CreateIntDamage(_player->GameObjectController->GetTransform()->Position(), -RoundToInt(_price),
                                        DamageLabels::Default);
    _analytics->LogDevilMeet(_effectName, EventConstants::DevilResult::AGREED);
    WriteGettingPassiveAbilityAnalytics(_effectName, _offer);
  }
  // Follows the grant, so the store made on leaving already includes the ability and no second one
  // is needed.
  Leave();
}

void DevilEncounter::Refuse() {
  // He stays unmet, but the room goes on, and so does a timed mode's clock, which the meeting stopped.
  Leave();
  _rotationalModeService->PlayMode();
  _analytics->LogDevilMeet(_effectName, EventConstants::DevilResult::REFUSED);
  // The empty key marks the refusal, while _offer still names the ability he turned down.
  WriteGettingPassiveAbilityAnalytics("", _offer);
}

void ShrineEncounter::SetBlessingAbility(Action<> onScreenOpened) {
  EnablePlayerAndUI(false);
  ReportInteraction(QuestStrings::Shrine);

  // An offer that was open when the game closed is made again.
  PlayerProgress& run = *_localDataBase->PlayerProgress;
  // A name already stored is offered as it is, without another draw from the chest.
  if (run.LastShrineAbility.empty())
    run.LastShrineAbility =
        DrawPassive(run.InDungeon() ? PoolConstants::DungeonPriestChest : PoolConstants::PriestChest, "");
  // With an empty chest both cards are the heal.
  const std::string second = run.LastShrineAbility.empty() ? kHeal : run.LastShrineAbility;
  const Offer offer = MakeOffer(Source::PRIESTESS, {kHeal, second});

  const Action<> opened(this, [this, second, onScreenOpened] {
    // Stored as the screen opens, so a restart from then on finds the same name. A heal standing
    // in for an empty chest leaves nothing to keep.
    if (second != kHeal) _playerProgressManager->SaveGameSession();
    onScreenOpened();
  });
  // The callbacks copy the name and the offer, because these locals are gone by the time a card is
  // picked.
  ShowChoice(second, {this, [this, offer] { TakeBlessing(kHeal, offer); }},
             {this, [this, second, offer] { TakeBlessing(second, offer); }}, opened);
}

void ShrineEncounter::TakeBlessing(const std::string& name, const Offer& offer) {
  PlayShrineSound();
  // Cleared before either branch leaves and stores the run; otherwise the next shrine would offer
  // this ability again instead of drawing.
  _localDataBase->PlayerProgress->LastShrineAbility.clear();
  _abilitiesViewManager->OnNewEffectSelect(name);
  if (name == kHeal) {
    FinishWith(kHeal, NeutralNpcEnum::Angel);
  } else {
    // Granted before the leaving, whose store then covers it; the heal goes through FinishWith,
    // which acts after leaving and stores again.
    _abilityGranter->Grant(_abilityGranter->Create(name), _player, AbilitySource::Priest);
    OnShrineAbilityPickFinished(NeutralNpcEnum::Angel);
  }
  WriteGettingPassiveAbilityAnalytics(name, offer);
}

// Both cards are fixed here, so nothing is drawn or remembered for a restart, and no passive offer
// is logged.
void ShrineEncounter::SetTimeShrineAbility(Action<> onScreenOpened) {
  EnablePlayerAndUI(false);
  ReportInteraction(QuestStrings::Shrine);
  const auto take = [this](const char* effectName) {
    // Keeping the bare pointer is sound because both names are constant arrays that last as long
    // as the program.
    return Action<>(this, [this, effectName] {
      FinishWith(effectName, NeutralNpcEnum::TimeAngel);
      PlayShrineSound();
    });
  };
  ShowChoice(kExtraTime, take(kHeal), take(kExtraTime), onScreenOpened);
}

void ShrineEncounter::ShowChoice(const std::string& second, Action<> onFirst, Action<> onSecond,
                                 Action<> onScreenOpened) {
  const auto choice = New<BlessingScreenData>();
  choice->FirstEffect = _effectsBook->GetConfigByName(kHeal);
  choice->SecondEffect = _effectsBook->GetConfigByName(second);
  choice->OnFirstAbilityPicked = onFirst;
  choice->OnSecondAbilityPicked = onSecond;
  choice->OnScreenOpened = onScreenOpened;
  _screenManager->ShowQueuedScreen(ScreensNames::BlessingScreen, choice);
}

void ShrineEncounter::FinishWith(const std::string& effectName, NeutralNpcEnum npcType) {
  // Counts heals from either shrine, whichever card they came from, and does so before the leaving
  // stores the run.
  if (effectName == kHeal) ++_localDataBase->LevelModel()->PriestessHealCount;
  const Shared<BaseEffect> effect = _abilityGranter->Create(effectName);
  OnShrineAbilityPickFinished(npcType);
  AbilityGranter::Run(effect, _player, _entityManager);
  // The shrine is stored as used by now, so what it gave must be stored too.
  _playerProgressManager->SaveGameSession();
}

void ShrineEncounter::OnShrineAbilityPickFinished(NeutralNpcEnum npcType) {
  ShowVfxOnPlayer("ShrineVFX");
  // Met before the leaving stores the run, which would otherwise bring her back to give again.
  DeactivateAction(npcType);
  Leave();
}

void ShrineEncounter::PlayShrineSound() { _soundManager->OneShotSound(SoundsVariables::PriestessBonus); }

void GunsmithEncounter::Meet(Action<> onScreenOpened) {
  EnablePlayerAndUI(false);
  ReportInteraction(QuestStrings::Gunsmith);
  // A name left in the run's progress takes precedence over the random choice between the two
  // boosts.
  std::string name = _localDataBase->PlayerProgress->LastShrineAbility;
  if (name.empty()) name = CashedRandomGenerator::RangeInt(0, 1) == 1 ? "TrainerHpBoost" : "TrainerAttackBoost";
  _playerProgressManager->SaveGameSession();

  const auto screen = New<GunsmithScreenData>();
  screen->Effect = _effectsBook->GetConfigByName(name);
  screen->OnAcceptAction = {this, [this, name, offer = MakeOffer(Source::GUNSMITH, {name})] { Accept(name, offer); }};
  // Declining also goes through Close, so unlike the devil he counts as met after a refusal.
  screen->OnCancelAction = {this, [this] { Close(); }};
  screen->OnScreenOpened = onScreenOpened;
  _screenManager->ShowQueuedScreen(ScreensNames::GunsmithScreen, screen);
}

void GunsmithEncounter::Accept(const std::string& name, const Offer& offer) {
  // Close clears LastShrineAbility, but name is a copy and keeps its value for the grant below.
  Close();
  ShowVfxOnPlayer("vfx_Gunsmith_buff");
  _soundManager->OneShotSound(SoundsVariables::TrainerBonus);
  _abilityGranter->Grant(_abilityGranter->Create(name), _player, AbilitySource::Gunsmith);
  _abilitiesViewManager->OnNewEffectSelect(name);
  WriteGettingPassiveAbilityAnalytics(name, offer);
  // The gunsmith is stored as gone by now, so his gift must be stored too, and with it, in the save, that his free
  // first gift has been given.
  _playerProgressManager->SaveGameSession();
  Guarded([this] { _saveGameManager->Save(); }, "Saving the gunsmith's gift");
}

void GunsmithEncounter::Close() {
  // Both this and the marking as met must precede Leave, so that the stored run holds neither the
  // old name nor an unmet gunsmith.
  _localDataBase->PlayerProgress->LastShrineAbility.clear();
  DeactivateAction(NeutralNpcEnum::Gunsmith);
  Leave();
}

}  // namespace torvane
