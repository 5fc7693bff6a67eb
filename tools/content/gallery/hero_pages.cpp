// The hero in each of his outfits, dressed as the game dresses him.

#include "content/gallery/gallery.h"
#include "engine/assets/assets.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/hero/menu_player_view.h"
#include "game/battle/characters/hero/player_weapon_type.h"
#include "game/battle/characters/wear/wear_item.h"

namespace torvane {
namespace {

/// He faces the camera, turned a little to the side so that his outfit shows in the round.
constexpr float kFacing = 195;
/// Long enough for the dressed hero to come to rest.
constexpr float kSettleSeconds = 0.5f;

// All fields but name are pieces of asset keys that Show completes, so a misspelt one is found
// only when its page is drawn. With backdrop "forest", Show loads
// models/backdrops/forest_backdrop; cloths are looked up under models/hero/, the weapon under
// models/weapons/ and the body under prefabs/characters/.
struct Outfit {
  const char* name;
  const char* body;
  const char* weapon;
  std::vector<std::string> cloths;
  const char* backdrop;
};

void Show(const Outfit& outfit) {
  const auto copy = [](const std::string& key) { return Instantiate(Assets::Load<SceneObject>(key)); };
  copy("gallery/hero_stage");
  copy(fmt::format("models/backdrops/{}_backdrop", outfit.backdrop));
  // The body has to carry a MenuPlayerView, since the turn, the cloths and the weapon below all go
  // through it.
  const auto hero = copy(fmt::format("prefabs/characters/{}", outfit.body))->GetComponent<MenuPlayerView>();
  hero->GetTransform()->SetEulerAngles({0, kFacing, 0});
  // Each piece is an object of its own whose WearCloth dresses the hero, so he must be in the
  // scene before the first one is loaded.
  for (const std::string& cloth : outfit.cloths)
    copy("models/hero/" + cloth)->GetComponent<WearCloth>()->ApplyCloth(hero);
  // The hero's weapon type says where the weapon hangs, so this too needs the finished body.
  AttachAtOrigin(*copy(fmt::format("models/weapons/{}", outfit.weapon))->GetTransform(),
                 hero->GetPlayerWeaponType()->WeaponRoot());
  // Waiting last lets the settling time cover the cloths and the weapon as well as the body.
  Gallery::Wait(kSettleSeconds);
}

void AddHeroes(Gallery& gallery) {
  // The first five share one body and wear four pieces each; ranger and tinker have a body of
  // their own and a single costume piece.
  const Outfit outfits[] = {{"plain",
                             "menu_hero",
                             "flint_pistol",
                             {"DefaultEquipHead", "DefaultEquipTorso", "DefaultEquipHand", "DefaultEquipFoot"},
                             "forest"},
                            {"warden",
                             "menu_hero",
                             "heron_crossbow",
                             {"warden_helm", "warden_mail", "warden_gauntlets", "warden_greaves"},
                             "forest"},
                            {"wildclan",
                             "menu_hero",
                             "thorn_scattergun",
                             {"wildclan_horns", "wildclan_pelt", "wildclan_bracers", "wildclan_boots"},
                             "desert"},
                            {"hoarfrost",
                             "menu_hero",
                             "longwatch_rifle",
                             {"hoarfrost_crown", "hoarfrost_cuirass", "hoarfrost_mitts", "hoarfrost_treads"},
                             "frost"},
                            {"tempest",
                             "menu_hero",
                             "wasp_repeater",
                             {"tempest_hood", "tempest_coat", "tempest_gloves", "tempest_striders"},
                             "volcano"},
                            {"ranger", "menu_hero_ranger", "heron_crossbow", {"ranger_costume"}, "forest"},
                            {"tinker", "menu_hero_tinker", "cinder_musket", {"tinker_costume"}, "desert"}};
  // The outfit is captured by copy because the array is local to this function, so the page's
  // function holds no reference into it.
  for (const Outfit& outfit : outfits) gallery.Page(outfit.name, [outfit] { Show(outfit); });
}

}  // namespace

TORVANE_GALLERY("heroes", AddHeroes);

}  // namespace torvane
