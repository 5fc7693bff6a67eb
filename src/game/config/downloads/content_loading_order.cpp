/*
 * Turns the player's progress into the label of the furthest content needed, then walks the
 * configured order up to that label and collects what is not loaded yet.
 */
#include "game/config/downloads/content_loading_order.h"

#include "game/config/downloads/content_downloading.h"
#include "game/save/save_game.h"

namespace torvane {

TORVANE_TYPE(ContentLoadingOrderConfig);

void ContentStatus::Describe(Archive& archive) {
  // An entry written as a bare label keeps the default for LoadInBackground, which is true.
  if (const auto label = archive.Shorthand()) {
    AddressableLabel = *label;
    return;
  }
  TORVANE_FIELDS(archive, AddressableLabel, LoadInBackground);
}

void ContentLoadingOrderConfig::Describe(Archive& archive) { archive.Field("_contents", Contents); }

std::string ContentLoadingOrder::GetLabelNameForLevel(int stageIndex, bool prologueIsCompleted) {
  // Indices start at 0 and labels at 1: stage 0 is "chapter_1" after the prologue and "prologue_1"
  // before its end.
  return (prologueIsCompleted ? "chapter_" : "prologue_") + std::to_string(stageIndex + 1);
}

void ContentLoadingOrder::OnInjected() {
  // The order is copied here, so the label queries give nothing before injection.
  for (const ContentStatus& content : _config->Contents) _labelsOrder.push_back(content.AddressableLabel);
}

std::string ContentLoadingOrder::GetMaxLastLabelRequiredForStartGame() const {
  return GetLabelNameForLevel(GetLastUnlockedChapterIndex(), IsCompletePrologue());
}

int ContentLoadingOrder::GetLastUnlockedChapterIndex() const { return _saveGame->LastUnlockedChapterIndex(); }

bool ContentLoadingOrder::IsCompletePrologue() const { return _saveGame->TutorialStates.PrologueChaptersFinished; }

std::vector<std::string> ContentLoadingOrder::GetDownloadLabelsRequiredToStartGame(
    IAAContentDownloading& contentDownloading) const {
  const std::string lastRequired = GetMaxLastLabelRequiredForStartGame();
  std::vector<std::string> missing;
  for (const std::string& label : _labelsOrder) {
    if (contentDownloading.GetContentLoadingStateForLabel(label) != ContentLoadingState::CompleteLoaded)
      missing.push_back(label);
    // Comes after the check, so the last required label is itself included. If the order does not
    // contain it, the walk covers all labels.
    if (label == lastRequired) break;
  }
  return missing;
}

}  // namespace torvane
