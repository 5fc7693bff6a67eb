/*
 * Checks the cells that show inventory items: their pool, the grid that borrows from it, and the
 * smaller parts such as the type badge, the remove button, the stars and the upgrade effect. Most
 * tests boot to the menu, take a cell from the pool or build one from a prefab, fill it with
 * SetAsync and read its texts, sprites and active flags. The pool, the inventory and the save are
 * shared through Get, so counts are compared with the bag or with an earlier reading. Filling a
 * cell is asynchronous and must be awaited before its look is read.
 */
#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/di_resolve.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/inventory/items/serializable_item.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/room_model.h"
#include "game/run/session_manager.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/inventory/inventory_widgets.h"
#include "game/ui/inventory/item_element_view.h"
#include "game/ui/inventory/item_element_view_pool.h"
#include "game/ui/inventory/items_grid.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// A badge that remembers which item it was told of.
class TestItemBadge : public Component, public virtual IItemIndicator {
 public:
  void SetItem(Ref<IItem> item) override { shown = item; }
  Ref<IItem> shown;
};
TORVANE_TYPE(TestItemBadge);

class ItemCellsTest : public GameTest {
 protected:
  // Expected pool sizes are worked out from this count, so the tests don't depend on what the
  // save's bag holds.
  static int Bag() { return Count(Get<InventoryManager>()->GetInventory()->PickedItems); }

  // Items made here differ only in their equip force, so a grid that shows several of them has to
  // tell them apart by object and not by key.
  static Shared<IItem> Crossbow(float force) {
    const auto item = New<SerializableItem>("heron_crossbow", 1, "WeaponFast");
    item->EquipForce = force;
    return item;
  }

  // The prefab file has to be added before Prefabs::Get asks for it. The grid is instantiated
  // through the UI scene's container, as the screens' own objects are, rather than with a bare
  // Instantiate.
  Ref<ItemsGrid> MakeGrid() {
    Content::AddFile("ui/test/items_grid.yaml", "{grid: [], ItemsGrid: {}}");
    const Ref<Container> screens = DiResolve::GetUiSceneContext()->GetContainer();
    return screens->Instantiate(Prefabs::Get("ui/test/items_grid"))->GetComponent<ItemsGrid>();
  }
};

TEST_F(ItemCellsTest, ThePoolHoldsTwoCellsPerItemInTheMenuAndNoneInARun) {
  BootToMenu();
  const Ref<ItemElementViewPool> pool = Get<ItemElementViewPool>();
  EXPECT_EQ(pool->FreeCount(), 2 * Bag());
  // Taken before the run starts, so that this cell is out of the pool when the pool is emptied.
  const Ref<ItemElementView> held = pool->GetInstance();

  // The launch is not awaited; the wait for the battle stage below is what tells that the run has
  // begun.
  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  ASSERT_TRUE(player.WaitUntil([] { return Get<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle; }));
  EXPECT_EQ(pool->FreeCount(), 0);
  EXPECT_TRUE(held) << "a cell that a screen holds is not the pool's to destroy";

  // The bag changes during the run, so the pool must be refilled by the bag as it stands on the
  // return to the menu, not by its size before.
  for (const char* key : {"heron_crossbow", "heron_crossbow", "heron_crossbow"})
    Get<InventoryManager>()->CreateAndPickItem(key);
  Get<SessionManager>()->BackToMainMenuAsync(ExitGameState::PlayerQuitSession).Forget();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(pool->FreeCount(), 2 * Bag());
  // The cell outlived the emptying and the refilling, so giving it back puts the pool one above
  // two per item.
  pool->Release(held);
  EXPECT_EQ(pool->FreeCount(), 2 * Bag() + 1);
}

TEST_F(ItemCellsTest, APooledCellCaptionsTheLevelOrCountAndBadgesTheTypeInItsRarityColour) {
  BootToMenu();
  const Ref<ItemElementView> cell = Get<ItemElementViewPool>()->GetInstance();
  const Ref<Text> caption = cell->GetTransform()->Find("text")->GetComponent<Text>();
  const Ref<ItemTypePanel> badge = cell->GetComponentInChildren<ItemTypePanel>(true);
  // The background is the cell's own image, drawn under everything else on it.
  const Ref<Image> background = cell->GetComponent<Image>();
  ASSERT_TRUE(background);
  const Ref<InventoryItemConfig> config = Get<InventoryItemConfig>();
  const Color rare = config->GetInventoryItemRarityColor(2);
  // The flag captioned is handed to SetAsync, and the caption text is compared only when it is
  // true. The flag badged says whether the type badge should be visible.
  struct Case {
    Shared<IItem> item;
    bool captioned;
    std::string caption;
    bool badged;
  };
  // Here 2 is the rarity, which gives the badge its colour, and 7 is the level, which gives the
  // caption "Lv. 7".
  const Shared<IItem> crossbow = Get<InventoryManager>()->CreateSerializableItem("heron_crossbow", 2, 7);
  // All three cases fill the same cell in turn, so each must also undo the last: the gold hides
  // the crossbow's badge, and the third case brings the badge back while hiding the caption.
  for (const Case& test :
       {Case{crossbow, true, "Lv. 7", true}, Case{New<SerializableItem>("Gold", 12), true, "x12", false},
        Case{crossbow, false, "", true}}) {
    Await(cell->SetAsync(test.item, test.captioned));
    EXPECT_TRUE(cell->Icon()->Enabled()) << test.caption;
    EXPECT_TRUE(background->Enabled()) << test.caption;
    // Consumables share one background, while any other item has its background chosen by the
    // item.
    const InventoryItemConfig::SpriteRef shown =
        test.item->IsConsumable() ? config->ConsumableBackgroundRef : config->GetItemIconBackgroundRef(test.item);
    EXPECT_EQ(background->GetSprite(), shown.Load()) << test.caption;
    EXPECT_EQ(caption->GetSceneObject()->ActiveInHierarchy(), test.captioned) << test.caption;
    if (test.captioned) EXPECT_EQ(caption->GetText(), test.caption);
    ASSERT_EQ(badge->GetSceneObject()->ActiveInHierarchy(), test.badged) << test.caption;
    if (!test.badged) continue;
    EXPECT_EQ(badge->GetComponent<Image>()->color, rare);
    EXPECT_TRUE(badge->GetTransform()->Find("typeIcon")->GetComponent<Image>()->GetSprite());
  }
}

// A free cell keeps the last item it showed, but answers its upgrades no more: nobody sees it, and whoever takes it
// next may show something else on it.
TEST_F(ItemCellsTest, ACellGivenBackToThePoolNoLongerAnswersItsItemsUpgrades) {
  BootToMenu();
  const Ref<ItemElementViewPool> pool = Get<ItemElementViewPool>();
  const Ref<ItemElementView> cell = pool->GetInstance();
  const Ref<Text> caption = cell->GetTransform()->Find("text")->GetComponent<Text>();
  const Shared<IItem> crossbow = Get<InventoryManager>()->CreateSerializableItem("heron_crossbow", 2, 7);
  Await(cell->SetAsync(crossbow, true));
  ASSERT_EQ(caption->GetText(), "Lv. 7");
  pool->Release(cell);
  // The level is set and the event raised by hand, as an upgrade would do. A cell still listening
  // would now read "Lv. 8", and the event would still have a listener.
  crossbow->Level = 8;
  crossbow->OnItemUpgraded.Raise();
  EXPECT_EQ(caption->GetText(), "Lv. 7");
  EXPECT_FALSE(crossbow->OnItemUpgraded.HasListeners());
  EXPECT_EQ(cell->Item(), crossbow) << "it keeps its item until it is filled again";
}

TEST_F(ItemCellsTest, AGridShowsEachItemOnceWithItsTapAndBadgeAndGivesTheCellsBack) {
  BootToMenu();
  const Ref<ItemElementViewPool> pool = Get<ItemElementViewPool>();
  const Ref<ItemsGrid> grid = MakeGrid();
  const Shared<IItem> weak = Crossbow(10), strong = Crossbow(90), middle = Crossbow(50);
  int setups = 0;
  const Action<> setup(grid, [&] { ++setups; });

  // An empty list still runs the setup action, once per call and not once per item.
  Await(grid->ShowItemsAsync({}, {}, setup));
  EXPECT_EQ(setups, 1);
  pool->Prewarm(5);
  // Read after the prewarming, so that the differences below count only the cells which the grid
  // takes and returns.
  const int free = pool->FreeCount();
  // Four entries with the weak crossbow twice make three cells, in the order of first appearance:
  // weak, strong, middle.
  Await(grid->ShowItemsAsync({weak, strong, weak, middle}, {}, setup, "TestItemBadge"));
  EXPECT_EQ(setups, 2);
  ASSERT_EQ(grid->ViewItemDictionary().size(), 3u);
  EXPECT_EQ(pool->FreeCount(), free - 3);
  // An index out of range is held to the nearest end: -3 gives the first cell, 1000 the last.
  EXPECT_EQ(grid->GetElementByIndex(-3)->Item(), weak);
  EXPECT_EQ(grid->GetElementByIndex(1000)->Item(), middle);

  const Ref<ItemElementView> cell = grid->GetElementByIndex(1);
  EXPECT_EQ(cell->IndicatorObject()->GetComponent<TestItemBadge>()->shown, strong);
  EXPECT_TRUE(cell->IndicatorObject()->ActiveSelf());

  // The strongest item goes first: the cell with force 90 moves from index 1 to the front.
  grid->SortByEquipForce();
  EXPECT_EQ(cell->GetTransform()->SiblingIndex(), 0);

  grid->Remove(weak);
  // Removing an item that the grid no longer has changes nothing, so two cells remain.
  grid->Remove(weak);
  EXPECT_EQ(grid->ViewItemDictionary().size(), 2u);
  grid->RemoveAll();
  EXPECT_TRUE(grid->ViewItemDictionary().empty());
  EXPECT_FALSE(grid->GetFirstElement());
  // Three cells were taken and two came back, which leaves free - 3 + 2 = free - 1.
  EXPECT_EQ(pool->FreeCount(), free - 1) << "the removed cell is destroyed, the others go back";

  Await(cell->SetAsync(weak, true));
  EXPECT_FALSE(cell->IndicatorObject()->ActiveSelf()) << "a cell filled anew drops the badge of its last item";
}

TEST_F(ItemCellsTest, TheRemoveButtonHeldSaysSoAfterHalfASecondThenEveryTenthAndLettingGoSaysSoOnce) {
  const Ref<ItemElementRemoveButton> button =
      Spawn("{name: remove, ItemElementRemoveButton: {}}")->GetComponent<ItemElementRemoveButton>();
  int selected = 0, unselected = 0;
  button->OnSelected.Subscribe(button, [&] { ++selected; });
  button->OnUnselect.Subscribe(button, [&] { ++unselected; });
  // Presses are told at 0.5 s and then at each tenth: held for 0.75 s gives 0.5, 0.6 and 0.7, so
  // 3; held for 1.25 s gives 0.5 to 1.2, so 8. Held for 0.3 s gives none, yet letting go is still
  // told once.
  struct Case {
    float heldSeconds;
    int selected;
  };
  // Between the ticks, so that the count does not hang on a frame's rounding.
  for (const Case test : {Case{0.75f, 3}, Case{0.3f, 0}, Case{1.25f, 8}}) {
    selected = unselected = 0;
    button->OnPointerDown({});
    StepSeconds(test.heldSeconds);
    button->OnPointerUp({});
    // A second more after the release, in which a repeat that had not stopped, or a second
    // release, would be counted.
    StepSeconds(1);
    EXPECT_EQ(selected, test.selected) << "held for " << test.heldSeconds << " s";
    EXPECT_EQ(unselected, 1) << "held for " << test.heldSeconds << " s";
  }

  selected = 0;
  button->OnPointerDown({});
  // Long enough for the presses at 0.5 s and 0.6 s. Switching the button off and on again must
  // neither resume the old hold nor start a new one.
  StepSeconds(0.65f);
  button->GetSceneObject()->SetActive(false);
  button->GetSceneObject()->SetActive(true);
  StepSeconds(1);
  EXPECT_EQ(selected, 2) << "a button switched off stops repeating, though its finger never lifted";
}

TEST_F(ItemCellsTest, ACellTellsItsRemoveButtonsPressOfItselfAndCopiesAnotherCellsLook) {
  BootToMenu();
  // Every added part starts inactive, so a part found active later was switched on by a call on
  // the cell or by copying.
  Content::AddFile("ui/test/removable_cell.yaml", R"(
extends: ui/inventory/item_cell
ItemElementView: {removeButton: remove, leftBottomIndicator: warning, highlight: highlight, lockPanel: lock}
children:
  - {name: remove, active: false, ItemElementRemoveButton: {}}
  - {name: warning, active: false}
  - {name: highlight, active: false}
  - {name: lock, active: false}
)");
  const Ref<Container> screens = DiResolve::GetUiSceneContext()->GetContainer();
  const auto make = [&] {
    return screens->Instantiate(Prefabs::Get("ui/test/removable_cell"))->GetComponent<ItemElementView>();
  };
  const Ref<ItemElementView> donor = make(), copy = make();
  const Ref<ItemElementRemoveButton> button = donor->GetComponentInChildren<ItemElementRemoveButton>(true);
  ASSERT_TRUE(button);

  std::vector<Ref<ItemElementView>> taken, released;
  donor->SetActionRemoveButton({donor, [&](Ref<ItemElementView> cell) { taken.push_back(cell); }},
                               {donor, [&](Ref<ItemElementView> cell) { released.push_back(cell); }});
  // The button's events are raised directly, which skips the holding time; what counts here is
  // that the cell passes itself to the actions.
  button->OnSelected.Raise();
  button->OnUnselect.Raise();
  EXPECT_EQ(taken, std::vector{donor});
  EXPECT_EQ(released, std::vector{donor});
  // Setting the actions again replaces both. The release action is now empty, so the list keeps
  // its single entry from before.
  donor->SetActionRemoveButton({donor, [&](Ref<ItemElementView> cell) { taken.push_back(cell); }}, {});
  button->OnUnselect.Raise();
  EXPECT_EQ(released.size(), 1u) << "an empty action leaves the release untold, and the earlier one is gone";

  Await(donor->SetAsync(Get<InventoryManager>()->CreateSerializableItem("heron_crossbow", 2, 7), true));
  donor->SetViewRemoveButton(true);
  donor->LeftBottomIndicator()->SetActive(true);
  donor->ShowLockPanel(true);
  // The copy was never given an item: its icon, background, caption and active parts can only come
  // from the donor.
  copy->CopyView(*donor);
  EXPECT_EQ(copy->Icon()->GetSprite(), donor->Icon()->GetSprite());
  EXPECT_EQ(copy->GetComponent<Image>()->GetSprite(), donor->GetComponent<Image>()->GetSprite());
  const auto caption = [](const Ref<ItemElementView>& cell) {
    return cell->GetTransform()->Find("text")->GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(caption(copy), "Lv. 7");
  for (const char* part : {"remove", "warning", "lock", "itemTypePanel", "text"}) {
    EXPECT_TRUE(copy->GetTransform()->Find(part)->GetSceneObject()->ActiveSelf()) << part;
  }
  // The donor's highlight was never switched on, so copying must leave the copy's off as well.
  EXPECT_FALSE(copy->GetTransform()->Find("highlight")->GetSceneObject()->ActiveSelf());

  donor->Reset();
  for (const char* part : {"remove", "warning", "lock"}) {
    EXPECT_FALSE(donor->GetTransform()->Find(part)->GetSceneObject()->ActiveSelf()) << part << " after a reset";
  }
}

TEST_F(ItemCellsTest, AnUpgradeEffectFliesALookAlikeOffTheCellAndLeavesWhatTheSaveHoldsOfTheConsumable) {
  BootToMenu();
  // The timeline lasts 1 s and calls OnHide halfway. The test looks once before that call, once
  // between it and the end, and once after the end.
  Content::AddFile("ui/test/upgrade_effect.yaml", R"(
ItemElementUpgradeEffect: {timeLine: ., itemElementView: cell}
PlayableDirector: {timeline: {length: 1, events: [{time: 0.5, call: OnHide}]}}
children: [{name: cell, use: ui/inventory/item_cell}]
)");
  const Ref<Container> screens = DiResolve::GetUiSceneContext()->GetContainer();
  const Ref<ItemElementUpgradeEffect> effect =
      screens->Instantiate(Prefabs::Get("ui/test/upgrade_effect"))->GetComponent<ItemElementUpgradeEffect>();
  // Switched off first, so that its being active after a step shows that Play switched it on.
  effect->GetSceneObject()->SetActive(false);
  const Ref<ItemElementView> donor = Get<ItemElementViewPool>()->GetInstance();
  donor->GetTransform()->SetPosition({120, 340, 0});
  Await(donor->SetAsync(New<SerializableItem>("Gold", 12), true));
  // The save's 37 differs from the 12 on the cell, so the caption tells which of the two amounts
  // it was made from.
  Get<SaveGame>()->Consumables->SetGold(37);

  // The task is kept rather than awaited, so that the effect can be looked at while it runs.
  const Task<> flight = effect->Play(donor);
  Step();
  EXPECT_TRUE(effect->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(effect->GetTransform()->Position(), donor->GetTransform()->Position());
  const Ref<ItemElementView> copy = effect->GetComponentInChildren<ItemElementView>();
  EXPECT_EQ(copy->Icon()->GetSprite(), donor->Icon()->GetSprite());
  const auto caption = [](const Ref<ItemElementView>& cell) {
    return cell->GetTransform()->Find("text")->GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(caption(copy), "x12");
  EXPECT_EQ(caption(donor), "x12");

  // Now past the call at 0.5 s but short of the end at 1 s: the donor's caption already shows the
  // save's 37, while the flight is still going on.
  StepSeconds(0.7f);
  EXPECT_EQ(caption(donor), "0/37");
  EXPECT_FALSE(flight.IsCompleted());
  Await(flight);
  EXPECT_FALSE(effect->GetSceneObject()->ActiveSelf());

  Await(donor->SetAsync(Get<InventoryManager>()->CreateSerializableItem("heron_crossbow", 2, 7), true));
  Await(effect->Play(donor));
  EXPECT_EQ(caption(donor), "Lv. 7") << "an item's cell keeps its level";
}

TEST_F(ItemCellsTest, StarsAreIconsUpToFiveThenOneStarAndTheNumber) {
  BootToMenu();
  const Ref<StarsPanel> stars = Instantiate(Prefabs::Get("ui/inventory/stars"))->GetComponent<StarsPanel>();
  const auto count = stars->GetTransform()->Find("starsCount")->GetComponent<Text>();
  // The field plain is the number of stars that keep the plain icon. An upgrade takes one of them,
  // so 3 upgraded leaves 2, and 7 upgraded, drawn as one star with a number, leaves 0.
  struct Case {
    int count;
    bool upgraded;
    int plain;
    bool numbered;
  };
  for (const Case test : {Case{3, false, 3, false}, Case{3, true, 2, false}, Case{7, true, 0, true},
                          Case{0, false, 1, false}, Case{6, false, 1, true}}) {
    stars->SetStarsCount(test.count, test.upgraded);
    const auto plain = std::ranges::count_if(
        stars->Stars(), [](const Ref<SceneObject>& star) { return star->name == StarsPanel::StarIconText; });
    EXPECT_EQ(plain, test.plain) << test.count << (test.upgraded ? " upgraded" : "");
    // A numbered panel has one star; otherwise there are as many as the count, but at least one.
    // So 3 gives 3 stars, 0 gives 1, and 6 gives 1 with the text "6".
    EXPECT_EQ(Count(stars->Stars()), 1 + (test.numbered ? 0 : std::max(test.count, 1) - 1)) << test.count;
    EXPECT_EQ(count->GetSceneObject()->ActiveSelf(), test.numbered) << test.count;
    if (test.numbered) EXPECT_EQ(count->GetText(), std::to_string(test.count));
  }
}

TEST_F(ItemCellsTest, ATypeButtonShowsItsTypeAndNamesItWhenTapped) {
  BootToMenu();
  const Ref<ItemTypeButton> button =
      Instantiate(Prefabs::Get("ui/inventory/item_type_button"))->GetComponent<ItemTypeButton>();
  std::vector<std::string> tapped;
  // The action gets the type's key, "WeaponBasic", and not the name "Gun" that the button shows to
  // the player.
  button->Init(Get<InventoryItemConfig>(), {button, [&tapped](std::string type) { tapped.push_back(type); }});
  const auto icon = button->GetTransform()->Find("itemTypeIcon")->GetComponent<Image>();
  EXPECT_TRUE(icon->Enabled());
  EXPECT_TRUE(icon->GetSprite());
  EXPECT_EQ(button->GetTransform()->Find("itemNameText")->GetComponent<Text>()->GetText(), "Gun");
  button->GetComponent<Button>()->OnClick.Raise();
  EXPECT_EQ(tapped, std::vector<std::string>{"WeaponBasic"});

  // A cell's badge copies another's; one without a background takes only the icon.
  const Ref<ItemTypePanel> badge =
      Instantiate(Prefabs::Get("ui/inventory/item_cell"))->GetComponentInChildren<ItemTypePanel>();
  badge->Init(icon->GetSprite(), Color::Hex(0xb05cf5));
  const Ref<ItemTypePanel> copy =
      Instantiate(Prefabs::Get("ui/inventory/item_cell"))->GetComponentInChildren<ItemTypePanel>();
  copy->CopyView(*badge);
  EXPECT_EQ(copy->GetTransform()->Find("typeIcon")->GetComponent<Image>()->GetSprite(), icon->GetSprite());
  EXPECT_EQ(copy->GetComponent<Image>()->color, Color::Hex(0xb05cf5)) << "the badge is its own background";

  // This prefab gives its root no image, only a child for the icon, so the panel has no background
  // to colour.
  Content::AddFile("ui/test/bare_badge.yaml",
                   R"({ItemTypePanel: {icon: typeIcon}, children: [{name: typeIcon, sprite: ""}]})");
  const Ref<ItemTypePanel> bare = Instantiate(Prefabs::Get("ui/test/bare_badge"))->GetComponent<ItemTypePanel>();
  bare->CopyView(*badge);
  EXPECT_EQ(bare->GetTransform()->Find("typeIcon")->GetComponent<Image>()->GetSprite(), icon->GetSprite());
  // And the other way round: a badge that copies one without a background keeps its own colour.
  copy->CopyView(*bare);
  EXPECT_EQ(copy->GetComponent<Image>()->color, Color::Hex(0xb05cf5));
}

}  // namespace
}  // namespace torvane
