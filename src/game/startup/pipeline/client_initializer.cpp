/*
 * Walks the list of requests from the start on every continuation and gives the first unfulfilled
 * one to a handler, which calls back when done. A flag set by the start and cleared by the stop
 * gates that walk. Both the end of the chain and a stop reset the requests.
 */
#include "game/startup/pipeline/client_initializer.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

void ClientInitializerBase::RegisterInitializationRequestHandler(Ref<IInitializationRequestHandler> handler) {
  _requestHandlers.insert_or_assign(handler.GetObject()->TypeName(), handler);
}

void ClientInitializerBase::StartInitialization() {
  _loadingLogger = TimeLogger(kLogPrefix);
  _canProceedWithInitialization = true;
  ContinueInitialization();
}

void ClientInitializerBase::ContinueInitialization() {
  // A handler that finishes after the stop ends up here and starts nothing.
  if (!_canProceedWithInitialization) return;

  // If A is fulfilled and B's handler calls back, the pass skips A and B and hands out C. A state
  // request whose state has changed back comes up again.
  for (const Shared<IInitializationRequest>& request : _initializationRequests) {
    // For a one-time request this call also sets the flag, so it is asked once per pass: the first
    // answer is false, the next true.
    if (request->IsFulfilled()) continue;
    _loadingLogger.AppendLog(request.GetObject()->TypeName());
    HandOut(request);
    return;
  }

  LogInfo("All initialization requests are fulfilled");
  _loadingLogger.CompleteAndShowLogs();
  ResetRequests();
}

void ClientInitializerBase::StopInitialization() {
  _canProceedWithInitialization = false;
  ResetRequests();
}

void ClientInitializerBase::HandOut(const Ref<IInitializationRequest>& request) {
  for (const Ref<IInitializationRequestHandler>& handler : _requestHandlers.Values()) {
    if (!handler || !handler->CanFulfillRequest(request)) continue;
    handler->FulfillRequest(request);
    return;
  }
  FirebaseAnalyticsWrapper::LogError(Format("No {0} found for {1}: {2}", "IInitializationRequestHandler",
                                            "IInitializationRequest", request.GetObject()->TypeName()));
}

void ClientInitializerBase::ResetRequests() {
  for (const Shared<IInitializationRequest>& request : _initializationRequests) request->Reset();
}

}  // namespace torvane
