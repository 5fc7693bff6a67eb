#include "content/gallery/screen_samples.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "content/gallery/gallery.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/yaml.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_faults.h"
#include "game/core/di_resolve.h"
#include "game/startup/boot.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"

namespace torvane {
namespace {

constexpr float kFrameSeconds = 0.02f;
constexpr int kMostBootFrames = 50;
constexpr float kSettleSeconds = 0.9f;
constexpr std::string_view kBackdrop = R"(
extends: ui/kit/screen
Canvas: {sortingOrder: -10000}
children: [{shape: flat, colour: [blue, green]}]
)";

/// Below this height a canvas is a squat or wide window's, which leaves no room to hang a dialog from a phone's height.
constexpr float kTallCanvas = 1920;
/// How far a dialog's window may stand above the middle, in canvas pixels.
constexpr float kAboveTheMiddle = 2;

std::map<std::string, ScreenSample>& Samples() {
  static std::map<std::string, ScreenSample> samples;
  return samples;
}

/// Leaves a scene its services, and takes away whatever would go on to start the game.
void HoldStill(std::string_view sceneName) {
  const Ref<SceneObject> context = DiResolve::GetSceneContext(sceneName)->GetSceneObject();
  for (const Shared<SceneObject>& root : context->GetScene()->RootObjects()) {
    for (const Ref<Component>& component : root->GetComponentsInChildren<Component>(true)) {
      const std::string type = component->TypeName();
      if (type.ends_with("Launcher") || type.ends_with("InitializationStarter")) Destroy(component);
    }
    if (root->name == "splash") root->SetActive(false);
  }
}

/// On a canvas too short for a phone's places, a dialog's window that stands above its canvas's middle: on its own it
/// looks top-heavy, and over another it covers that one's title. One may stand lower, to come down off the words of
/// what it opens over, or to keep its ribbon on the canvas.
std::vector<std::string> DialogsAboveTheMiddle() {
  std::vector<std::string> faults;
  for (const Ref<Canvas>& canvas : SceneManager::FindObjectsOfType<Canvas>()) {
    const Ref<Transform> window = canvas->GetTransform()->Find("screenContent/window");
    if (!window || !AsRect(window.Get()) || !window->GetSceneObject()->ActiveInHierarchy()) continue;
    const Ref<RectTransform> canvasRect = canvas->GetRectTransform();
    if (canvasRect->Size().y >= kTallCanvas) continue;
    const float above =
        (AsRect(window.Get())->ScreenRect().Center().y - canvasRect->ScreenRect().Center().y) / canvas->ScaleFactor();
    if (above > kAboveTheMiddle) {
      faults.push_back(
          fmt::format("a dialog stands {:.0f} pixels above its canvas's middle: {}", above, window->Path()));
    }
  }
  return faults;
}

Ref<Container> LoadServices() {
  Boot("off");
  for (int frame = 0; frame < kMostBootFrames && !DiResolve::GetSceneContext(DiResolve::kRootScene); ++frame)
    Gallery::Wait(kFrameSeconds);
  HoldStill(DiResolve::kRootScene);
  SceneManager::LoadScene(std::string(DiResolve::kUiScene), LoadSceneMode::Additive);
  SceneManager::LoadScene("Chests", LoadSceneMode::Additive);
  HoldStill(DiResolve::kUiScene);
  const Ref<Container> services = SceneContext::ContainerOf(DiResolve::kUiScene);
  Gallery::Wait(kSettleSeconds);
  services->Resolve<SimpleSceneScreenManager>()->UnloadAllLoadedScreens();
  return services;
}

template <int Width, int Height>
void AddScreenPages(Gallery& gallery) {
  if (std::ranges::none_of(Samples(), [&](const auto& sample) { return gallery.Wants(sample.first); })) return;
  const Ref<Container> services = LoadServices();
  const Ref<ScreenManager> screens = services->Resolve<ScreenManager>();
  for (const auto& [name, show] : Samples()) {
    std::vector<std::string> faults;
    const auto setUp = [&] {
      const Ref<SceneObject> backdrop = Instantiate(Prefabs::Build(YamlNode::Parse(kBackdrop)));
      show(*screens, *services);
      Gallery::Wait(kSettleSeconds);
      // No screen's canvas draws its words smaller than a plain screen's, the backdrop's, would.
      faults = FindLayoutFaults(kSmallestText, backdrop->GetComponent<Canvas>()->ScaleFactor());
      std::ranges::move(DialogsAboveTheMiddle(), std::back_inserter(faults));
    };
    gallery.Page(name, setUp, {Width, Height});
    for (const std::string& fault : faults) gallery.Fail(name, fault);
    screens->ForceClearQueue();
    screens->UnloadAllWithExcept();
  }
}

TORVANE_GALLERY("screens", (AddScreenPages<540, 960>));
TORVANE_GALLERY("large_screens", (AddScreenPages<1080, 1920>));
TORVANE_GALLERY("tablet_screens", (AddScreenPages<768, 1024>));
TORVANE_GALLERY("wide_screens", (AddScreenPages<1280, 720>));
// A phone taller than the canvas, a square window and one wider than 16:9 each lay the screens out their own way; a
// window a little taller than wide has a canvas 1536 wide but less than 1920 high.
TORVANE_GALLERY("narrow_screens", (AddScreenPages<360, 780>));
TORVANE_GALLERY("square_screens", (AddScreenPages<600, 600>));
TORVANE_GALLERY("squat_screens", (AddScreenPages<900, 1000>));
TORVANE_GALLERY("ultrawide_screens", (AddScreenPages<2560, 1080>));

}  // namespace

bool AddScreenSample(std::string_view name, ScreenSample show) { return Samples().emplace(name, show).second; }

void ShowScreenSample(std::string_view name, ScreenManager& screens, Container& services) {
  const auto found = Samples().find(std::string(name));
  if (found == Samples().end()) throw std::invalid_argument(fmt::format("No screen sample is called {}", name));
  found->second(screens, services);
}

}  // namespace torvane
