/*
 * Runs real HTTP requests against a small socket server on the loopback address and checks which
 * replies are taken and which are refused. The server works on its own thread and counts its
 * connections, so a test can tell a request that failed before it was sent from one that was
 * answered, and a redirect that was followed from one that was not.
 */
#include "engine/net/web_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "support/engine_test.h"

namespace engine {
namespace {

/// Answers every connection on a loopback port with the same bytes, once its request's head has arrived.
class CannedServer {
 public:
  // Port 0 lets the system pick a free port, which getsockname then reads back for Url. The thread
  // starts last, once the socket listens and the port is known.
  explicit CannedServer(std::string reply) : _reply(std::move(reply)), _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(_socket, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(listen(_socket, 4), 0);
    getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }

  // The order matters: the thread must have left accept before the descriptor is closed, as its
  // number could otherwise be reused under it.
  ~CannedServer() {
    shutdown(_socket, SHUT_RDWR);  // wakes the accept
    _thread.join();
    close(_socket);
  }

  std::string Url() const { return fmt::format("http://127.0.0.1:{}/", _port); }
  int Connections() const { return _connections; }

 private:
  void Serve() {
    for (int client; (client = accept(_socket, nullptr, nullptr)) >= 0; close(client)) {
      ++_connections;
      std::string head;
      char chunk[1024];
      // The blank line that ends the head may be split between two reads, so the search runs over
      // all that has come so far.
      for (ssize_t got; head.find("\r\n\r\n") == std::string::npos && (got = read(client, chunk, sizeof chunk)) > 0;)
        head.append(chunk, got);
      for (size_t sent = 0; sent < _reply.size();) {
        // One send may take only part of a long reply. MSG_NOSIGNAL turns a client that hung up
        // into an error here, where SIGPIPE would end the whole test program.
        const ssize_t wrote = send(client, _reply.data() + sent, _reply.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;  // the client has stopped listening
        sent += wrote;
      }
    }
  }

  std::string _reply;
  int _socket;
  int _port = 0;
  // Written by the server's thread and read by the test's.
  std::atomic<int> _connections = 0;
  std::thread _thread;
};

using WebRequestTest = EngineTest;

// A value that a server sent, put into a header, must not add a header of its own, such as another's token.
TEST_F(WebRequestTest, AHeaderWithALineBreakIsNeverSent) {
  const CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  const WebResponse response =
      Await(SendWebRequest({.url = server.Url(), .headers = {{"X-Name", "Hero\r\nAuthorization: Bearer stolen"}}}));
  EXPECT_EQ(response.outcome, WebResponse::Outcome::Failed);
  EXPECT_EQ(response.error, "A header holds a line break");
  EXPECT_EQ(server.Connections(), 0);
}

TEST_F(WebRequestTest, TakesTheReplyAsItStandsUpToItsCap) {
  // 32 << 20 is 33,554,432 bytes; the long reply is a single byte over it.
  constexpr size_t kCap = size_t{32} << 20;
  const struct {
    const char* what;
    std::string reply;
    WebResponse::Outcome outcome;
    int status;
  } cases[] = {
      {"a redirect, not followed",
       "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
       WebResponse::Outcome::Answered, 302},
      {"a reply past the cap",
       fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", kCap + 1,
                   std::string(kCap + 1, 'x')),
       WebResponse::Outcome::Failed, 0},
  };
  for (const auto& [what, reply, outcome, status] : cases) {
    const CannedServer server(reply);
    const WebResponse response = Await(SendWebRequest({.url = server.Url()}));
    EXPECT_EQ(response.outcome, outcome) << what << ": " << response.error;
    EXPECT_EQ(response.status, status) << what;
    // Following the redirect would have led back to this same server and made a second connection.
    EXPECT_EQ(server.Connections(), 1) << what;
  }
}

}  // namespace
}  // namespace engine
