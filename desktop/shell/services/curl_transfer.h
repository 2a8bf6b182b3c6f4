#pragma once

#include "shell/result.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef void CURL;

namespace tarmelo::services {

struct CurlEasyDeleter {
  void operator()(CURL *handle) const;
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct TransferRequest {
  std::string method = "GET";
  std::string url;
  HeaderList headers;
  std::optional<std::string> body;
  std::chrono::milliseconds connect_timeout{30000};
  // Aborts a transfer that moves fewer than 1 byte per second for this long; zero: never.
  std::chrono::seconds stall_timeout{60};
  // Whether libcurl may follow redirects itself (up to this many); nullopt: it returns the 3xx.
  std::optional<long> follow_redirects;
};

struct TransferHead {
  long status = 0;
  std::string status_text;
  HeaderList headers;
  std::optional<std::int64_t> content_length;
  std::string url; // where the answer came from, after redirects
};

// Called once the final answer's headers are in, then for each piece of the body. Returning
// false from either stops the transfer.
struct TransferSink {
  std::function<bool(const TransferHead &)> on_head;
  std::function<bool(std::string_view)> on_data;
};

// Runs one HTTP transfer on the calling thread. Fails with libcurl's reason, or with "cancelled"
// when `stop` was requested or a sink asked to stop.
Result<TransferHead> run_transfer(const TransferRequest &request, const TransferSink &sink,
                                  std::stop_token stop = {});

// A transfer whose whole body is kept in memory.
struct TransferResult {
  TransferHead head;
  std::string body;
};
Result<TransferResult> fetch_into_memory(const TransferRequest &request, std::stop_token stop = {});

} // namespace tarmelo::services
