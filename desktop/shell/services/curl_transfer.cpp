/*
 * Runs one blocking HTTP transfer through libcurl and hands the answer to a sink as it arrives.
 * Header lines collect in a Transfer, the head goes out once before the first piece of body, and
 * body pieces follow. A sink that returns false, or a stop request seen by the progress callback,
 * makes libcurl abort, and both come back as "cancelled". fetch_into_memory() is the same transfer
 * with a sink that gathers the body in a string.
 */
#include "shell/services/curl_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace tarmelo::services {
namespace {

struct SlistDeleter {
  void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// Global initialisation must happen once, before any handle is made, even if several threads start
// their first transfers together.
void ensure_curl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
    s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    s.remove_suffix(1);
  return std::string(s);
}

// State shared by the callbacks of one transfer; libcurl gets its address as their user pointer,
// so it must stay in place until curl_easy_perform returns.
struct Transfer {
  CURL *handle;
  const TransferSink &sink;
  std::stop_token stop;
  TransferHead head;
  bool head_sent = false;
  bool stopped_by_sink = false;

  // Each redirect hop starts a new header block; only the last one describes the answer.
  void header_line(std::string_view line) {
    if (line.starts_with("HTTP/")) {
      head.headers.clear();
      // The reason text follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found". A
      // status line without a second space gives an empty text.
      auto first_space = line.find(' ');
      auto second_space = line.find(' ', first_space + 1);
      head.status_text =
          second_space == std::string_view::npos ? "" : trim(line.substr(second_space + 1));
      return;
    }
    auto colon = line.find(':');
    // The blank line that closes a header block has no colon and is skipped here.
    if (colon == std::string_view::npos)
      return;
    head.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }

  // Called for each body piece and once more after the transfer, but passes the head on only the
  // first time. The content length stays unset when libcurl reports it as unknown (-1).
  bool send_head() {
    if (head_sent)
      return true;
    head_sent = true;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &head.status);
    curl_off_t length = -1;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length >= 0)
      head.content_length = length;
    char *url = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
      head.url = url;
    if (sink.on_head && !sink.on_head(head)) {
      stopped_by_sink = true;
      return false;
    }
    return true;
  }
};

size_t on_header(char *data, size_t size, size_t count, void *user) {
  static_cast<Transfer *>(user)->header_line(std::string_view(data, size * count));
  return size * count;
}

// Returning a count other than the one received makes libcurl fail the transfer. The flag records
// that the sink chose this, so that it isn't reported as a write error.
size_t on_body(char *data, size_t size, size_t count, void *user) {
  auto *transfer = static_cast<Transfer *>(user);
  if (!transfer->send_head())
    return 0;
  if (transfer->sink.on_data && !transfer->sink.on_data(std::string_view(data, size * count))) {
    transfer->stopped_by_sink = true;
    return 0;
  }
  return size * count;
}

// A nonzero result aborts the transfer. libcurl also calls this while no data flows, so a stop
// request is noticed during a stall.
int on_progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer *>(user)->stop.stop_requested() ? 1 : 0;
}

} // namespace

void CurlEasyDeleter::operator()(CURL *handle) const { curl_easy_cleanup(handle); }

// An HTTP error status such as 404 is still a successful Result; callers must look at the head's
// status.
Result<TransferHead> run_transfer(const TransferRequest &request, const TransferSink &sink,
                                  std::stop_token stop) {
  ensure_curl();
  CurlEasy easy(curl_easy_init());
  if (!easy)
    return fail("cannot start a network transfer");
  CURL *h = easy.get();
  Transfer transfer{h, sink, stop, {}};
  char error[CURL_ERROR_SIZE] = "";

  std::unique_ptr<curl_slist, SlistDeleter> headers;
  for (const auto &[name, value] : request.headers) {
    auto line = name + ": " + value;
    auto *extended = curl_slist_append(headers.get(), line.c_str());
    if (!extended)
      return fail("out of memory");
    // Appending to a non-empty list returns the same first node, so reset() alone would free the
    // list it is about to own. Releasing only after the null check keeps the old list owned if the
    // append fails.
    headers.release();
    headers.reset(extended);
  }

  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Holds for redirect targets too, so a server can't send the transfer on to another scheme such
  // as file.
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  // Keeps libcurl from using signals for timeouts, which doesn't work in a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // libcurl keeps the pointer without copying the list, so `headers` must live until the transfer
  // ends.
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(request.connect_timeout.count()));
  if (request.stall_timeout.count() > 0) {
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stall_timeout.count()));
  }
  if (request.follow_redirects) {
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, *request.follow_redirects);
  }
  if (request.method == "GET") {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "HEAD") {
    // Tells libcurl to expect no body; with only the method name changed to HEAD it would wait for
    // one.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  if (request.body) {
    // The body isn't copied either, so the request must outlive the transfer. The explicit size
    // lets it contain zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body->data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
  }
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  // Progress callbacks are off by default; without this line on_progress would never run and stop
  // requests would go unseen.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

  CURLcode code = curl_easy_perform(h);
  // Checked before the curl code, because a deliberate abort also shows up there as an error.
  if (stop.stop_requested() || transfer.stopped_by_sink)
    return fail("cancelled");
  if (code != CURLE_OK)
    return fail(error[0] ? std::string(error) : std::string(curl_easy_strerror(code)));
  // An answer without a body never reached the body callback.
  if (!transfer.send_head())
    return fail("cancelled");
  return transfer.head;
}

Result<TransferResult> fetch_into_memory(const TransferRequest &request, std::stop_token stop) {
  TransferResult result;
  // No head callback is needed, since run_transfer() returns the head; the lambda's reference to
  // `result` is used only during that call.
  TransferSink sink{nullptr, [&result](std::string_view data) {
                      result.body.append(data);
                      return true;
                    }};
  auto head = run_transfer(request, sink, stop);
  if (!head)
    return fail(head.error());
  result.head = std::move(*head);
  return result;
}

} // namespace tarmelo::services
