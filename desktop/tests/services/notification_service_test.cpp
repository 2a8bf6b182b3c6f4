/*
 * Drives the notification service over D-Bus, both with nobody to answer and with a fake daemon
 * that lives in the same process on its own thread. A test sends a command through `call`, the
 * service turns it into D-Bus calls, and the daemon's `on_call` stores the summary and body that
 * arrive. The test then reads them back through `shown()` and compares them with what the page
 * sent. The stored pairs cross threads, so writer and reader both take `mutex_`.
 */
#include "shell/platform/gtk/gtk.services.h"
#include "tests/services/fake_host.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tarmelo::services {
namespace {

using namespace testing_support;
using nlohmann::json;
using shell::gtk::make_notification_service;

// GDBus checks incoming calls against this description before `on_call` sees them, so argument
// order and types matter here. Counting from 0, arguments 3 and 4 of Notify are the two strings
// that `on_call` reads as summary and body.
constexpr const char *notifications_xml = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

// A desktop notification service on the test's own session bus, recording what it is shown.
class FakeNotificationDaemon {
public:
  // Returns only once the bus name is owned, so a test can call the service right after
  // construction without racing the daemon's start. `owned_` is checked as a predicate because the
  // name may be acquired before the wait begins.
  FakeNotificationDaemon() {
    thread_ = std::thread([this] { serve(); });
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return owned_; });
  }
  // The loop is certain to be running here: the constructor waited for a callback which that loop
  // dispatched. Joining before the members go away keeps `on_call` from touching a destroyed
  // object.
  ~FakeNotificationDaemon() {
    g_main_loop_quit(loop_);
    thread_.join();
  }

  // Hands out a copy made under the lock, so the caller can inspect it while the daemon thread
  // keeps recording.
  std::vector<std::pair<std::string, std::string>> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }

private:
  void serve() {
    GMainContext *context = g_main_context_new();
    // GDBus delivers method calls and name callbacks to the context that is the thread's default
    // at registration. Without this push they would go to the global default context, which this
    // loop does not run, and the constructor would wait forever.
    g_main_context_push_thread_default(context);
    loop_ = g_main_loop_new(context, false);
    GDBusConnection *bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GDBusNodeInfo *node = g_dbus_node_info_new_for_xml(notifications_xml, nullptr);
    static const GDBusInterfaceVTable vtable = {
        &FakeNotificationDaemon::on_call, nullptr, nullptr, {}};
    // The object is registered before the name is requested, so whoever sees the name owned also
    // finds an object that answers.
    g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0],
                                      &vtable, this, nullptr, nullptr);
    g_bus_own_name_on_connection(
        bus, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
        +[](GDBusConnection *, const char *, gpointer self) {
          auto *daemon = static_cast<FakeNotificationDaemon *>(self);
          std::lock_guard lock(daemon->mutex_);
          daemon->owned_ = true;
          daemon->ready_.notify_all();
        },
        nullptr, this, nullptr);
    g_main_loop_run(loop_);
    g_dbus_node_info_unref(node);
    g_object_unref(bus);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  static void on_call(GDBusConnection *, const char *, const char *, const char *,
                      const char *method, GVariant *parameters, GDBusMethodInvocation *invocation,
                      gpointer self) {
    auto *daemon = static_cast<FakeNotificationDaemon *>(self);
    std::string name = method;
    if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation,
                                            g_variant_new("(ssss)", "fake", "tests", "1", "1.2"));
    } else if (name == "GetCapabilities") {
      const char *caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (name == "Notify") {
      // The `&s` format lends pointers into `parameters` instead of copying; the strings built by
      // `emplace_back` are what outlives the call.
      const char *summary = nullptr, *body = nullptr;
      g_variant_get_child(parameters, 3, "&s", &summary);
      g_variant_get_child(parameters, 4, "&s", &body);
      {
        std::lock_guard lock(daemon->mutex_);
        daemon->shown_.emplace_back(summary, body);
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
    } else {
      // CloseNotification has no output arguments, so an empty reply completes it.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  // Started in the constructor body, not in an initializer, so the fields declared below it
  // already exist when `serve` uses them.
  std::thread thread_;
  GMainLoop *loop_ = nullptr;
  std::mutex mutex_;
  std::condition_variable ready_;
  bool owned_ = false;
  std::vector<std::pair<std::string, std::string>> shown_;
};

class Notifications : public testing::Test {
protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a service
  // that was set up.
  void SetUp() override { ASSERT_TRUE(service->setup(host, nullptr)); }
  FakeHost host;
  std::unique_ptr<shell::Service> service = make_notification_service();
};

TEST_F(Notifications, WithoutANotificationServiceDeniesAndFailsAtOnce) {
  auto granted = call(*service, host, "is_permission_granted");
  ASSERT_TRUE(granted.arrived);
  EXPECT_TRUE(granted.ok);
  EXPECT_EQ(granted.payload, false);
  EXPECT_EQ(call(*service, host, "request_permission").payload, "denied");

  // D-Bus calls commonly wait about 25 seconds for a reply, so the 10 second bound tells a prompt
  // failure from one that merely timed out.
  auto start = std::chrono::steady_clock::now();
  auto shown = call(*service, host, "notify", {{"options", {{"title", "Hello"}}}});
  EXPECT_TRUE(shown.arrived) << "notify must answer instead of hanging";
  EXPECT_FALSE(shown.ok);
  EXPECT_TRUE(
      shown.payload.get<std::string>().starts_with("No desktop notification service answered: "))
      << shown.payload;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// The daemon starts after `SetUp`, so the service has to find it when a command arrives, not
// during setup. One notify and a batch of two give three entries, and checking that the last is
// "B" pins the batch order.
TEST_F(Notifications, ShowsTitleAndBodyAsWrittenThroughTheNotificationService) {
  FakeNotificationDaemon daemon;
  EXPECT_EQ(call(*service, host, "is_permission_granted").payload, true);
  EXPECT_EQ(call(*service, host, "request_permission").payload, "granted");
  auto shown = call(
      *service, host, "notify",
      {{"options", {{"title", "New <b>message</b>"}, {"body", "<b>Sam</b> & \"Jo\": &amp;"}}}});
  ASSERT_TRUE(shown.ok) << shown.payload;
  auto batch =
      call(*service, host, "batch", {{"notifications", {{{"title", "A"}}, {{"title", "B"}}}}});
  ASSERT_TRUE(batch.ok) << batch.payload;
  auto seen = daemon.shown();
  ASSERT_EQ(seen.size(), 3u);
  // The body is markup to the service, so the page's text reaches it escaped; the title is plain.
  EXPECT_EQ(seen[0],
            std::make_pair(std::string("New <b>message</b>"),
                           std::string("&lt;b&gt;Sam&lt;/b&gt; &amp; &quot;Jo&quot;: &amp;amp;")));
  EXPECT_EQ(seen[2].first, "B");
}

// Separates three refusals: a notify without its title, a command that is known but unsupported
// here, and a command the service does not know.
TEST_F(Notifications, RefusesWhatThisSystemCannotDo) {
  EXPECT_EQ(call(*service, host, "notify", {{"options", {{"body", "no title"}}}}).payload,
            "A notification needs a title");
  EXPECT_EQ(call(*service, host, "create_channel", {{"id", "x"}}).payload,
            "Notifications cannot create_channel on this system");
  EXPECT_EQ(call(*service, host, "vibrate").payload,
            "The notification service has no command vibrate");
}

} // namespace
} // namespace tarmelo::services
