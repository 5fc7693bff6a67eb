#include "local_server/local_server.h"

#include "engine/base/codecs.h"
#include "engine/base/crypto.h"
#include "engine/base/date_time.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "local_server/api.h"
#include "local_server/http_listener.h"
#include "local_server/token_issuer.h"

namespace local_server {
namespace {

constexpr char kLogPrefix[] = "[Local server]";

constexpr size_t kMinGzippedReplySize = 1024;
constexpr std::string_view kBearer = "Bearer ";

std::map<std::string, std::string> ParseQuery(std::string_view target) {
  std::map<std::string, std::string> query;
  const size_t start = target.find('?');
  if (start == target.npos) return query;
  const auto decode = [](std::string_view text) { return engine::UnescapeUri(engine::Replace(text, "+", " ")); };
  for (const std::string& pair : engine::Split(target.substr(start + 1), '&', engine::SplitOptions::RemoveEmpty)) {
    const size_t equals = pair.find('=');
    query[decode(pair.substr(0, equals))] = equals == pair.npos ? "" : decode(pair.substr(equals + 1));
  }
  return query;
}

std::string DecodeBody(const HttpRequest& request) {
  if (!request.isGzipped || request.body.empty()) return request.body;
  try {
    return engine::Gunzip(request.body, LocalServer::kMaxBodySize);
  } catch (const engine::TooLargeError&) {
    throw ApiError(kTooLarge, "Request body too large.");
  } catch (const engine::FormatError&) {
    throw ApiError(kInvalidArgument, "The request body is not valid gzip.");
  }
}

/// One line for each refused request: a warning where the client sent what it should not, so that whoever runs the
/// server sees it, and a debugging line where the protocol meant it to be refused, since a busy server refuses many
/// such and they would hide the faults. The query and the body hold keys and tokens, so only the path is written.
void LogRefusal(const std::string& method, const std::string& path, int status, const std::string& reason,
                bool isRoutine) {
  const std::string request = method.empty() ? "A request" : fmt::format("{} {}", method, path);
  const std::string line = fmt::format("{} {} was refused with {}: {}", kLogPrefix, request, status, reason);
  engine::WriteLog(isRoutine ? engine::LogLevel::Debug : engine::LogLevel::Warning, line);
}

HttpReply ErrorReply(Refusal refusal, const std::string& message) {
  return {refusal.status, Json{{"error", message}, {"code", refusal.code}, {"message", message}}.dump()};
}

HttpReply Refuse(const HttpRequest& request, const std::string& path, Refusal refusal, const std::string& message,
                 bool isRoutine = false) {
  LogRefusal(request.method, path, refusal.status, message, isRoutine);
  return ErrorReply(refusal, message);
}

}  // namespace

/// Takes a request to its handler: finds the route, checks the sender, and turns every failure into an error reply.
class Dispatcher {
 public:
  explicit Dispatcher(const ServerOptions& options)
      : _basicAuthorization("Basic " + engine::ToBase64(options.serverKey + ':')),
        _httpKey(options.httpKey),
        _file(options.dataFolder / LocalServer::kDatabaseFileName),
        _database(_file),
        _tokens(_database),
        _api(_database) {}

  HttpReply Handle(const HttpRequest& request) {
    // The query holds keys, so only the path is ever logged.
    const std::string path = request.target.substr(0, request.target.find('?'));
    try {
      // A HEAD asks what a GET would answer, without its body, which the listener leaves out.
      return Answer(_api.Find(request.method == "HEAD" ? "GET" : request.method, path), request);
    } catch (const ApiError& error) {
      return Refuse(request, path, error.refusal, error.what(), error.isRoutine);
    } catch (const Json::exception&) {
      return Refuse(request, path, kInvalidArgument, "A value of the request is missing or malformed.");
    } catch (const std::exception& error) {
      const bool repeated = RecordDiskRefusal(error);
      if (!repeated) engine::LogError("{} {} {} failed: {}", kLogPrefix, request.method, path, error.what());
      return ErrorReply(kInternal, "Internal error.");
    }
  }

 private:
  HttpReply Answer(const Api::Route& route, const HttpRequest& request) {
    Call call{.database = _database,
              .tokens = _tokens,
              .now = engine::DateTime::UtcNow().ToUnixSeconds(),
              .query = ParseQuery(request.target)};
    Authorize(route.access, request.authorization, call);
    call.body = DecodeBody(request);

    const int64_t changes = _database.TotalChanges();
    Transaction transaction(_database);
    const std::string body = route.handler(call).dump();
    transaction.Commit();
    if (_diskRefusal && _database.TotalChanges() != changes) {
      _diskRefusal.reset();
      engine::LogInfo("{} {} is written again", kLogPrefix, _file.string());
    }

    const bool zip = request.acceptsGzip && body.size() >= kMinGzippedReplySize;
    return {.body = zip ? engine::Gzip(body) : body, .isGzipped = zip};
  }

  void Authorize(Access access, const std::string& authorization, Call& call) const {
    if (access == Access::Anyone) return;
    if (access == Access::ServerKey) {
      if (engine::ConstantTimeEquals(authorization, _basicAuthorization)) return;
      throw ApiError(kUnauthenticated, "Server key invalid.");
    }
    if (access == Access::SessionOrHttpKey && call.query.contains("http_key")) {
      if (engine::ConstantTimeEquals(call.Query("http_key"), _httpKey)) return;
      throw ApiError(kUnauthenticated, "HTTP key invalid.");
    }
    if (!authorization.starts_with(kBearer)) throw ApiError(kUnauthenticated, "Auth token required.");
    const auto claims = _tokens.Verify(TokenKind::Session, authorization.substr(kBearer.size()), call.now);
    if (!claims) throw RoutineRefusal(kUnauthenticated, "Auth token invalid.");
    CheckMayAct(call, claims->userId);
    call.userId = claims->userId;
  }

  /// Records why the disk refused a write, and returns true when it refused the last one alike, with none gone through
  /// since: a full disk refuses every upload alike, and is told once. Any other failure is no refusal, and false.
  bool RecordDiskRefusal(const std::exception& error) {
    const auto* refusal = dynamic_cast<const DatabaseError*>(&error);
    if (!refusal || !refusal->IsDiskRefusal()) return false;
    return std::exchange(_diskRefusal, refusal->what()) == refusal->what();
  }

  /// A token outlives a ban, and the account that it was made for. Refused, the game signs in again, and hears of the
  /// ban from that: only the sign-in may send the ban's own text.
  static void CheckMayAct(const Call& call, const std::string& userId) {
    const auto user = call.database.QueryOne("SELECT banned FROM users WHERE id = ?", {userId});
    if (!user) throw RoutineRefusal(kUnauthenticated, "Auth token invalid.");
    if (user->Int(0)) throw RoutineRefusal(kUnauthenticated, "The account is banned.");
  }

  std::string _basicAuthorization;
  std::string _httpKey;
  std::filesystem::path _file;
  Database _database;
  TokenIssuer _tokens;
  Api _api;
  /// Why the disk refused the last write, until one goes through.
  std::optional<std::string> _diskRefusal;
};

namespace {

/// A database file that SQLite cannot read would keep the game from ever starting. It is kept aside, with its journal,
/// for whoever wants to look into it, and the server begins a new one, in which the game signs in again with its id.
std::unique_ptr<Dispatcher> OpenDispatcher(const ServerOptions& options) {
  // A folder in the file's place is no database either, and SQLite would refuse it at every launch.
  const std::filesystem::path database = options.dataFolder / LocalServer::kDatabaseFileName;
  if (engine::IsNotAFile(database)) {
    engine::LogWarning("{} {} is not a file: it is now {}, and a new one begins", kLogPrefix, database.string(),
                       engine::MoveFileAside(database).string());
  }
  try {
    return std::make_unique<Dispatcher>(options);
  } catch (const DatabaseError& error) {
    if (!error.IsUnreadable()) throw;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const std::filesystem::path part = database.string() + suffix;
      if (engine::FileExists(part)) engine::MoveFileAside(part);
    }
    engine::LogWarning("{} {}: it is kept aside, and a new one begins", kLogPrefix, error.what());
    return std::make_unique<Dispatcher>(options);
  }
}

}  // namespace

LocalServer::LocalServer(ServerOptions options) {
  if (options.serverKey.empty() || options.httpKey.empty()) {
    throw std::invalid_argument("The server key and the HTTP key must not be empty");
  }
  std::filesystem::create_directories(options.dataFolder);
  _dispatcher = OpenDispatcher(options);
  _listener = std::make_unique<HttpListener>(
      options.port, kMaxBodySize, [this](const HttpRequest& request) { return _dispatcher->Handle(request); },
      LogRefusal);
}

LocalServer::~LocalServer() = default;

int LocalServer::Port() const { return _listener->Port(); }

}  // namespace local_server
