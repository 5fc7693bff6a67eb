/*
 * Maps the sharper decks and the replacement resources to named fields of an archive. The quoted
 * names are the stored keys, so a member can be renamed freely, while changing a string loses
 * touch with existing data.
 */
#include "game/ui/run/sharper/sharper_config.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(SharperConfig);
TORVANE_TYPE(SharperMissingCardReplacementConfig);

void SharperCardsContainer::Describe(Archive& archive) {
  archive.Field("_abilitiesChestWithFakes", AbilitiesChestWithFakes);
  archive.Field("_cardsChestAllDrop", CardsChestAllDrop);
  archive.Field("_cardsChestProbabilities", CardsChestProbabilities);
  archive.Field("_missingCardReplacement", MissingCardReplacement);
}

void SharperConfig::Describe(Archive& archive) { archive.Field("_container", Container); }

// Describes one entry of the list below.
void SharperMissingCardReplacementConfig::ResourceDrop::Describe(Archive& archive) {
  archive.Field("_resourceName", ResourceName);
  archive.Field("_drop", Drop);
}

void SharperMissingCardReplacementConfig::Describe(Archive& archive) { archive.Field("_resourcesDrop", ResourcesDrop); }

}  // namespace torvane
