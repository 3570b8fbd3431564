/*
 * Fetches a URL with libcurl, either blocking in the caller through get() or on a thread owned by
 * a Request. Both go through perform, which sets up a new handle for each call, collects the body
 * and watches for cancellation in callbacks, and turns a failure into text in Response::error. A
 * Request and its thread share one Shared block: the thread stores the response and then raises
 * done, and poll takes the response only after seeing done. Destroying the Request raises cancel
 * before joining, so the join need not last the whole transfer.
 */
#include "engine/http.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/ascii.h"
#include "engine/log.h"
#include "engine/thread.h"

namespace engine::http {
namespace {

// Several request threads can arrive here together; call_once makes the later ones wait until the
// initialisation has finished.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  Response* response;
  std::size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* cancel;
};

// Data comes in pieces, already decompressed, so the limit is checked against the running total
// before each append: with maxBytes 100 and 90 bytes held, a piece of 10 fits and one of 11
// aborts.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->response->body.size() + n > t->maxBytes) {
    // libcurl reports the abort as a plain write error; this flag lets perform name the size as
    // the cause.
    t->tooLarge = true;
    return 0;  // a short count aborts the transfer
  }
  t->response->body.insert(t->response->body.end(), data, data + n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return (t->cancel && t->cancel->load(std::memory_order_relaxed)) ? 1 : 0;
}

bool isHttpUrl(const std::string& url) {
  return ascii::startsWithIgnoringCase(url, "http://") ||
         ascii::startsWithIgnoringCase(url, "https://");
}

Response perform(const std::string& url, const Options& options, const std::atomic<bool>* cancel) {
  Response response;
  if (!isHttpUrl(url)) {
    response.error = "only http and https addresses are fetched";
    return response;
  }
  globalInit();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    response.error = "cannot start a transfer";
    return response;
  }
  Transfer transfer{&response, options.maxBytes, false, cancel};
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  // The system's trust store decides; nothing here loosens it.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, safe in threads
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutMillis));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMillis));
  // Stops early when the server announces too large a size; onBody still has to count, for answers
  // of unannounced length or that grow when decompressed.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // whatever this libcurl can decode
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  // Progress callbacks are off by default, and without them a cancel would go unnoticed.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode rc = curl_easy_perform(c);
  // Read after a failure too, so an answer that grew too large keeps its status, say 200, beside a
  // non-empty error; ok() is false then.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  if (rc != CURLE_OK) {
    if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
      response.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
      response.error = "cancelled";
    } else {
      response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    }
    response.body.clear();
  }
  return response;
}

}  // namespace

Response get(const std::string& url, const Options& options) {
  return perform(url, options, nullptr);
}

struct Request::Shared {
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::mutex mutex;
  std::optional<Response> response;
};

Request::Request(std::string url, Options options) : shared_(std::make_shared<Shared>()) {
  thread_ = std::thread([shared = shared_, url = std::move(url), options] {
    setCurrentThreadName("http");
    Response response = perform(url, options, &shared->cancel);
    {
      std::lock_guard lock(shared->mutex);
      shared->response = std::move(response);
    }
    shared->done.store(true, std::memory_order_release);
  });
}

Request::~Request() {
  shared_->cancel.store(true, std::memory_order_relaxed);
  if (thread_.joinable()) thread_.join();
}

bool Request::done() const { return shared_->done.load(std::memory_order_acquire); }

std::optional<Response> Request::poll() {
  if (!done()) return std::nullopt;
  std::lock_guard lock(shared_->mutex);
  std::optional<Response> out = std::move(shared_->response);
  // Moving from an optional leaves it engaged, so without the reset a second poll would hand out
  // an emptied response.
  shared_->response.reset();
  return out;
}

}  // namespace engine::http
