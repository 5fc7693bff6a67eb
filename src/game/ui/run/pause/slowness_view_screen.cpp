/*
 * Scatters frost sprites around the middle of the screen and fades them in and out together. The
 * data handed over brings two periods and a list of sprites; the images are placed first, then a
 * single tween sequence drives their shared alpha. A new run and the closing of the screen both
 * kill that sequence. Its end leaves the screen open with the images transparent, so closing is up
 * to others.
 */
#include <numbers>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/game_sprite_pool.h"
#include "game/ui/run/pause/slowness_view_screen_data.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {
namespace {

/// As a share of the screen's width.
constexpr float kRadius = 0.35f;
/// As a share of the active period.
constexpr float kFadeIn = 0.1f;
constexpr float kPi = std::numbers::pi_v<float>;
// A third of a turn, which spreads three images evenly; a fourth would land on the first.
constexpr float kAngleStep = 2 * kPi / 3;

/// Frost around the middle of the screen while a chill slows the hero.
class SlownessViewScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override {
    ScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _rectTransform, _images);
  }

  void SetData(Shared<IScreenData> screenData) override {
    const auto data = screenData.As<SlownessViewScreenData>();
    if (!data) return;
    _activePeriod = data->ActivePeriod;
    _fadingPeriod = data->FadingPeriod;
    RunVisual(data->SpriteRefs);
  }

 private:
  void ScreenClosed() override {
    ScreenBase::ScreenClosed();
    _sequence.Kill();
  }

  /// Scatters the frost around the middle, and lets it come and go.
  void RunVisual(const std::vector<AssetReference>& spriteRefs) {
    PlaceSprites(spriteRefs);
    UpdateAlpha(0);
    const auto show = [this](float alpha) { UpdateAlpha(alpha); };
    // Data may arrive again while the frost still shows: the earlier sequence would go on writing
    // the same alpha.
    _sequence.Kill();
    _sequence = Tweens::Sequence(this)
                    .Append(Tweens::Value(this, 0.f, 1.f, kFadeIn * _activePeriod, show))
                    .AppendInterval((1 - kFadeIn) * _activePeriod)
                    .Append(Tweens::Value(this, 1.f, 0.f, _fadingPeriod, show));
  }

  void PlaceSprites(const std::vector<AssetReference>& spriteRefs) {
    const float radius = kRadius * _rectTransform->Size().x;
    float angle = Random::Cosmetic().RangeFloat(0, kPi);
    for (const Ref<Image>& image : _images) {
      // Each image draws for itself, so two may show the same sprite.
      const std::string& key = At(spriteRefs, Random::Cosmetic().RangeInt(0, Count(spriteRefs))).Key();
      const Shared<Sprite> sprite = _gamePool->GameSpritePool->TryGetSprite(key);
      image->SetEnabled(bool(sprite));
      if (!sprite) LogError("Sprite not loaded: {}", key);
      image->SetSprite(sprite);
      // The width sets the radius on both axes, which keeps the ring a circle on any screen shape.
      image->GetRectTransform()->SetAnchoredPosition({radius * std::cos(angle), radius * std::sin(angle)});
      angle += kAngleStep;
    }
  }

  void UpdateAlpha(float alpha) {
    for (const Ref<Image>& image : _images) image->color = Color(1, 1, 1, alpha);
  }

  Ref<RectTransform> _rectTransform;
  std::vector<Ref<Image>> _images;
  Inject<GamePool> _gamePool;
  float _activePeriod = 0;
  float _fadingPeriod = 0;
  Tween _sequence;
};
TORVANE_TYPE(SlownessViewScreen);

}  // namespace
}  // namespace torvane
