/*
 * Runs the HTTP service against a local test server. A request takes three commands: "fetch"
 * checks the address and answers a request id, "fetch_send" sends it and answers a response id,
 * and "fetch_read_body" returns the body for that id. The tests follow the ids through this chain,
 * including after they are used up or cancelled. The scope allows just the local server's address,
 * so other hosts, ports and schemes must be refused.
 */
#include "shell/services/http_service.h"
#include "tests/services/fake_host.h"
#include "tests/services/test_http_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarmelo::services {
namespace {

using namespace testing_support;
using nlohmann::json;

class HttpService : public testing::Test {
protected:
  ServedResponse serve(const ServedRequest &request) {
    // Sends the method back in a header and the body unchanged, so a test can see what really
    // arrived.
    if (request.path == "/rest/v1/echo")
      return {200, {{"X-Method", request.method}}, request.body, false};
    if (request.path == "/moved")
      return {302, {{"Location", "/rest/v1/echo"}}, "", false};
    // The .example ending is reserved and belongs to no real host.
    if (request.path == "/away")
      return {302, {{"Location", "http://evil.example/steal"}}, "", false};
    if (request.path == "/slow") {
      // Keeps the request open long enough for a test to cancel it while it is running.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      return {200, {}, "late", false};
    }
    return {404, {}, "nothing here", false};
  }

  // The base includes the port, so the pattern matches this server and not another one on the same
  // machine.
  shell::UrlScope scope() const { return {{base + "/*"}, {}}; }

  Answer fetch(const std::string &url, json extra = json::object()) {
    json config = {{"method", "GET"}, {"url", url}, {"headers", json::array()}, {"data", nullptr}};
    // Keys in `extra` replace the defaults of the same name: {"method", "post"} takes the place of
    // GET, while the url stays.
    config.update(extra);
    return call(*service, host, "fetch", {{"clientConfig", config}}, scope());
  }

  // Prepares, sends and reads a request; the send answer comes back with the body as text.
  json round_trip(const std::string &url, json extra = json::object()) {
    auto prepared = fetch(url, extra);
    EXPECT_TRUE(prepared.ok) << prepared.payload;
    auto sent = call(*service, host, "fetch_send", {{"rid", prepared.payload}});
    // A failed send is returned as an "error" entry, because the redirect test expects one.
    // Failures in preparing or reading count as test failures instead.
    if (!sent.ok)
      return {{"error", sent.payload}};
    auto body = call(*service, host, "fetch_read_body", {{"rid", sent.payload["rid"]}});
    EXPECT_TRUE(body.ok) << body.payload;
    std::string text;
    // The body arrives as a JSON array of byte values, so 104, 105 becomes "hi".
    for (const auto &byte : body.payload)
      text += static_cast<char>(byte.get<int>());
    sent.payload["body"] = text;
    return sent.payload;
  }

  // Must stay ahead of `base`, whose initializer asks the running server for its port.
  TestHttpServer server{[this](const ServedRequest &r) { return serve(r); }};
  std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  FakeHost host;
  std::unique_ptr<shell::Service> service = make_http_service();
};

TEST_F(HttpService, MakesRequestsInsideTheScope) {
  // The method is given in lower case and must reach the server as POST; the data bytes spell
  // "hi".
  auto answer = round_trip(
      base + "/rest/v1/echo",
      {{"method", "post"}, {"headers", {{"Content-Type", "text/plain"}}}, {"data", {104, 105}}});
  EXPECT_EQ(answer["status"], 200);
  EXPECT_EQ(answer["body"], "hi");
  EXPECT_EQ(answer["url"], base + "/rest/v1/echo");
  EXPECT_TRUE(answer["statusText"].is_string());
  EXPECT_NE(answer["headers"].dump().find(R"(["X-Method","POST"])"), std::string::npos)
      << answer["headers"];
  EXPECT_EQ(server.requests().back().headers["content-type"], "text/plain");

  // A 404 is an ordinary answer with status and body, not a failed command.
  auto missing = round_trip(base + "/rest/v1/none");
  EXPECT_EQ(missing["status"], 404);
  EXPECT_EQ(missing["body"], "nothing here");
}

TEST_F(HttpService, RefusesAddressesOutsideTheScopeBeforeConnecting) {
  auto port = std::to_string(server.port());
  const std::string outside[] = {
      "http://localhost:" + port + "/rest/v1/echo",                   // another host name
      "https://127.0.0.1:" + port + "/rest/v1/echo",                  // another scheme
      "http://127.0.0.1:" + std::to_string(server.port() + 1) + "/x", // another port
      "http://127.0.0.1/rest/v1/echo",                                // the default port
      "http://127.0.0.1:" + port + "@evil.example/",                  // user-info trick
      "http://backend@evil.example/" + port,                          // user-info trick
      "http://user:pw@127.0.0.1:" + port + "/rest/v1/echo",           // user-info on the right host
      "http://127.0.0.1:" + port + ".evil.example/",                  // the host as a prefix
      "http://evil.example/?" + base,                                 // the scope in the query
      "file:///etc/passwd",
      "not a url",
  };
  for (const auto &url : outside) {
    auto answer = fetch(url);
    EXPECT_FALSE(answer.ok) << url;
    EXPECT_EQ(answer.payload, "url not allowed on the configured scope: " + url);
  }
  // Checked before the allowed addresses are tried, so it speaks for the refused ones alone.
  EXPECT_TRUE(server.requests().empty());

  // These are other spellings of the allowed address: schemes ignore case, and %31 is the
  // character 1, which makes the host 127.0.0.1.
  auto inside = {base + "/rest/v1/echo", "HTTP://127.0.0.1:" + port + "/rest/v1/echo",
                 "http://127.0.0.%31:" + port + "/rest/v1/echo"};
  for (const auto &url : inside)
    EXPECT_TRUE(fetch(url).ok) << url;

  auto no_scope =
      call(*service, host, "fetch", {{"clientConfig", {{"url", base + "/rest/v1/echo"}}}});
  EXPECT_FALSE(no_scope.ok) << "a request without a scope reaches nothing";
}

TEST_F(HttpService, ChecksEveryRedirectAgainstTheScope) {
  auto followed = round_trip(base + "/moved");
  EXPECT_EQ(followed["status"], 200);
  EXPECT_EQ(followed["url"], base + "/rest/v1/echo");

  // The first address is inside the scope, so preparing succeeds and the refusal comes from the
  // send, when the redirect is met.
  auto escaped = round_trip(base + "/away");
  EXPECT_EQ(escaped["error"], "url not allowed on the configured scope: http://evil.example/steal");

  // With no redirections allowed the 302 itself is the answer.
  auto kept = round_trip(base + "/moved", {{"maxRedirections", 0}});
  EXPECT_EQ(kept["status"], 302);
}

TEST_F(HttpService, CancelsARunningRequestAndDropsBodies) {
  auto prepared = fetch(base + "/slow");
  ASSERT_TRUE(prepared.ok);
  Answer sent;
  shell::CommandRequest request;
  request.service = "http";
  request.command = "fetch_send";
  request.args = {{"rid", prepared.payload}};
  // Sent without call(), which would wait for the reply and leave no chance to cancel in between.
  service->handle(request, shell::Reply([this](auto fn) { host.post_to_ui(std::move(fn)); },
                                        [&sent](bool ok, json payload) {
                                          sent = {true, ok, std::move(payload)};
                                        }));
  // Waits until the server has recorded the request, so that the cancel meets one already under
  // way and not one still to be sent.
  while (server.requests().empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(call(*service, host, "fetch_cancel", {{"rid", prepared.payload}}).ok);
  // The call() for the cancel runs the same queue and may already have delivered this reply;
  // run_until then returns at once.
  host.run_until([&sent] { return sent.arrived; });
  EXPECT_FALSE(sent.ok);
  EXPECT_EQ(sent.payload, "Request cancelled");

  auto answered = fetch(base + "/rest/v1/echo");
  auto done = call(*service, host, "fetch_send", {{"rid", answered.payload}});
  ASSERT_TRUE(done.ok);
  // Dropping the body uses up the response id, so reading it afterwards must fail.
  EXPECT_TRUE(call(*service, host, "fetch_cancel_body", {{"rid", done.payload["rid"]}}).ok);
  EXPECT_EQ(call(*service, host, "fetch_read_body", {{"rid", done.payload["rid"]}}).payload,
            "There is no response body with this id");
  // A request id is good for one send.
  EXPECT_EQ(call(*service, host, "fetch_send", {{"rid", answered.payload}}).payload,
            "There is no request with this id");
}

} // namespace
} // namespace tarmelo::services
