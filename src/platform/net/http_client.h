#pragma once
// HttpClient: GET requests that run off the main thread and report back on
// it. The game is offline-first, so every failure (no network, refused,
// time-out, HTTP error, an answer too big) comes back as a response with
// ok = false and a short reason; nothing here throws.
//
// Threading: each request runs on its own worker thread; its completion is
// queued and runs only inside Poll(), which the engine calls once per frame
// on the main thread. Completions run in the order the requests finished.
// Destroying the client cancels what is still running and drops the
// completions not yet delivered (their owner is going away).
//
// Only http:// and https:// URLs are fetched, redirects included, so a
// settings value can never make the game read local files.
//
// Without libcurl in the build (CANCHA_HAVE_CURL 0) every request completes
// at the next Poll with the error "no network" and CanConnect is false.
// libcurl itself is opened on the first request (curl_library.h); when it is
// not installed, requests fail with "no network: libcurl is missing (...)".

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cancha::net {

struct HttpResponse {
  bool ok = false;        ///< an answer with status 200..299 arrived whole
  int status = 0;         ///< HTTP status; 0 when no answer came
  bool timedOut = false;  ///< the time-out ran out first
  std::string body;       ///< the answer's body (also for HTTP errors)
  std::string error;      ///< empty when ok; otherwise why, for the log
};

using HttpCompletion = std::function<void(const HttpResponse&)>;
using RequestId = uint64_t;

class HttpClient {
 public:
  /// Answers longer than this fail with "answer too large" (defends memory).
  static constexpr size_t kMaxBodyBytes = 4u << 20;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url`; `done` runs inside a later Poll(), never inside
  /// Get. `timeoutSeconds` bounds the whole request (connect and transfer).
  RequestId Get(std::string url, HttpCompletion done, float timeoutSeconds = 10.0f);
  /// The same as a POST with a JSON body.
  RequestId Post(std::string url, std::string jsonBody, HttpCompletion done, float timeoutSeconds = 10.0f);

  /// Runs the completions of the requests finished so far, on the calling
  /// thread; returns how many ran. A completion that throws is logged. A
  /// completion may start new requests but must not destroy this client.
  int Poll();

  /// Requests started whose completion has not run yet.
  size_t InFlight() const;

  /// Blocks until a GET of `url` gets a 2xx/3xx answer (true) or fails or
  /// `timeoutSeconds` pass (false). Reads no more than the start of the body.
  static bool CanConnect(const std::string& url, float timeoutSeconds = 3.0f);

  /// False when the build has no network support at all.
  static bool NetworkBuilt();

 private:
  struct Job;
  RequestId Start(std::string url, std::optional<std::string> postBody, HttpCompletion done, float timeoutSeconds);
  void Reap();  // joins every worker (they have been told to stop)

  mutable std::mutex mutex_;
  std::vector<std::pair<std::shared_ptr<Job>, HttpResponse>> finished_;  // guarded
  std::list<std::shared_ptr<Job>> jobs_;   // not yet delivered; main thread only
  std::shared_ptr<std::atomic<bool>> cancel_;
  RequestId nextId_ = 1;
};

}  // namespace cancha::net
