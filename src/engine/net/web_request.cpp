#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/app/frame.h"
#include "engine/app/main_thread.h"
#include "engine/base/per_app.h"

namespace engine {
namespace {

/// Counted after decoding, so that a small compressed reply cannot fill the memory.
constexpr size_t kMaxReplySize = size_t{32} << 20;

template <class T, void (*Free)(T*)>
using CurlPtr = std::unique_ptr<T, decltype([](T* pointer) { Free(pointer); })>;
using Easy = CurlPtr<CURL, curl_easy_cleanup>;
using HeaderList = CurlPtr<curl_slist, curl_slist_free_all>;

/// What the workers share. An idle handle keeps its connection open for the next request.
class Transport {
 public:
  Transport() { [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT); }

  WebResponse Perform(const WebRequest& request) {
    WebResponse response;
    Easy easy = Take();
    const HeaderList headers = ListHeaders(request);
    // The library has no handle or list to give out of memory: the request fails rather than go without its headers.
    if (!easy || !headers) return {.error = "The web request could not be made"};
    Configure(easy.get(), request, headers.get(), response);

    const CURLcode result = curl_easy_perform(easy.get());
    if (result == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
      response.status = static_cast<int>(status);
      response.outcome = WebResponse::Outcome::Answered;
    } else {
      if (result == CURLE_OPERATION_TIMEDOUT) response.outcome = WebResponse::Outcome::TimedOut;
      response.error = curl_easy_strerror(result);
    }

    curl_easy_reset(easy.get());
    const std::lock_guard lock(_mutex);
    _idle.push_back(std::move(easy));
    return response;
  }

  void Abort() { _aborted = true; }

 private:
  Easy Take() {
    const std::lock_guard lock(_mutex);
    if (_idle.empty()) return Easy(curl_easy_init());
    Easy easy = std::move(_idle.back());
    _idle.pop_back();
    return easy;
  }

  /// Empty when the list could not be made.
  static HeaderList ListHeaders(const WebRequest& request) {
    HeaderList list(curl_slist_append(nullptr, "Expect:"));  // or a large body waits a second for a go-ahead
    for (const auto& [name, value] : request.headers) {
      // Added to a list, a line leaves its head where it was, or gives null and leaves the list as it was.
      if (list && !curl_slist_append(list.get(), (name + ": " + value).c_str())) list.reset();
    }
    return list;
  }

  void Configure(CURL* easy, const WebRequest& request, curl_slist* headers, WebResponse& response) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    if (request.acceptGzip) curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    if (request.body) {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &ShouldAbort);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  }

  static size_t Receive(char* bytes, size_t, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > kMaxReplySize) return CURL_WRITEFUNC_ERROR;
    body.append(bytes, count);
    return count;
  }

  static int ShouldAbort(void* transport, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transport*>(transport)->_aborted;
  }

  std::mutex _mutex;
  std::vector<Easy> _idle;
  std::atomic<bool> _aborted = false;
};

PerApp<std::shared_ptr<Transport>> transport;

// Quitting must not wait out the timeout of a server that does not answer.
void AbortWebRequests() {
  if (transport.Peek()) (*transport)->Abort();
}
TORVANE_FRAME_STEP(FramePhase::Shutdown, -1, AbortWebRequests);

bool HasLineBreak(const HttpHeaders& headers) {
  return std::ranges::any_of(headers, [](const auto& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
  });
}

}  // namespace

Task<WebResponse> SendWebRequest(WebRequest request) {
  if (HasLineBreak(request.headers)) return FromResult(WebResponse{.error = "A header holds a line break"});
  if (!*transport) *transport = std::make_shared<Transport>();
  return RunInBackground([shared = *transport, request = std::move(request)] { return shared->Perform(request); });
}

}  // namespace engine
