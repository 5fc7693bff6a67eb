// Every room of a stage must find a scene, and in it the scenery of its size, in each environment of the stage. Each
// chapter of the campaign is dressed in a scene of its own, so that no two chapters look like one place.

#include <map>
#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/scene/scene.h"
#include "engine/serial/enum_names.h"
#include "game/battle/room/environment/environments_config.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/config/levels/compressed_levels_container.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/config/levels/stream_utils.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/presentation/environment/environment_scene_links.h"
#include "game/presentation/environment/environment_sub_level_data.h"

namespace torvane {
namespace {

// Each key is both the asset name under "config/levels/" and the label in reports. The order
// matters: when two lists need the same scenery, the earlier one is named.
constexpr const char* kStages[] = {"tutorial", "prologue", "chapters", "hard_mode"};

// Unpacks every packed room to learn its grid size, keyed by room name. A name that occurs twice
// keeps the size of the later room.
std::map<std::string, Vector2Int, std::less<>> RoomSizes() {
  std::map<std::string, Vector2Int, std::less<>> sizes;
  for (const CompressedLevelPair& room : RoomGrids::Pack())
    sizes[room.LevelName] = StreamUtils::UnpackEngineData<LevelInfoData>(room.LevelData)->GridSize();
  return sizes;
}

// The item's field of this name holds both kind and size, so the kind is one level further in.
// Searching through this projection matches on kind alone.
EnvironmentType KindOf(const EnvironmentItem& item) { return item.EnvironmentType.EnvironmentType; }

/// The kinds of scenery that a stage's slots name, in their order, but for a name that is none.
std::vector<EnvironmentType> EnvironmentTypesOf(const StageLevels& stage) {
  std::vector<EnvironmentType> types;
  for (const Level& slot : stage.Levels) {
    if (const std::optional<EnvironmentType> type = TryParseEnum<EnvironmentType>(slot.EnvironmentType))
      types.push_back(*type);
  }
  return types;
}

// Rooms of equal size collapse into one entry, and a room name that the pack does not hold is
// passed over without a report.
std::set<Vector2Int> RoomSizesOf(const StageLevels& stage,
                                 const std::map<std::string, Vector2Int, std::less<>>& sizes) {
  std::set<Vector2Int> stageSizes;
  for (const std::string& room : stage.Rooms) {
    if (const auto size = sizes.find(room); size != sizes.end()) stageSizes.insert(size->second);
  }
  return stageSizes;
}

/// Every kind and size of room that a stage may build, with the stage that first needs it.
std::map<std::pair<EnvironmentType, Vector2Int>, std::string> UsedEnvironments() {
  // Unpacking is done once here and the result is shared by all the stage lists.
  const auto sizes = RoomSizes();
  std::map<std::pair<EnvironmentType, Vector2Int>, std::string> used;
  for (const char* key : kStages) {
    const auto stages = Assets::Load<StageLevelsConfig>(std::string("config/levels/") + key);
    for (int index = 0; index < std::ssize(stages->StageLevels); ++index) {
      const StageLevels& stage = stages->StageLevels[index];
      const std::set<Vector2Int> stageSizes = RoomSizesOf(stage, sizes);
      // Every kind is paired with every size, not slot by slot: 2 kinds and 3 sizes give 6
      // entries. A pair that is already there keeps its first label, such as "chapters 1" for
      // index 0.
      for (const EnvironmentType type : EnvironmentTypesOf(stage)) {
        for (const Vector2Int size : stageSizes) used.try_emplace({type, size}, fmt::format("{} {}", key, index + 1));
      }
    }
  }
  return used;
}

// Looks for two gaps in each used pair: no config item at all, or an item whose scene has no
// sub-level that serves the pair.
void CheckEnvironments(ContentCheck& check) {
  const auto config = Assets::Load<EnvironmentsConfig>("config/environments");
  std::map<std::string, Ref<EnvironmentSceneLinks>> scenes;
  for (const auto& [kindAndSize, stage] : UsedEnvironments()) {
    const EnvironmentData environment{kindAndSize.first, kindAndSize.second};
    const std::string where = fmt::format("config/environments: {} [{}, {}]", EnumName(environment.EnvironmentType),
                                          environment.GridSize.x, environment.GridSize.y);
    // The projection yields the whole kind and size, so an item of the right kind but another size
    // does not count.
    const auto item = std::ranges::find(config->EnvironmentItems, environment, &EnvironmentItem::EnvironmentType);
    if (item == config->EnvironmentItems.end()) {
      check.Report(where, fmt::format("{} has rooms of this size here, but no scene is given", stage));
      continue;
    }
    const std::string& key = item->SceneRef.Key();
    // Several sizes can share a scene, so each key is loaded once. A failed load is kept as null
    // too: it is not tried again, yet every pair that needs it is reported.
    if (!scenes.contains(key)) {
      // Drops the part up to the first slash: "a/b" loads "b". Without a slash, find gives npos,
      // adding 1 wraps to 0, and the whole key is used.
      const Ref<Scene> scene = SceneManager::LoadScene(key.substr(key.find('/') + 1), LoadSceneMode::Additive);
      scenes[key] = scene ? Helpers::GetComponentFromScene<EnvironmentSceneLinks>(scene, true) : nullptr;
    }
    const Ref<EnvironmentSceneLinks>& links = scenes[key];
    if (!links || std::ranges::none_of(links->SubLevels(), [&](const auto& sub) { return sub->Serves(environment); }))
      check.Report(where, fmt::format("{} has rooms of this size here, but {} has no sub-level for them", stage, key));
  }
}

// Collects the scene keys of each chapter, then reports a chapter that has more than one and a
// chapter that shares one with an earlier chapter.
void CheckChaptersLookApart(ContentCheck& check) {
  const auto config = Assets::Load<EnvironmentsConfig>("config/environments");
  const auto stages = Assets::Load<StageLevelsConfig>("config/levels/chapters");
  std::map<std::string, int, std::less<>> chapterOfScene;
  for (int index = 0; index < std::ssize(stages->StageLevels); ++index) {
    std::set<std::string, std::less<>> keys;
    for (const EnvironmentType type : EnvironmentTypesOf(stages->StageLevels[index])) {
      // The first item of the kind stands for it, whatever its size. A kind with no item is
      // skipped, since missing scenes are the matter of CheckEnvironments.
      const auto item = std::ranges::find(config->EnvironmentItems, type, KindOf);
      if (item != config->EnvironmentItems.end()) keys.insert(item->SceneRef.Key());
    }
    const std::string where = fmt::format("config/levels/chapters: chapter {}", index + 1);
    if (keys.size() > 1)
      check.Report(where, fmt::format("its rooms are dressed in {} scenes: {}", keys.size(), fmt::join(keys, ", ")));
    for (const std::string& key : keys) {
      // The first chapter to use a scene stays its owner. If chapters 2, 5 and 7 share one, both 5
      // and 7 are reported as looking like 2.
      const auto [other, fresh] = chapterOfScene.try_emplace(key, index + 1);
      if (!fresh)
        check.Report(where, fmt::format("it looks like chapter {}: both are dressed in {}", other->second, key));
    }
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckEnvironments);
TORVANE_CONTENT_CHECK(CheckChaptersLookApart);

}  // namespace torvane
