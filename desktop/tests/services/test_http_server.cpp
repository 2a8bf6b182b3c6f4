/*
 * Serves HTTP on a loopback port from one background thread: accept, read the request, record it,
 * ask the handler for a response, send it and close. Tests read the recorded requests from their
 * own thread, so that list is guarded by `mutex_`. The handler runs on the server thread, so state
 * it shares with a test needs its own protection.
 */
#include "tests/services/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace tarmelo::services::testing_support {
namespace {

// `send` may take only part of the data, so the loop continues from `sent`. MSG_NOSIGNAL turns a
// client that hung up into an error return; without it SIGPIPE could end the test process.
void send_all(int fd, const std::string &data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    auto n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0)
      return;
    sent += static_cast<std::size_t>(n);
  }
}

std::string lower(std::string s) {
  // `std::tolower` is undefined for negative values, hence the `unsigned char` parameter.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool read_request(int fd, ServedRequest &request) {
  std::string data;
  char buffer[4096];
  std::size_t head_end;
  // The head can arrive in several pieces, so the whole buffer is searched again after each read.
  // Bytes past the blank line stay in `data` and become the start of the body.
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    auto n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0)
      return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  auto line_end = data.find("\r\n");
  auto first = data.substr(0, line_end);
  // For `GET /a HTTP/1.1` the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2 characters
  // from index 4.
  auto sp1 = first.find(' '), sp2 = first.find(' ', sp1 + 1);
  request.method = first.substr(0, sp1);
  request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
  std::size_t at = line_end + 2;
  // The last header's line end is at `head_end` itself, so stepping 2 past it ends the loop. A
  // repeated header keeps its last value.
  while (at < head_end) {
    auto end = data.find("\r\n", at);
    auto line = data.substr(at, end - at);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
      auto value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      request.headers[lower(line.substr(0, colon))] = value;
    }
    at = end + 2;
  }
  request.body = data.substr(head_end + 4);
  // Without a Content-Length the body is just what arrived together with the head.
  if (auto length = request.headers.find("content-length"); length != request.headers.end()) {
    auto wanted = std::stoul(length->second);
    while (request.body.size() < wanted) {
      auto n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0)
        return false;
      request.body.append(buffer, static_cast<std::size_t>(n));
    }
  }
  return true;
}

} // namespace

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
  // The port is left at 0, so the kernel picks a free one and `getsockname` reports it. Listening
  // starts before the thread does, so clients can connect as soon as the constructor returns.
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &size) != 0)
    throw std::runtime_error("cannot start the test HTTP server");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
  // `serve` notices the flag within one 50 ms poll unless it is busy with a request. The listener
  // is closed only after the join, while nobody polls it any more.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

std::string TestHttpServer::url(const std::string &path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ServedRequest> TestHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void TestHttpServer::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0)
      continue;
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
      continue;
    ServedRequest request;
    if (read_request(fd, request)) {
      {
        // Recorded before the handler runs, so a client that has its answer also finds its request
        // in the list. The lock is released first, which lets a handler call `requests()`.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      auto response = handler_(request);
      std::string head = "HTTP/1.1 " + std::to_string(response.status) + " Test\r\n";
      for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
      head += "Connection: close\r\n";
      if (!response.no_length)
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
      head += "\r\n";
      send_all(fd, head);
      // A HEAD response still announces the body's length but carries no body.
      if (request.method != "HEAD")
        send_all(fd, response.body);
    }
    ::close(fd);
  }
}

} // namespace tarmelo::services::testing_support
