#pragma once

#include "engine/base/event.h"
#include "services/journal.h"

namespace services {

struct RecorderOptions {
  std::string apiKey;
  bool startNewSessionAndUser = false;
  /// Empty leaves it to the service.
  std::optional<int> framesPerSecond;
};

/// The session-recording service.
class ISessionRecorder {
 public:
  virtual ~ISessionRecorder() = default;

  virtual void Setup(const RecorderOptions& options) = 0;
  virtual void ResetSessionAndUser() = 0;
  virtual void SetUserIdentifier(const std::string& userId) = 0;
  virtual void SetRecording(bool isRecording) = 0;
  /// `properties` is JSON text, or empty.
  virtual void TrackCustomEvent(const std::string& name, const std::string& properties) = 0;
  /// Each tells where the recording can be looked at, when a recording starts.
  virtual engine::Event<std::string>& SessionReady() = 0;
  virtual engine::Event<std::string>& VisitorReady() = 0;
};

/// Writes a recording's timeline to `analytics/recording.jsonl`. It takes no pictures.
class LocalSessionRecorder : public engine::Object, public ISessionRecorder {
 public:
  void Setup(const RecorderOptions& options) override;
  void ResetSessionAndUser() override { _journal.Write("reset"); }
  void SetUserIdentifier(const std::string& userId) override { _journal.Write("user_id", {{"value", userId}}); }
  void SetRecording(bool isRecording) override;
  void TrackCustomEvent(const std::string& name, const std::string& properties) override;
  engine::Event<std::string>& SessionReady() override { return _sessionReady; }
  engine::Event<std::string>& VisitorReady() override { return _visitorReady; }

 private:
  Journal _journal{"recording", true};
  std::string _sessionId;
  engine::Event<std::string> _sessionReady;
  engine::Event<std::string> _visitorReady;
};

}  // namespace services
