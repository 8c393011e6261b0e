/*
 * Runs each HTTP request as a blocking libcurl transfer on its own thread and hands the result
 * back to the thread that polls. Start records a Job in jobs_ and launches a worker; the worker
 * calls Fetch and puts the response in finished_ under mutex_; Poll takes that list, joins the
 * workers and runs the completions. Failures travel the same path as answers, so a caller has one
 * place to handle both. The destructor raises the shared cancel flag, which Progress reads during
 * a transfer, and then joins the workers.
 */
#include "platform/net/http_client.h"

#include <optional>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "platform/core/error_boundary.h"
#include "platform/core/log.h"

#include "platform/net/curl_library.h"

namespace cancha::net {

// Shared by jobs_, finished_ and the worker's closure. The thread must be joined before the last
// owner lets go, because destroying a joinable std::thread ends the program.
struct HttpClient::Job {
  RequestId id = 0;
  HttpCompletion done;
  std::thread thread;
};

namespace {

[[maybe_unused]] HttpResponse NoNetwork() {
  HttpResponse r;
  r.error = "no network";
  return r;
}

// Whatever the caller passed, a request ends within five minutes and is
// given at least a millisecond (curl reads 0 as "wait for ever").
[[maybe_unused]] long TimeoutMs(float seconds) {
  // NaN would pass through clamp unchanged and has no valid conversion to long, so it and the
  // infinities become 10 s. Otherwise 0 gives 1 ms, 2.5 gives 2500 and 1000 gives 300000.
  if (!std::isfinite(seconds)) seconds = 10.0f;
  return static_cast<long>(std::clamp(seconds, 0.001f, 300.0f) * 1000.0f);
}

#if CANCHA_HAVE_CURL

// The state of one transfer. Curl keeps raw pointers to it, so it must outlive the Fetch call it
// is passed to.
struct Sink {
  std::string body;
  size_t maxBytes = HttpClient::kMaxBodyBytes;
  bool stopAtBody = false;  // the connectivity check needs no body
  bool stopped = false;
  bool tooLarge = false;
  // Null means the transfer cannot be cancelled, as in CanConnect.
  const std::atomic<bool>* cancel = nullptr;
};

// Curl may call this many times per answer, one chunk each. Returning fewer bytes than it was
// given makes curl stop with CURLE_WRITE_ERROR; the flags in the sink tell Fetch which of the two
// stops it was.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t len = size * count;
  if (sink->stopAtBody) {
    sink->stopped = true;
    return 0;  // ends the transfer; the caller knows it asked for that
  }
  // Checked before appending, so the body never grows past the limit: exactly 4 MiB is accepted,
  // one byte more is refused.
  if (sink->body.size() + len > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;
  }
  sink->body.append(data, len);
  return len;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* sink = static_cast<const Sink*>(user);
  // A non-zero result makes curl give up with CURLE_ABORTED_BY_CALLBACK, which Fetch reports as
  // "cancelled".
  return sink->cancel && sink->cancel->load() ? 1 : 0;
}

// `postBody`: null for a GET, else the JSON body of a POST.
HttpResponse Fetch(const std::string& url, const std::string* postBody, float timeoutSeconds, Sink& sink) {
  HttpResponse r;
  const CurlLibrary* curl = OpenCurl(&r.error);
  if (!curl) {
    r.error = "no network: " + r.error;
    return r;
  }
  CURL* h = curl->easyInit();
  if (!h) {
    r.error = "cannot start a request";
    return r;
  }
  // Zeroed so that an empty first character later means curl wrote no detail of its own.
  char errbuf[CURL_ERROR_SIZE] = {};
  const long timeoutMs = TimeoutMs(timeoutSeconds);
  curl->easySetopt(h, CURLOPT_URL, url.c_str());
  curl->easySetopt(h, CURLOPT_ERRORBUFFER, errbuf);
  curl->easySetopt(h, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get SIGALRM
  // The whole-request limit already includes connecting; the equal connect limit replaces curl's
  // own default for that phase.
  curl->easySetopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl->easySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl->easySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easySetopt(h, CURLOPT_MAXREDIRS, 5L);
#if LIBCURL_VERSION_NUM >= 0x075500
  // Both branches set the same rule, as text or as a bit mask. Redirect targets have their own
  // option, so both must be set.
  curl->easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl->easySetopt(h, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl->easySetopt(h, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl->easySetopt(h, CURLOPT_USERAGENT, "cancha/0.1");
  curl->easySetopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl->easySetopt(h, CURLOPT_WRITEDATA, &sink);
  // Curl calls the progress function only when this is off; without it a cancel would go
  // unnoticed.
  curl->easySetopt(h, CURLOPT_NOPROGRESS, 0L);
  curl->easySetopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl->easySetopt(h, CURLOPT_XFERINFODATA, &sink);
  curl_slist* headers = nullptr;
  if (postBody) {
    headers = curl->slistAppend(headers, "Content-Type: application/json");
    curl->easySetopt(h, CURLOPT_HTTPHEADER, headers);
    // Curl does not copy the body here, so `postBody` must live until the transfer ends. The
    // explicit size below lets it contain zero bytes.
    curl->easySetopt(h, CURLOPT_POSTFIELDS, postBody->c_str());
    curl->easySetopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
  }

  const CURLcode code = curl->easyPerform(h);
  // The handle refers to this list during the transfer, so it can be freed only now.
  if (headers) curl->slistFreeAll(headers);
  long status = 0;
  // Must be read before the handle is cleaned up. It stays 0 when no answer came.
  curl->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
  curl->easyCleanup(h);

  r.status = static_cast<int>(status);
  r.body = std::move(sink.body);
  // A stop requested through stopAtBody shows up as a write error but still counts as an answer. A
  // 404 is an answer too: ok is false, the error is "HTTP 404" and the body is kept.
  const bool answered = code == CURLE_OK || (code == CURLE_WRITE_ERROR && sink.stopped);
  if (answered) {
    r.ok = status >= 200 && status < 300;
    if (!r.ok) r.error = "HTTP " + std::to_string(status);
    return r;
  }
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      r.timedOut = true;
      r.error = "timed out after " + std::to_string(timeoutMs) + " ms";
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      r.error = "cancelled";
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
      r.error = "only http and https addresses are fetched";
      break;
    default:
      // The size limit goes first because curl only sees a generic write error; then its detailed
      // text, then the general one for the code.
      r.error = sink.tooLarge ? "answer too large" : (errbuf[0] ? errbuf : curl->easyStrerror(code));
      break;
  }
  return r;
}

#endif  // CANCHA_HAVE_CURL

}  // namespace

HttpClient::HttpClient() : cancel_(std::make_shared<std::atomic<bool>>(false)) {}

HttpClient::~HttpClient() {
  // The flag must be raised before joining, or Reap would wait for each transfer to finish by
  // itself.
  cancel_->store(true);
  Reap();
}

// Tells only how the game was built; it stays true when libcurl is not installed on the machine.
bool HttpClient::NetworkBuilt() { return CANCHA_HAVE_CURL != 0; }

RequestId HttpClient::Get(std::string url, HttpCompletion done, float timeoutSeconds) {
  return Start(std::move(url), std::nullopt, std::move(done), timeoutSeconds);
}

RequestId HttpClient::Post(std::string url, std::string jsonBody, HttpCompletion done, float timeoutSeconds) {
  return Start(std::move(url), std::move(jsonBody), std::move(done), timeoutSeconds);
}

RequestId HttpClient::Start(std::string url, std::optional<std::string> postBody, HttpCompletion done,
                            float timeoutSeconds) {
  auto job = std::make_shared<Job>();
  job->id = nextId_++;
  job->done = std::move(done);
  jobs_.push_back(job);
#if CANCHA_HAVE_CURL
  try {
    // The closure owns the URL and body because Start returns before the worker needs them. Using
    // `this` there relies on the destructor joining every worker.
    job->thread = std::thread([this, job, url = std::move(url), body = std::move(postBody), timeoutSeconds,
                               cancel = cancel_] {
      Sink sink;
      sink.cancel = cancel.get();
      HttpResponse r = Fetch(url, body ? &*body : nullptr, timeoutSeconds, sink);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.emplace_back(job, std::move(r));
      }
    });
    return job->id;
  } catch (const std::system_error& e) {
    // No thread could be created. The failure is queued like any other result, so `done` still
    // runs in Poll and never inside Start.
    HttpResponse r;
    r.error = std::string("cannot start a request: ") + e.what();
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.emplace_back(job, std::move(r));
    return job->id;
  }
#else
  (void)url;
  (void)postBody;
  (void)timeoutSeconds;
  std::lock_guard<std::mutex> lock(mutex_);
  finished_.emplace_back(job, NoNetwork());
  return job->id;
#endif
}

int HttpClient::Poll() {
  std::vector<std::pair<std::shared_ptr<Job>, HttpResponse>> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Completions run on the local list without the lock. One that starts a request may need
    // mutex_ itself, and results arriving meanwhile wait for the next Poll.
    ready.swap(finished_);
  }
  int ran = 0;
  for (auto& [job, response] : ready) {
    // A job leaves the list before its completion runs, so a completion that
    // starts a new request sees a true InFlight count.
    jobs_.remove(job);
    // A short wait, since queuing the result was the worker's last step. A job whose thread never
    // started is not joinable.
    if (job->thread.joinable()) job->thread.join();
    if (job->done) {
      Guarded("http completion", [&] { job->done(response); });
    }
    ++ran;
  }
  return ran;
}

size_t HttpClient::InFlight() const { return jobs_.size(); }

void HttpClient::Reap() {
  for (auto& job : jobs_) {
    if (job->thread.joinable()) job->thread.join();
  }
  jobs_.clear();
}

bool HttpClient::CanConnect(const std::string& url, float timeoutSeconds) {
#if CANCHA_HAVE_CURL
  Sink sink;
  sink.stopAtBody = true;
  const HttpResponse r = Fetch(url, nullptr, timeoutSeconds, sink);
  // A 3xx answer is not ok but has an "HTTP ..." error, so it passes. A transfer that broke after
  // a 302, such as by too many redirects, carries curl's text instead and fails.
  return r.status >= 200 && r.status < 400 && (r.ok || r.error.rfind("HTTP ", 0) == 0);
#else
  (void)url;
  (void)timeoutSeconds;
  return false;
#endif
}

}  // namespace cancha::net
