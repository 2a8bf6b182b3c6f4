/*
 * Tests the dialog service with real GTK dialogs, so it needs a display. A test sends a command,
 * finds the dialog among GTK's top-level windows, gives it a response as a button would, and waits
 * for the reply. One thread serves as both GTK's main loop and the host's UI thread. Waiting
 * therefore has to alternate between the two, because work finished in one may depend on work
 * still queued in the other.
 */
#include "shell/platform/gtk/gtk.services.h"
#include "tests/services/fake_host.h"
#include "tests/services/test_support.h"
#include "tests/shell/fake_platform.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace tarmelo::services {
namespace {

using namespace testing_support;
using nlohmann::json;
using shell::gtk::make_dialog_service;

// Runs GTK and the fake host's queue together: this thread is the UI thread.
class Dialogs : public testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }

  // The window is made the host's main window before setup, and answer() later checks that dialogs
  // are transient for it.
  void SetUp() override {
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Tarmelo");
    gtk_widget_show(window);
    shell_window.native = window;
    host.main_window = &shell_window;
    ASSERT_TRUE(service->setup(host, nullptr));
  }
  void TearDown() override { gtk_widget_destroy(window); }

  // Gives up after 2000 rounds of at most 5 ms waiting, about 10 seconds, and does not report
  // whether `done` came true. Callers look at their own result instead.
  void spin(const std::function<bool()> &done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      // The false argument keeps GTK from blocking: the loop handles what is pending and then
      // gives the host's queue its turn.
      while (g_main_context_iteration(nullptr, false)) {
      }
      host.run_until(done, std::chrono::milliseconds(5));
    }
  }

  // Polls until a visible window of the wanted GType exists, and returns null if none appears in
  // time. With several matches the last in the list is taken.
  template <typename Type> GtkWidget *shown_dialog() {
    GtkWidget *found = nullptr;
    spin([&found] {
      GList *toplevels = gtk_window_list_toplevels();
      for (GList *item = toplevels; item; item = item->next)
        if (G_TYPE_CHECK_INSTANCE_TYPE(item->data, Type::type()) &&
            gtk_widget_get_visible(GTK_WIDGET(item->data)))
          found = GTK_WIDGET(item->data);
      // The list belongs to the caller but the widgets in it do not, so just the list is freed.
      g_list_free(toplevels);
      return found != nullptr;
    });
    return found;
  }

  // Sends a command, answers the dialog it shows with `response` and returns the reply.
  template <typename Type>
  Answer answer(const std::string &command, json args, int response,
                const std::function<void(GtkWidget *)> &inspect = {}) {
    Answer result;
    shell::CommandRequest request;
    request.service = "dialog";
    request.command = command;
    request.args = std::move(args);
    request.window_label = "main";
    // The service is called directly because call() would wait for the reply, and the reply comes
    // only after the dialog below has been answered.
    service->handle(request, shell::Reply([this](auto fn) { host.post_to_ui(std::move(fn)); },
                                          [&result](bool ok, json payload) {
                                            result = {true, ok, std::move(payload)};
                                          }));
    auto *dialog = shown_dialog<Type>();
    // Without a dialog there is nothing to respond to, so the result goes back with `arrived`
    // still false.
    EXPECT_NE(dialog, nullptr) << command << " showed no dialog";
    if (!dialog)
      return result;
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), GTK_WINDOW(window));
    EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(dialog)));
    if (inspect)
      inspect(dialog);
    // Emits the dialog's response signal, as a click on the matching button does.
    gtk_dialog_response(GTK_DIALOG(dialog), response);
    spin([&result] { return result.arrived; });
    return result;
  }

  // Message and Chooser are tags that choose the GType to look for. The type is a function because
  // the GTK_TYPE macros are calls made at run time.
  struct Message {
    static GType type() { return GTK_TYPE_MESSAGE_DIALOG; }
  };
  struct Chooser {
    static GType type() { return GTK_TYPE_FILE_CHOOSER_DIALOG; }
  };

  GtkWidget *window = nullptr;
  fakes::FakeWindow shell_window{"main"};
  FakeHost host;
  // Declared last and so destroyed first, while the host it was set up with still exists.
  std::unique_ptr<shell::Service> service = make_dialog_service();
};

// Read as markup, "<b>" would disappear and the lone "<" would be a syntax error, so the text must
// come back unchanged.
TEST_F(Dialogs, MessageShowsTheTextAsTextAndAnswersWhenClosed) {
  auto result =
      answer<Message>("message", {{"message", "<b>5 < 6</b> & more"}, {"title", "Note"}},
                      GTK_RESPONSE_OK, [](GtkWidget *dialog) {
                        gchar *text = nullptr;
                        // Starts as true so that the check for false passes only if g_object_get
                        // wrote the value.
                        gboolean markup = true;
                        g_object_get(dialog, "text", &text, "use-markup", &markup, nullptr);
                        EXPECT_STREQ(text, "<b>5 < 6</b> & more");
                        EXPECT_FALSE(markup);
                        // g_object_get returns a copy of the string, which the caller frees.
                        g_free(text);
                        EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Note");
                      });
  ASSERT_TRUE(result.arrived);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.payload.is_null());
}

TEST_F(Dialogs, ConfirmAndAskAnswerTheChoice) {
  EXPECT_EQ(answer<Message>("confirm", {{"message", "Delete?"}}, GTK_RESPONSE_OK).payload, true);
  EXPECT_EQ(answer<Message>("confirm", {{"message", "Delete?"}}, GTK_RESPONSE_CANCEL).payload,
            false);
  // GTK gives this response when a dialog is closed through its window frame; it must count as a
  // no.
  EXPECT_EQ(answer<Message>("confirm", {{"message", "Delete?"}}, GTK_RESPONSE_DELETE_EVENT).payload,
            false);
  EXPECT_EQ(answer<Message>("ask", {{"message", "Continue?"}}, GTK_RESPONSE_YES).payload, true);
  EXPECT_EQ(answer<Message>("ask", {{"message", "Continue?"}}, GTK_RESPONSE_NO).payload, false);
}

TEST_F(Dialogs, FileDialogsAnswerThePathOrNull) {
  TempDir dir;
  // The expected answer is the suggested path itself, since nothing is typed or picked in the
  // chooser.
  auto saved = answer<Chooser>("save", {{"defaultPath", (dir / "report.csv").string()}},
                               GTK_RESPONSE_ACCEPT, [this](GtkWidget *d) {
                                 // The chooser settles on its folder as it loads, as it would
                                 // before a person clicks Save.
                                 spin([d] {
                                   // The folder is null until the chooser has one. The returned
                                   // string is newly allocated, so it is freed on each round.
                                   gchar *folder =
                                       gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(d));
                                   bool loaded = folder != nullptr;
                                   g_free(folder);
                                   return loaded;
                                 });
                               });
  EXPECT_EQ(saved.payload, (dir / "report.csv").string());

  auto cancelled = answer<Chooser>(
      "open", {{"multiple", true}, {"filters", {{{"name", "Images"}, {"extensions", {"png"}}}}}},
      GTK_RESPONSE_CANCEL, [](GtkWidget *dialog) {
        EXPECT_TRUE(gtk_file_chooser_get_select_multiple(GTK_FILE_CHOOSER(dialog)));
        GSList *filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog));
        EXPECT_EQ(g_slist_length(filters), 1u);
        g_slist_free(filters);
      });
  // Cancelling is a successful reply with null, not an error.
  EXPECT_TRUE(cancelled.ok);
  EXPECT_TRUE(cancelled.payload.is_null());
}

TEST_F(Dialogs, RefusesUnknownCommands) {
  // call() is enough here: a refused command shows no dialog that would have to be answered first.
  EXPECT_EQ(call(*service, host, "print", json::object()).payload,
            "The dialog service has no command print");
}

} // namespace
} // namespace tarmelo::services
