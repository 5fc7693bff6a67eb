#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/async/lingering.h"
#include "game/battle/components/tag.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/data/parameters/parameter.h"
#include "game/effects/system/effect_event_type.h"
#include "game/prelude.h"

namespace engine {
class Scope;
}  // namespace engine

namespace torvane {

class BaseEffectFactory;
class BaseEffectHelperLinks;
struct CharacteristicsParameter;
class Entity;
class EntityManager;

/// The base of the records that `SetData` takes.
class IEffectData : public Object {};

/// A hook that an effect asset may list. It implements any of the three interfaces below.
class ICustomEffect : public Object {};

/// Runs as the factory makes a copy of its effect.
class ICreateInFactoryCustomEffect {
 public:
  virtual ~ICreateInFactoryCustomEffect() = default;
  virtual void CreateInFactory(const Ref<BaseEffectHelperLinks>& links) = 0;
};

/// Runs as a copy of its effect goes back to its pool.
class IReleaseToPoolCustomEffect {
 public:
  virtual ~IReleaseToPoolCustomEffect() = default;
  virtual void ReleaseToPool() = 0;
};

/// Runs as a copy of its effect is destroyed.
class IDestroyCustomEffect {
 public:
  virtual ~IDestroyCustomEffect() = default;
  virtual void DestroyEffect() = 0;
};

/// An attack, status, trap or ability, as configured in content. Every use works on a copy from the factory, which is
/// initialised on an entity, acts once or in every physics step, and then ends itself. See docs/game/effects.md.
///
/// A pooled copy keeps its fields from one use to the next. A copy's tasks run on after its end, until the room's.
class BaseEffect : public Asset, public virtual IGamePoolPrewarm, public virtual ILingering {
 public:
  using Factory = BaseEffectFactory;
  using EventType = EffectEventType;

  static FloatParameters ConvertCharacteristicsParameterToParameterFloat(
      std::span<const CharacteristicsParameter> parameters);

  void Describe(Archive& archive) override;
  void OnLoaded() override;

  /// Runs each time that the copy is handed out.
  virtual void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links);
  virtual void InitEffect(const Ref<Entity>& entity) {}
  virtual void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) { InitEffect(entity); }
  virtual void SetData(const Shared<IEffectData>& data) {}
  /// A ticked effect is given its own tick entity.
  virtual void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) = 0;
  /// Ends this use: the copy goes back to its pool, or is destroyed if it has none. A second call does nothing.
  virtual void DestroySelf();
  /// Called on the ticked effects when the hero leaves through the gate.
  virtual void DeinitEffect(const Ref<Entity>& effectEntity, const Ref<EntityManager>& entityManager) {}
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override { return {}; }

  /// Destroys the copy, pooled or not: its handles test false, its subscriptions end, and `OnDestroy` runs.
  void Destroy();
  /// Whether this use has ended, in either way.
  bool IsReleased() const { return _released; }
  bool IsLingering() const final;

  /// The effect's key in the catalogue: the asset's name, unless the asset gives another.
  const std::string& EffectTypeName() const { return _effectTypeName; }
  /// The side on whose behalf it deals damage.
  Tag EffectTag() const { return _effectTag; }
  void SetTag(Tag tag) { _effectTag = tag; }
  bool IsInit() const { return _init; }
  const std::vector<Shared<ICustomEffect>>& Effects() const { return _effects; }

  /// Filled in by constructors.
  EffectEventTypes EventTypes;

 private:
  /// In the room that the types leave before the handle to the services: the effect system's tick asks every effect
  /// whether it has been released, and a volley's step reads that handle as well, so that the two share a line.
  bool _released = false;

 protected:
  /// Undoes what the effect did, at the room's end at the latest. Only for a copy that has been handed out.
  virtual void OnDestroy() {}

  /// The battle's services. Empty on an asset.
  Ref<BaseEffectHelperLinks> _links;
  Tag _effectTag = Tag::None;
  std::string _effectTypeName;
  /// Set once the one-time set-up is done.
  bool _init = false;

 private:
  friend class BaseEffectFactory;

  std::vector<Shared<ICustomEffect>> _effects;
  Ref<Scope> _room;
};

/// An effect that acts in every physics step, through a tick entity.
class TickableEffect : public BaseEffect {
 public:
  TickableEffect() { EventTypes = {EventType::FixedStep}; }

  using BaseEffect::DestroySelf;
  /// Also removes the tick entity.
  virtual void DestroySelf(const Ref<Entity>& tickableEntity);

  /// Asks the effect to end at its next tick.
  bool NeedDestroySelf = false;
};

/// An effect that is applied once.
class InstantEffect : public BaseEffect {
 public:
  InstantEffect() { EventTypes = {EventType::Null}; }
};

/// Makes the working copies of configured effects, and owns those that no pool does until the room ends.
class BaseEffectFactory : public Object {
 public:
  /// Throws for an empty asset.
  Shared<BaseEffect> Create(const Ref<BaseEffect>& config);
  /// Empty when the asset is no `T`.
  template <class T>
  Shared<T> Create(const Ref<BaseEffect>& config) {
    return Create(config).template As<T>();
  }
  /// Ends the room: destroys the unpooled copies, and stops the tasks of all.
  void Dispose();

  Ref<torvane::BaseEffectHelperLinks> BaseEffectHelperLinks;

 private:
  Shared<BaseEffect> TakeFromPool(const Ref<BaseEffect>& config) const;

  std::vector<Shared<BaseEffect>> _toDeleteEffectAfterSession;
  Shared<Scope> _room;
};

}  // namespace torvane
