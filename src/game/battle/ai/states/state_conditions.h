#pragma once

#include "game/data/parameters/known_parameter.h"
#include "game/prelude.h"

namespace torvane {

class MonsterAI;

/// Says when a state is over.
class IStateCondition {
 public:
  virtual ~IStateCondition() = default;
  virtual bool IsFinished() const = 0;
};

/// A condition that starts afresh as its state starts.
class IStartStateCondition {
 public:
  virtual ~IStartStateCondition() = default;
  virtual void Start() = 0;
};

/// A condition that counts with each tick of its state.
class ITickStateCondition {
 public:
  virtual ~ITickStateCondition() = default;
  virtual void Tick(float dt) = 0;
};

/// It can end a boss's phase together with its state.
class ICompletePhaseStateCondition {
 public:
  virtual ~ICompletePhaseStateCondition() = default;
  virtual bool IsCompletePhase() const = 0;
};

/// A timed condition that can also tell whether a multiple of its time has passed.
class ITimeMultiplyCondition {
 public:
  virtual ~ITimeMultiplyCondition() = default;
  virtual bool IsCompleteMultipliedTime(float multiplier) const = 0;
};

/// The time that the state counts in a parameter has reached that parameter's configured value.
class TimeCondition : public Object, public virtual IStateCondition, public virtual ITimeMultiplyCondition {
 public:
  TimeCondition(Ref<MonsterAI> context, std::string name)
      : _context(std::move(context)), _characteristicsName(std::move(name)) {}
  // The kept keys name the text of this one.
  TimeCondition(const TimeCondition&) = delete;
  TimeCondition& operator=(const TimeCondition&) = delete;

  bool IsFinished() const override { return IsCompleteMultipliedTime(1); }
  bool IsCompleteMultipliedTime(float multiplier) const override;

 protected:
  virtual float Limit() const;

  Ref<MonsterAI> _context;
  std::string _characteristicsName;
  /// The time counted in the character's own parameters, and the limit in those configured: asked on every tick.
  mutable KnownFloat _counted{_characteristicsName};
  mutable KnownFloat _limit{_characteristicsName};
};

/// The same against a limit that is drawn from the configured range at each start.
class TimeRandomRangeCondition : public TimeCondition, public virtual IStartStateCondition {
 public:
  using TimeCondition::TimeCondition;

  void Start() override;

 private:
  float Limit() const override { return _cachedRandomMaxParam; }

  float _cachedRandomMaxParam = 0;
};

/// Stretches a time by a parameter. When that has run out, so has the phase.
class TimeWithPhaseCondition : public Object,
                               public virtual IStateCondition,
                               public virtual IStartStateCondition,
                               public virtual ICompletePhaseStateCondition {
 public:
  TimeWithPhaseCondition(Ref<MonsterAI> context, Shared<ITimeMultiplyCondition> time, std::string multiplierName)
      : _context(std::move(context)),
        _timeMultiplyCondition(std::move(time)),
        _timeCharacteristicsMultiplierName(std::move(multiplierName)) {}

  void Start() override;
  bool IsFinished() const override;
  bool IsCompletePhase() const override { return IsFinished(); }

 private:
  Ref<MonsterAI> _context;
  Shared<ITimeMultiplyCondition> _timeMultiplyCondition;
  std::string _timeCharacteristicsMultiplierName;
};

/// The target is within reach, or there is none.
class DistanceCondition : public Object, public virtual IStateCondition {
 public:
  DistanceCondition(Ref<MonsterAI> context, float distance) : _context(std::move(context)), _distance(distance) {}

  bool IsFinished() const override;

 private:
  Ref<MonsterAI> _context;
  float _distance;
};

/// Runs out once, and stays so.
class DelayCondition : public Object, public virtual IStateCondition, public virtual ITickStateCondition {
 public:
  explicit DelayCondition(float duration) : _duration(duration) {}

  void Tick(float dt) override { _timePassed += dt; }
  bool IsFinished() const override { return _duration <= _timePassed; }

 private:
  float _duration;
  float _timePassed = 0;
};

enum class ConditionType { AND, OR };

/// All, or any, of several conditions. It does not tick them.
class MultiStateCondition : public Object,
                            public virtual IStateCondition,
                            public virtual IStartStateCondition,
                            public virtual ICompletePhaseStateCondition {
 public:
  using Conditions = std::vector<Shared<IStateCondition>>;

  MultiStateCondition(Conditions conditions, ConditionType type)
      : _conditions(std::move(conditions)), _conditionType(type) {}

  void Start() override;
  bool IsFinished() const override;
  bool IsCompletePhase() const override;

 private:
  bool Combine(bool (*holds)(const Shared<IStateCondition>&)) const;

  Conditions _conditions;
  ConditionType _conditionType;
};

/// Ends its state as soon as it is asked, for a step that the monster skips.
class CompleteStateCondition : public Object, public virtual IStateCondition {
 public:
  bool IsFinished() const override { return true; }
};

}  // namespace torvane
