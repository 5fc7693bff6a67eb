// The only file that includes Beast, which takes long to compile: keep it that way, and keep it free of our own
// headers.
#include "local_server/http_listener.h"

#include <fmt/format.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <optional>
#include <thread>

namespace local_server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

constexpr std::chrono::seconds kIdleTimeout{60};
constexpr std::chrono::seconds kDrainTimeout{2};
constexpr std::chrono::milliseconds kAcceptRetryDelay{100};

/// The codes of the API's own refusals for the same faults, which this file does not include.
constexpr int kInvalidArgument = 3;
constexpr int kTooLarge = 8;

constexpr bool kRoutine = true;

HttpReply Refusal(http::status status, int code, const char* reason) {
  return {static_cast<int>(status), fmt::format(R"({{"error":"{0}","code":{1},"message":"{0}"}})", reason, code)};
}

/// What every connection answers with, and tells of.
struct Handlers {
  HttpListener::Handler answer;
  HttpListener::RefusalHandler onRefused;
};

/// How many connections are open. Only the listener's thread touches it, or the destruction of its context after
/// that thread has ended.
struct OpenCount {
  size_t value = 0;
};

/// One client: reads a request, answers it, and starts over. It lives as long as an operation is pending.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, size_t maxBodySize, std::shared_ptr<const Handlers> handlers,
             std::shared_ptr<OpenCount> openCount)
      : _stream(std::move(socket)),
        _maxBodySize(maxBodySize),
        _handlers(std::move(handlers)),
        _openCount(std::move(openCount)) {
    ++_openCount->value;
  }

  ~Connection() { --_openCount->value; }

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Read() {
    _parser.emplace();
    _parser->body_limit(_maxBodySize);
    _stream.expires_after(kIdleTimeout);
    http::async_read(_stream, _buffer, *_parser,
                     [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
  }

 private:
  void OnRead(beast::error_code error) {
    const auto& httpErrors = make_error_code(http::error::end_of_stream).category();
    if (!error) {
      const bool keepAlive = _parser->keep_alive();
      const bool isHead = _parser->get().method() == http::verb::head;
      Write(_handlers->answer(TakeRequest()), keepAlive, isHead);
    } else if (error == http::error::body_limit) {
      Refuse(http::status::payload_too_large, kTooLarge, "Request body too large.");
    } else if (error == http::error::header_limit) {
      Refuse(http::status::request_header_fields_too_large, kTooLarge, "Request header too large.");
    } else if (error == http::error::partial_message) {
      // Most often a game killed in the middle of an upload: what did arrive may be sound HTTP.
      Refuse(http::status::bad_request, kInvalidArgument, "The connection closed before the request was whole.",
             kRoutine);
    } else if (error.category() == httpErrors && error != http::error::end_of_stream) {
      Refuse(http::status::bad_request, kInvalidArgument, "Malformed HTTP request.");
    } else if (error == beast::error::timeout && _parser->got_some()) {
      // The stream has closed the socket, so a request still coming in when time ran out cannot be answered.
      TellRefused(http::status::request_timeout, "The request took too long to arrive.", kRoutine);
    }
  }

  void Refuse(http::status status, int code, const char* reason, bool isRoutine = false) {
    TellRefused(status, reason, isRoutine);
    Write(Refusal(status, code, reason), false);
  }

  void TellRefused(http::status status, const char* reason, bool isRoutine) {
    if (!_handlers->onRefused) return;
    std::string method, path;
    if (_parser->is_header_done()) {
      const auto& message = _parser->get();
      method = message.method_string();
      path = message.target().substr(0, message.target().find('?'));
    }
    _handlers->onRefused(method, path, static_cast<int>(status), reason, isRoutine);
  }

  HttpRequest TakeRequest() {
    auto& message = _parser->get();
    return {.method = message.method_string(),
            .target = message.target(),
            .authorization = message[http::field::authorization],
            .body = std::move(message.body()),
            .isGzipped = beast::iequals(message[http::field::content_encoding], "gzip"),
            .acceptsGzip = http::token_list(message[http::field::accept_encoding]).exists("gzip")};
  }

  /// The reply to a HEAD tells the length of its body but holds none: the client reads none, and would take those bytes
  /// for the start of the next reply on the connection.
  void Write(HttpReply reply, bool keepAlive, bool isHead = false) {
    _response = {};
    _response.result(reply.status);
    _response.keep_alive(keepAlive);
    _response.set(http::field::content_type, "application/json");
    if (reply.isGzipped) _response.set(http::field::content_encoding, "gzip");
    _response.body() = std::move(reply.body);
    _response.prepare_payload();
    if (isHead) _response.body().clear();
    _stream.expires_after(kIdleTimeout);
    http::async_write(_stream, _response, [self = shared_from_this(), keepAlive](beast::error_code error, size_t) {
      if (!error) keepAlive ? self->Read() : self->Close();
    });
  }

  // Closing with unread input resets the connection, and the client would never see why it was refused.
  void Close() {
    beast::error_code ignored;
    _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    _stream.expires_after(kDrainTimeout);
    Drain();
  }

  void Drain() {
    _stream.async_read_some(asio::buffer(_discarded), [self = shared_from_this()](beast::error_code error, size_t) {
      if (!error) self->Drain();
    });
  }

  beast::tcp_stream _stream;
  size_t _maxBodySize;
  std::shared_ptr<const Handlers> _handlers;
  std::shared_ptr<OpenCount> _openCount;
  beast::flat_buffer _buffer;
  std::optional<http::request_parser<http::string_body>> _parser;
  http::response<http::string_body> _response;
  std::array<char, 16384> _discarded;
};

}  // namespace

class HttpListener::Acceptor {
 public:
  Acceptor(int port, size_t maxBodySize, Handler handler, RefusalHandler onRefused)
      : _maxBodySize(maxBodySize),
        _handlers(std::make_shared<const Handlers>(std::move(handler), std::move(onRefused))),
        _acceptor(_context, {asio::ip::address_v4::loopback(), static_cast<uint16_t>(port)}),
        _port(_acceptor.local_endpoint().port()) {
    Accept();
    _thread = std::thread([this] { _context.run(); });
  }

  ~Acceptor() {
    _context.stop();
    _thread.join();
  }

  int Port() const { return _port; }

 private:
  void Accept() {
    _acceptor.async_accept([this](beast::error_code error, tcp::socket client) {
      if (error) {
        // Most likely out of file descriptors: wait for some to come free instead of spinning.
        _retry.expires_after(kAcceptRetryDelay);
        _retry.async_wait([this](beast::error_code) { Accept(); });
        return;
      }
      // Each connection may hold a large body in memory: one past the limit is closed at once, unread.
      if (_openCount->value < HttpListener::kMaxConnections) {
        client.set_option(tcp::no_delay(true), error);
        std::make_shared<Connection>(std::move(client), _maxBodySize, _handlers, _openCount)->Read();
      }
      Accept();
    });
  }

  size_t _maxBodySize;
  std::shared_ptr<const Handlers> _handlers;
  std::shared_ptr<OpenCount> _openCount = std::make_shared<OpenCount>();
  asio::io_context _context{1};
  tcp::acceptor _acceptor;
  asio::steady_timer _retry{_context};
  int _port;
  std::thread _thread;
};

HttpListener::HttpListener(int port, size_t maxBodySize, Handler handler, RefusalHandler onRefused) try
    : _acceptor(std::make_unique<Acceptor>(port, maxBodySize, std::move(handler), std::move(onRefused))) {
} catch (const boost::system::system_error& error) {
  throw std::runtime_error(fmt::format("Cannot listen on port {}: {}", port, error.code().message()));
}

HttpListener::~HttpListener() = default;

int HttpListener::Port() const { return _acceptor->Port(); }

}  // namespace local_server
