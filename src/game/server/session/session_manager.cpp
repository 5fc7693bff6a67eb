/*
 * Keeps a game-server session for the rest of the game and tells the server's time. OnInjected
 * builds the client that the other calls use, and InitializeAsync must have been called before a
 * session counts as active. Refreshes go through one cached task that runs AuthenticateAsync,
 * which replaces _currentSession and raises the event that fits the result. A time request is
 * answered from the cached server time while its day lasts; otherwise it waits, frame by frame,
 * for an active session and asks the server. Refreshes, connection checks and time requests turn
 * exceptions into Error, false or nullopt, with a warning.
 */
#include "game/server/session/session_manager.h"

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/logging/log_facade.h"
#include "game/server/connection_settings.h"
#include "game/server/session/authenticator.h"
#include "services/game_server/http_adapter.h"
#include "services/game_server/http_client.h"

namespace torvane {
namespace {

constexpr TimeSpan kServerTimeTimeout = TimeSpan::FromSeconds(10);
constexpr int kMaxEchoNumber = 999'999;

CancellationToken CancelledAfter(TimeSpan timeout) {
  const CancellationTokenSource source;
  source.CancelAfter(static_cast<float>(timeout.TotalSeconds()));
  return source.Token();
}

void Warn(fmt::format_string<const char*> format, const std::exception& error) {
  FirebaseAnalyticsWrapper::LogWarning(fmt::format(format, error.what()));
}

}  // namespace

SessionWrapper::SessionWrapper(Shared<ISession> session, int lifetimeSeconds, DateTime creationTime)
    : _session(std::move(session)), _sessionExpirationTime(creationTime.AddSeconds(lifetimeSeconds)) {
  LogInfo("Session created on: {}, expiration on: {}", creationTime.ToString("g"),
          _sessionExpirationTime.ToString("g"));
}

void NakamaSessionManager::OnInjected() {
  const INakamaConnectionSettings& settings = *_nakamaConnectionSettings;
  const auto adapter = New<services::EngineWebRequestHttpAdapter>(/*sendGzip=*/true, /*acceptGzip=*/true);
  const auto client = New<services::HttpClient>(settings.Scheme(), settings.Host(), settings.Port(),
                                                settings.ServerKey(), adapter, RequestTimeout);
  client->SessionRefused.Subscribe(this, &NakamaSessionManager::OnSessionRefused);
  _client = client;
}

// A late refusal of an earlier session is ignored, so it can't make the present one inactive.
void NakamaSessionManager::OnSessionRefused(Shared<ISession> session) {
  // A server whose records were lost, or whose key changed, refuses every call with it until it would expire.
  if (session == _currentSession) _refusedSession = std::move(session);
}

bool NakamaSessionManager::IsSessionExpired() const {
  // A session expiring at 12:00 stops counting as active just after 11:30, so a lifetime of 1800
  // seconds or less is spent at once.
  return _currentSession->HasExpired(DateTime::UtcNow().AddMinutes(SessionExpirationSafeTimeMinutes));
}

Task<> NakamaSessionManager::InitializeAsync() {
  // The settings are checked first, so while they are disabled the flag stays false. It is set
  // before the initialisation ends, and later calls return without waiting for that.
  if (!_nakamaConnectionSettings->IsEnabled() || std::exchange(_isInitialized, true)) return {};
  return _authenticator->InitializeAsync();
}

Task<AuthResult> NakamaSessionManager::AuthenticateAsync() {
  _hasTriedToSignIn = true;
  const auto [session, result] = co_await _authenticator->AuthenticateAsync(_client);
  // A failed sign-in replaces the old session too, which lets IsSessionOutOfReach end a wait once
  // this is null.
  _currentSession = session;
  if (result == AuthResult::Success) {
    _currentSession =
        New<SessionWrapper>(session, _nakamaConnectionSettings->SessionExpirationTime(), DateTime::UtcNow());
    _signedIn.RaiseGuarded(_currentSession);
  } else if (result != AuthResult::Error) {
    co_await NextFrame();
    (result == AuthResult::Unauthorized ? _unauthorizedOperation : _updateCheck).Raise();
  }
  co_return result;
}

Task<AuthResult> NakamaSessionManager::RefreshSessionAsync(TimeSpan timeout) {
  if (!_nakamaConnectionSettings->IsEnabled()) co_return AuthResult::Error;
  try {
    // Awaited inside the try, so that a timeout or a failed sign-in becomes Error here instead of
    // reaching the caller.
    co_return co_await WithCancellation(_connectionCachedTask.Process(), CancelledAfter(timeout));
  } catch (const Cancelled& error) {
    Warn("Connect operation timeout exceeded: {}", error);
  } catch (const std::exception& error) {
    Warn("Error while connecting to server: {}", error);
  }
  co_return AuthResult::Error;
}

Task<bool> NakamaSessionManager::RefreshSessionAsyncIfExpired(TimeSpan timeout) {
  if (IsSessionActive()) co_return true;
  co_return co_await RefreshSessionAsync(timeout) != AuthResult::Error;
}

Task<bool> NakamaSessionManager::HasConnectionToServerAsync(TimeSpan timeout) {
  if (!_nakamaConnectionSettings->IsEnabled()) co_return false;
  try {
    const std::string number = std::to_string(CashedRandomGenerator::RangeInt(0, kMaxEchoNumber));
    const auto echo = _client->RpcAsync(_nakamaConnectionSettings->HttpKey(), CheckConnectionRpcId, number);
    // Only the same digits sent back count as a connection: for 4821, any other payload answers
    // false.
    co_return (co_await WithCancellation(echo, CancelledAfter(timeout))).Payload == number;
  } catch (const ApiResponseException& error) {
    Warn("Nakama error while checking connection to server: {}", error);
  } catch (const Cancelled& error) {
    Warn("Has connection operation timeout exceeded: {}", error);
  } catch (const std::exception& error) {
    Warn("Error while checking connection to server: {}", error);
  }
  co_return false;
}

Task<std::optional<ServerTime>> NakamaSessionManager::GetServerTimeAsync() {
  if (!_nakamaConnectionSettings->IsEnabled()) co_return std::nullopt;
  // Started before the wait below, so time spent behind another caller's request counts towards
  // the ten seconds.
  const CancellationToken timeout = CancelledAfter(kServerTimeTimeout);
  while (_serverTimeRequestInProcess) co_await NextFrame();
  // A caller that waited takes its answer from the request that just ended, and asks again only if
  // that brought none.
  if (const auto estimate = ExtrapolateServerTime()) co_return estimate;

  _serverTimeRequestInProcess = true;
  const ScopeGuard done([this] { _serverTimeRequestInProcess = false; });
  try {
    co_return co_await RequestServerTimeAsync(timeout);
  } catch (const ApiResponseException& error) {
    Warn("Nakama error while getting server time: {}", error);
  } catch (const std::exception& error) {
    Warn("Error while getting server time: {}", error);
  }
  co_return std::nullopt;
}

bool NakamaSessionManager::IsSessionOutOfReach() const {
  return _hasTriedToSignIn && !_currentSession && !_connectionCachedTask.GetTask().IsRunning();
}

std::optional<ServerTime> NakamaSessionManager::ExtrapolateServerTime() {
  if (!_serverTime) return std::nullopt;
  const double elapsed = Application::Current().RealtimeSinceStartup() - _timeWhenServerTimeReceived;
  const DateTime estimate = _serverTime->CurrentTimeUtc.AddSeconds(elapsed);
  // With a time received at 23:59:50, five seconds later gives 23:59:55 and is kept; fifteen give
  // 00:00:05 of the next day, so the cache is dropped and the caller asks the server for the new
  // day's start.
  if (estimate.Day() == _serverTime->DayStartUtc.Day()) return ServerTime{estimate, _serverTime->DayStartUtc};
  _serverTime.reset();
  return std::nullopt;
}

Task<ServerTime> NakamaSessionManager::RequestServerTimeAsync(CancellationToken timeout) {
  // A slow sign-in may still bring a session within the time; a refused one has ended, and only a new one could.
  while (!IsSessionActive() && !timeout.IsCancellationRequested()) {
    if (IsSessionOutOfReach()) throw std::runtime_error("No session: the sign-in failed");
    co_await NextFrame();
  }
  if (timeout.IsCancellationRequested()) throw std::runtime_error("Canceled with time out");

  const ServerTime time = co_await WithCancellation(_client->GetServerTimeAsync(_currentSession), timeout);
  _serverTime = time;
  _timeWhenServerTimeReceived = Application::Current().RealtimeSinceStartup();
  // The request still counts as in process here, so a handler that asks for the time waits until
  // this one has ended.
  _onServerTimeChanged.Raise(time);
  co_return time;
}

}  // namespace torvane
