/*
 * Journals a recording's setup, starts, stops and events, and announces links to it. Setup must
 * come before SetRecording, or the session link ends in a bare '#'.
 */
#include "services/analytics/session_recorder.h"

#include "engine/base/guid.h"

namespace services {

using namespace engine;

namespace {

constexpr int kDefaultFramesPerSecond = 2;

}  // namespace

void LocalSessionRecorder::Setup(const RecorderOptions& options) {
  // A repeated Setup keeps the session's id unless a new one is asked for.
  if (options.startNewSessionAndUser || _sessionId.empty()) _sessionId = Guid::NewGuid().ToString();
  _journal.Write("setup",
                 {{"session", _sessionId}, {"fps", options.framesPerSecond.value_or(kDefaultFramesPerSecond)}});
}

void LocalSessionRecorder::SetRecording(bool isRecording) {
  _journal.Write(isRecording ? "start" : "stop");
  // Stopping announces nothing.
  if (!isRecording) return;
  const std::string link = "analytics/recording.jsonl";
  _sessionReady.Raise(link + '#' + _sessionId);
  _visitorReady.Raise(link);
}

void LocalSessionRecorder::TrackCustomEvent(const std::string& name, const std::string& properties) {
  // Text that does not parse gives an empty object, so the event itself is still written.
  _journal.WriteEvent(name, Json::TryParse(properties).value_or(Json::Object()));
}

}  // namespace services
