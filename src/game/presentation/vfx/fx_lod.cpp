/*
 * Shows and hides listed scene objects to suit the player's graphics quality. On waking it records
 * the active flag of the objects in its pairs and listens for changes to the graphics settings.
 * Each update goes back to those records, then applies the pairs that match the current level.
 */
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"

namespace torvane {

// Each value but Default is one bit, 1 << level: level 2 gives 4, which is High. Default has no
// bit, so a pair left on it never applies.
enum class GraphicsQualityEnum { Default = 0, Low = 1, Medium = 2, High = 4, Ultra = 8 };
TORVANE_ENUM(GraphicsQualityEnum, Default, Low, Medium, High, Ultra);

/// Switches parts of an effect by the player's graphics quality.
class FX_LOD : public Component {
 public:
  struct GraphicsQualityGOPair {
    void Describe(Archive& archive) {
      TORVANE_FIELDS(archive, ActiveGraphicsQuality);
      TORVANE_OPTIONAL_FIELDS(archive, DisableGos, EnableGos);
    }

    /// Flags.
    GraphicsQualityEnum ActiveGraphicsQuality = GraphicsQualityEnum::Default;
    std::vector<Ref<SceneObject>> DisableGos;
    std::vector<Ref<SceneObject>> EnableGos;
  };

  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _graphicsGoPairs);
  }

  void UpdateLODVFX() {
    const int level = CustomGraphicsSetup::GetUserGraphicsQualityLevel();
    // A negative level gives no bit, so no pair matches and the objects keep their recorded
    // states.
    const int bit = level < 0 ? 0 : 1 << level;
    // Going back to the records first undoes what an earlier level switched, which would otherwise
    // stay.
    for (const auto& [object, shown] : _defaultGoVisibility) Helpers::SetActive(object, shown);
    for (const GraphicsQualityGOPair& pair : _graphicsGoPairs) {
      if ((static_cast<int>(pair.ActiveGraphicsQuality) & bit) == 0) continue;
      // An object in both lists ends up shown, and a later matching pair overrides an earlier one.
      Helpers::SetActive(pair.DisableGos, false);
      Helpers::SetActive(pair.EnableGos, true);
    }
  }

 private:
  void Awake() override {
    CustomGraphicsSetup::OnGraphicsSettingsChanged().Subscribe(this, &FX_LOD::UpdateLODVFX);
    // The records must be complete before the first update, which changes the very flags they
    // hold.
    for (const GraphicsQualityGOPair& pair : _graphicsGoPairs) {
      Record(pair.DisableGos);
      Record(pair.EnableGos);
    }
    UpdateLODVFX();
  }

  void Record(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
      if (object) _defaultGoVisibility.insert_or_assign(object, object->ActiveSelf());
    }
  }

  std::vector<GraphicsQualityGOPair> _graphicsGoPairs;
  OrderedMap<Ref<SceneObject>, bool> _defaultGoVisibility;
};
TORVANE_TYPE(FX_LOD);

}  // namespace torvane
