#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarmelo::services::testing_support {

struct ServedRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers; // names in lower case
  std::string body;
};

struct ServedResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  bool no_length = false; // send the body without a Content-Length, ending at close
};

// A one-connection-at-a-time HTTP/1.1 server on 127.0.0.1 for the services' tests.
class TestHttpServer {
public:
  using Handler = std::function<ServedResponse(const ServedRequest &)>;
  explicit TestHttpServer(Handler handler);
  ~TestHttpServer();

  int port() const { return port_; }
  std::string url(const std::string &path) const;
  std::vector<ServedRequest> requests() const;

private:
  void serve();
  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<ServedRequest> requests_;
  std::thread thread_;
};

} // namespace tarmelo::services::testing_support
