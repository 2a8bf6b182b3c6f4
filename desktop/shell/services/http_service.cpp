/*
 * Runs HTTP requests for the page in separate steps tied together by ids. fetch checks the
 * description and the scope and stores a PreparedRequest; fetch_send runs it on a worker thread,
 * following redirects itself, and stores the body under a second id; fetch_read_body takes that
 * body out. Requests and bodies live in two tables, so an id from one means nothing in the other.
 * The worker and the table share the prepared request, which is how fetch_cancel reaches a
 * transfer already under way.
 */
#include "shell/services/http_service.h"

#include "shell/services/curl_transfer.h"
#include "shell/services/resource_table.h"
#include "shell/services/worker_threads.h"

#include <curl/curl.h>

#include <mutex>
#include <stop_token>

namespace tarmelo::services {
namespace {

using nlohmann::json;

constexpr long default_max_redirections = 20;

// Everything fetch_send needs, fixed at fetch time. The table and the running worker both hold it
// by shared_ptr, so it outlives its removal from the table.
struct PreparedRequest {
  TransferRequest transfer;
  long max_redirections = default_max_redirections;
  shell::UrlScope scope;
  std::stop_source cancel;
  // Guards sent, which lets a request run only once.
  std::mutex mutex;
  bool sent = false;
};

struct CurlUrlDeleter {
  void operator()(CURLU *url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
  void operator()(char *text) const { curl_free(text); }
};

// The absolute address a Location header points to, read against the address that sent it.
std::optional<std::string> resolve_location(const std::string &base, const std::string &location) {
  // Setting the whole URL a second time makes libcurl resolve the new value against the one
  // already held: a base path of /a/b and a Location of c give /a/c, while an absolute Location
  // replaces the base.
  std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  char *raw = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &raw, 0) != CURLUE_OK)
    return std::nullopt;
  // Owned before the copy is made, so the text is freed even if building the string throws.
  std::unique_ptr<char, CurlTextDeleter> text(raw);
  return std::string(raw);
}

std::optional<std::int64_t> rid_of(const json &args) {
  auto rid = args.find("rid");
  if (rid == args.end() || !rid->is_number_integer())
    return std::nullopt;
  return rid->get<std::int64_t>();
}

// Returns the first match, ignoring case, since header names are case-insensitive. The sizes are
// compared first because std::equal reads as many characters from name as key has.
std::optional<std::string> header_value(const HeaderList &headers, std::string_view name) {
  for (const auto &[key, value] : headers)
    if (key.size() == name.size() &&
        std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return value;
  return std::nullopt;
}

// Reads the page's request description; the address is checked by the caller.
Result<TransferRequest> read_client_config(const json &config) {
  if (!config.is_object())
    return fail("fetch needs clientConfig");
  TransferRequest request;
  auto url = config.find("url");
  if (url == config.end() || !url->is_string())
    return fail("fetch needs a url");
  request.url = url->get<std::string>();
  if (auto method = config.find("method"); method != config.end() && method->is_string())
    request.method = method->get<std::string>();
  // Upper case lets the redirect rules in perform compare with "POST" and "HEAD" directly.
  for (char &c : request.method)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (request.method.empty() || request.method.find_first_of(" \r\n\t") != std::string::npos)
    return fail("fetch was given an invalid method");
  if (auto headers = config.find("headers"); headers != config.end() && !headers->is_null()) {
    auto add = [&request](const json &name, const json &value) {
      if (!name.is_string() || !value.is_string())
        return false;
      // Name and value are joined only to search both at once. A line break in either could end
      // the header early and start another one.
      auto text = name.get<std::string>() + value.get<std::string>();
      if (text.find_first_of("\r\n") != std::string::npos)
        return false;
      request.headers.emplace_back(name.get<std::string>(), value.get<std::string>());
      return true;
    };
    bool ok = true;
    if (headers->is_array()) {
      // Once ok is false, the remaining pairs are skipped. The size test must stay ahead of
      // pair[0] and pair[1], which need both elements to exist.
      for (const auto &pair : *headers)
        ok = ok && pair.is_array() && pair.size() == 2 && add(pair[0], pair[1]);
    } else if (headers->is_object()) {
      for (const auto &[name, value] : headers->items())
        ok = ok && add(name, value);
    } else {
      ok = false;
    }
    if (!ok)
      return fail("fetch was given invalid headers");
  }
  // Missing or null data leaves the body unset, whereas an empty string or list sets an empty
  // body. A list holds one number per byte, so [72, 105] becomes "Hi".
  if (auto data = config.find("data"); data != config.end() && !data->is_null()) {
    std::string body;
    if (data->is_string()) {
      body = data->get<std::string>();
    } else if (data->is_array()) {
      for (const auto &byte : *data) {
        if (!byte.is_number_integer() || byte.get<int>() < 0 || byte.get<int>() > 255)
          return fail("fetch was given an invalid body");
        body += static_cast<char>(byte.get<int>());
      }
    } else {
      return fail("fetch was given an invalid body");
    }
    request.body = std::move(body);
  }
  // A timeout that is negative or not a whole number is ignored rather than refused, leaving the
  // default of TransferRequest.
  if (auto timeout = config.find("connectTimeout");
      timeout != config.end() && timeout->is_number_integer() && timeout->get<std::int64_t>() >= 0)
    request.connect_timeout = std::chrono::milliseconds(timeout->get<std::int64_t>());
  return request;
}

json headers_json(const HeaderList &headers) {
  json out = json::array();
  for (const auto &[name, value] : headers)
    out.push_back({name, value});
  return out;
}

json bytes_json(const std::string &body) {
  json out = json::array();
  // Read as unsigned so that a byte of 0xFF goes out as 255 and not as a negative number.
  for (unsigned char c : body)
    out.push_back(c);
  return out;
}

class HttpService final : public shell::Service {
public:
  std::string_view name() const override { return "http"; }
  shell::CommandManifest commands() const override {
    return {{"fetch", "fetch_cancel", "fetch_send", "fetch_read_body", "fetch_cancel_body"}, {}};
  }

  void handle(const shell::CommandRequest &request, shell::Reply reply) override {
    const auto &command = request.command;
    if (command == "fetch") {
      prepare(request, std::move(reply));
      return;
    }
    // Every command other than fetch works on an existing id, so it is read once here.
    auto rid = rid_of(request.args);
    if (!rid) {
      reply.reject(command + " needs the request id as rid");
      return;
    }
    if (command == "fetch_send") {
      send(*rid, std::move(reply));
    } else if (command == "fetch_cancel") {
      // Taking the entry out also keeps a request that was not yet sent from being sent later. An
      // unknown id is no error, as the transfer may have just finished.
      if (auto prepared = requests_.take(*rid))
        prepared->cancel.request_stop();
      reply.resolve(nullptr);
    } else if (command == "fetch_read_body") {
      // The body is removed as it is read, so a second read with the same id is rejected.
      auto body = bodies_.take(*rid);
      if (!body) {
        reply.reject("There is no response body with this id");
        return;
      }
      reply.resolve(bytes_json(*body));
    } else if (command == "fetch_cancel_body") {
      bodies_.take(*rid);
      reply.resolve(nullptr);
    } else {
      reply.reject("The http service has no command " + command);
    }
  }

private:
  void prepare(const shell::CommandRequest &request, shell::Reply reply) {
    auto config = request.args.find("clientConfig");
    // A missing clientConfig is passed on as null, which read_client_config refuses. Past the
    // check below, config therefore points to a real object and may be dereferenced.
    auto transfer = read_client_config(config != request.args.end() ? *config : json());
    if (!transfer) {
      reply.reject(transfer.error());
      return;
    }
    // A request without any scope is refused, the same as one whose address is outside it.
    if (!request.scope || !request.scope->allows(transfer->url)) {
      reply.reject("url not allowed on the configured scope: " + transfer->url);
      return;
    }
    auto prepared = std::make_shared<PreparedRequest>();
    prepared->transfer = std::move(*transfer);
    // Copied, because redirects are checked against it on a worker after this command has
    // returned.
    prepared->scope = *request.scope;
    if (auto redirects = config->find("maxRedirections");
        redirects != config->end() && redirects->is_number_integer() && redirects->get<long>() >= 0)
      prepared->max_redirections = redirects->get<long>();
    reply.resolve(requests_.add(prepared));
  }

  void send(std::int64_t rid, shell::Reply reply) {
    auto prepared = requests_.get(rid);
    if (!prepared) {
      reply.reject("There is no request with this id");
      return;
    }
    {
      // Testing and setting the flag under one lock means that of two fetch_send calls for the
      // same id, only one starts a transfer. The entry stays in the table meanwhile so that
      // fetch_cancel can find it.
      std::lock_guard lock(prepared->mutex);
      if (prepared->sent) {
        reply.reject("This request was already sent");
        return;
      }
      prepared->sent = true;
    }
    workers_.start([this, rid, prepared, reply = std::move(reply)](std::stop_token stop) mutable {
      // The transfer watches only its own cancel token, so a stop of the worker is forwarded to
      // it. If the stop came earlier, the callback runs at once.
      std::stop_callback on_shutdown(stop, [prepared] { prepared->cancel.request_stop(); });
      auto answer = perform(*prepared);
      requests_.take(rid);
      if (!answer) {
        // Relies on the exact error text "cancelled" to recognise a stopped transfer.
        reply.reject(answer.error() == "cancelled" ? "Request cancelled" : answer.error());
        return;
      }
      // This id belongs to bodies_, and is the one the page must give to fetch_read_body or
      // fetch_cancel_body.
      auto body_rid = bodies_.add(std::make_shared<std::string>(std::move(answer->body)));
      reply.resolve({{"status", answer->head.status},
                     {"statusText", answer->head.status_text},
                     {"url", answer->head.url},
                     {"headers", headers_json(answer->head.headers)},
                     {"rid", body_rid}});
    });
  }

  // Follows redirects itself so that every address on the way is checked against the scope.
  Result<TransferResult> perform(PreparedRequest &prepared) {
    auto transfer = prepared.transfer;
    for (long hop = 0;; ++hop) {
      auto answer = fetch_into_memory(transfer, prepared.cancel.get_token());
      if (!answer)
        return answer;
      auto status = answer->head.status;
      auto location = header_value(answer->head.headers, "location");
      bool redirect =
          status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
      // With a limit of 0 the redirect response itself is the answer, as it is when there is no
      // Location. With a limit of 2, hops 0 and 1 are followed and a redirect at hop 2 fails, so
      // at most three requests are made.
      if (!redirect || !location || prepared.max_redirections == 0)
        return answer;
      if (hop >= prepared.max_redirections)
        return fail("Too many redirects");
      // Resolved against the address of the current hop, not the first one, since a relative
      // Location refers to the response that carried it.
      auto next = resolve_location(transfer.url, *location);
      if (!next)
        return fail("The server redirected to an invalid address: " + *location);
      if (!prepared.scope.allows(*next))
        return fail("url not allowed on the configured scope: " + *next);
      // As browsers do: a 303, and a 301 or 302 after a POST, continue as a GET without a body.
      if (status == 303 || ((status == 301 || status == 302) && transfer.method == "POST")) {
        // A HEAD stays a HEAD after a 303. Statuses 307 and 308 do not come here and keep both
        // method and body.
        if (transfer.method != "HEAD")
          transfer.method = "GET";
        transfer.body.reset();
      }
      transfer.url = *next;
    }
  }

  ResourceTable<PreparedRequest> requests_;
  ResourceTable<std::string> bodies_;
  // Declared last and so destroyed first: its jobs reach both tables through this.
  WorkerThreads workers_;
};

} // namespace

std::unique_ptr<shell::Service> make_http_service() { return std::make_unique<HttpService>(); }

} // namespace tarmelo::services
