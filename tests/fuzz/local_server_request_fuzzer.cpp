#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "engine/base/codecs.h"
#include "engine/base/data_folder.h"
#include "engine/serial/json.h"
#include "local_server/local_server.h"

// Any program on the machine may call the local server, so every request must get an answer and leave it serving.
// The input's first byte chooses the sender (none, the server key, a session) and whether the body is gzipped; its
// first line is the method and the target, and the rest is the body.
namespace {

using namespace engine;

constexpr char kServerKey[] = "fuzz-server-key";

[[noreturn]] void Fail(std::string_view what) {
  std::cerr << "local_server_request_fuzzer: " << what << '\n';
  std::abort();
}

/// Calls a socket function again for as long as a signal cuts it short: libFuzzer's timer for -timeout raises one
/// every half of it, and a reply cut off by it is no fault of the server's.
template <class Call>
ssize_t Uninterrupted(Call call) {
  ssize_t result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

/// Connects to the server on loopback. A connect that a signal cuts short goes on in the background, so its end is
/// waited for rather than asked for again.
void Connect(int socket, int port) {
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return;
  if (errno != EINTR) Fail("the server is gone");
  pollfd writable{.fd = socket, .events = POLLOUT};
  if (Uninterrupted([&] { return poll(&writable, 1, -1); }) < 0) Fail("the server is gone");
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) Fail("the server is gone");
}

/// One request over a connection of its own; the reply's text, status line first.
std::string Exchange(int port, const std::string& request) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  Connect(socket, port);
  for (size_t sent = 0; sent < request.size();) {
    const ssize_t count =
        Uninterrupted([&] { return send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL); });
    if (count <= 0) break;
    sent += count;
  }
  shutdown(socket, SHUT_WR);
  std::string reply;
  char buffer[4096];
  for (ssize_t count; (count = Uninterrupted([&] { return recv(socket, buffer, sizeof buffer, 0); })) > 0;) {
    reply.append(buffer, count);
  }
  close(socket);
  return reply;
}

std::string Request(std::string_view head, std::string_view authorization, std::string_view body, bool gzip) {
  std::string text =
      fmt::format("{} HTTP/1.1\r\nHost: fuzz\r\nConnection: close\r\nContent-Length: {}\r\n", head, body.size());
  if (!authorization.empty()) text += fmt::format("Authorization: {}\r\n", authorization);
  if (gzip) text += "Content-Encoding: gzip\r\n";
  return text + "\r\n" + std::string(body);
}

std::string_view BodyOf(std::string_view reply) {
  const size_t end = reply.find("\r\n\r\n");
  return end == reply.npos ? "" : reply.substr(end + 4);
}

struct Server {
  Server() : server({.dataFolder = folder.Path(), .serverKey = kServerKey, .httpKey = "fuzz-http-key"}) {
    const std::string reply = Exchange(server.Port(), Request("POST /v2/account/authenticate/custom?create=true",
                                                              keyAuthorization, R"({"id":"fuzz-player"})", false));
    const std::optional<Json> session = Json::TryParse(BodyOf(reply));
    if (!session || !session->Get("token").IsString()) Fail("no session: " + reply);
    sessionAuthorization = "Bearer " + session->Get("token").AsString();
  }

  TemporaryFolder folder;
  local_server::LocalServer server;
  std::string keyAuthorization = "Basic " + ToBase64(std::string(kServerKey) + ':');
  std::string sessionAuthorization;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the engine's own statics may go first at exit.
  static Server& local = *new Server;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t lineEnd = std::min(input.find('\n'), input.size());
  const std::string_view head = input.substr(0, lineEnd);
  if (head.find_first_of("\r\n") != head.npos || head.find(' ') == head.npos) return 0;
  const std::string_view body = input.substr(std::min(lineEnd + 1, input.size()));
  const std::string authorizations[] = {"", local.keyAuthorization, local.sessionAuthorization, "Bearer x.y.z"};
  const bool gzip = data[0] & 4;
  const std::string request = Request(head, authorizations[data[0] & 3], gzip ? Gzip(body) : std::string(body), gzip);

  const std::string reply = Exchange(local.server.Port(), request);
  if (!reply.starts_with("HTTP/1.1 ")) Fail("no answer to:\n" + request);
  if (reply.starts_with("HTTP/1.1 500")) Fail("an internal error for:\n" + request + "\n" + reply);
  return 0;
}
