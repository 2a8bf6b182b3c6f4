/*
 * Shows message boxes and file choosers for the page and answers each command once the user has
 * responded. handle builds the GTK dialog and passes it to show with the Reply and an Answer that
 * says what form the result takes. show returns at once, leaving both in a PendingDialog tied to
 * the dialog's "response" signal. on_response then reads the result, settles the reply and
 * destroys the dialog, which also ends the life of the PendingDialog.
 */
#include "shell/platform/gtk/gtk.native_window.h"
#include "shell/platform/gtk/gtk.services.h"
#include "shell/services/json_fields.h"

namespace tarmelo::shell::gtk {
namespace {

using nlohmann::json;
using services::text_field;

// Selects what on_response sends back: null whatever was pressed, a boolean, one path or null, or
// an array of paths or null.
enum class Answer { nothing, choice, file_or_null, files_or_null };

// What a shown dialog still has to do once the user answers.
struct PendingDialog {
  Reply reply;
  Answer answer;
};

// A missing key or a value that is not a boolean counts as false, so "multiple": 1 does not turn
// on multiple selection.
bool flag(const json &args, const char *key) {
  auto it = args.find(key);
  return it != args.end() && it->is_boolean() && it->get<bool>();
}

// The calling window's own GTK window; none when it is gone, so the dialog still shows.
GtkWindow *parent_window(ServiceHost *host, const std::string &label) {
  auto *window = host ? host->window(label) : nullptr;
  return window ? native_window(*window) : nullptr;
}

void on_response(GtkDialog *dialog, int response, gpointer data) {
  auto *pending = static_cast<PendingDialog *>(data);
  // These are the accepting codes that handle gives its buttons. Anything else counts as a
  // refusal, including the code GTK sends when the dialog is closed from its title bar, so a
  // closed question answers false and a closed chooser answers null.
  bool accepted = response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES ||
                  response == GTK_RESPONSE_ACCEPT;
  switch (pending->answer) {
  case Answer::nothing:
    pending->reply.resolve(nullptr);
    break;
  case Answer::choice:
    pending->reply.resolve(accepted);
    break;
  case Answer::file_or_null:
  case Answer::files_or_null: {
    if (!accepted) {
      pending->reply.resolve(nullptr);
      break;
    }
    auto *chooser = GTK_FILE_CHOOSER(dialog);
    if (pending->answer == Answer::files_or_null) {
      json paths = json::array();
      // The caller owns both the list and its strings. The JSON array copies each path, so
      // everything can be freed before the reply is sent.
      GSList *files = gtk_file_chooser_get_filenames(chooser);
      for (GSList *item = files; item; item = item->next)
        paths.push_back(static_cast<const char *>(item->data));
      g_slist_free_full(files, g_free);
      pending->reply.resolve(paths);
    } else {
      gchar *path = gtk_file_chooser_get_filename(chooser);
      // GTK gives no name when the selection has no local path; the page then receives null, just
      // as after a cancel.
      pending->reply.resolve(path ? json(path) : json(nullptr));
      g_free(path);
    }
    break;
  }
  }
  // This has to come last: the chooser is read above, and destroying the dialog drops the signal
  // handler, whose cleanup deletes pending.
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

// Shows the dialog without a nested loop; the reply is answered from its response, or rejected
// if the dialog goes away without one.
void show(GtkWidget *dialog, GtkWindow *parent, Reply reply, Answer answer) {
  if (parent)
    gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
  gtk_window_set_modal(GTK_WINDOW(dialog), true);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), true);
  // The state lives on the heap because show returns long before the user answers. From the
  // connection below on, the signal handler owns it and deletes it when the handler goes away,
  // answered or not, so on_response must not delete it itself.
  auto *pending = new PendingDialog{std::move(reply), answer};
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(on_response), pending,
      +[](gpointer data, GClosure *) { delete static_cast<PendingDialog *>(data); },
      GConnectFlags(0));
  gtk_widget_show_all(dialog);
}

// A missing or unrecognised "kind" falls back to the information style.
GtkMessageType message_type(const json &args) {
  auto kind = text_field(args, "kind", "info");
  if (kind == "warning")
    return GTK_MESSAGE_WARNING;
  if (kind == "error")
    return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

void add_filters(GtkFileChooser *chooser, const json &args) {
  auto filters = args.find("filters");
  if (filters == args.end() || !filters->is_array())
    return;
  for (const auto &entry : *filters) {
    if (!entry.is_object())
      continue;
    // An entry named "Images" with the extensions "png" and "jpg" becomes a filter with the
    // patterns "*.png" and "*.jpg". Extensions are expected without their dot, and those that are
    // not strings are skipped.
    GtkFileFilter *filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, text_field(entry, "name", "Files").c_str());
    if (auto extensions = entry.find("extensions");
        extensions != entry.end() && extensions->is_array())
      for (const auto &extension : *extensions)
        if (extension.is_string())
          gtk_file_filter_add_pattern(filter, ("*." + extension.get<std::string>()).c_str());
    // The chooser takes over the filter's floating reference, so nothing is released here.
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// An existing folder is simply opened. Otherwise the path is taken as a file: when saving,
// "/data/out/report.pdf" opens "/data/out" and suggests the name "report.pdf"; when opening, the
// file itself is preselected.
void apply_default_path(GtkFileChooser *chooser, const json &args, bool saving) {
  auto path = text_field(args, "defaultPath");
  if (path.empty())
    return;
  if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
  } else if (saving) {
    auto *folder = g_path_get_dirname(path.c_str());
    auto *name = g_path_get_basename(path.c_str());
    // If the folder does not exist, the chooser keeps its own starting folder and only the name is
    // suggested.
    if (g_file_test(folder, G_FILE_TEST_IS_DIR))
      gtk_file_chooser_set_current_folder(chooser, folder);
    gtk_file_chooser_set_current_name(chooser, name);
    g_free(folder);
    g_free(name);
  } else {
    gtk_file_chooser_set_filename(chooser, path.c_str());
  }
}

class DialogService final : public Service {
public:
  std::string_view name() const override { return "dialog"; }
  CommandManifest commands() const override {
    // All five commands are defaults, so the permission "dialog:default" grants every one of them.
    return {{"ask", "confirm", "message", "open", "save"}, {}};
  }

  Status setup(ServiceHost &host, const json &) override {
    // Only the pointer is kept, so the host must outlive every later call to handle. The package
    // name becomes the title of message boxes for which the page gives none.
    host_ = &host;
    title_ = host.package().name;
    return Done{};
  }

  void handle(const CommandRequest &request, Reply reply) override {
    const auto &args = request.args;
    const auto &command = request.command;
    auto *parent = parent_window(host_, request.window_label);
    if (command == "message" || command == "confirm" || command == "ask") {
      // The text is passed as a "%s" argument, so it is always shown as text, never as markup.
      GtkWidget *dialog =
          gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, message_type(args), GTK_BUTTONS_NONE,
                                 "%s", text_field(args, "message").c_str());
      gtk_window_set_title(GTK_WINDOW(dialog), text_field(args, "title", title_).c_str());
      auto *box = GTK_DIALOG(dialog);
      // The box was made without stock buttons so that the page can label them. Each button's
      // response code must fit the accepting list in on_response, or a "yes" would reach the page
      // as false.
      if (command == "message") {
        gtk_dialog_add_button(box, text_field(args, "okButtonLabel", "OK").c_str(),
                              GTK_RESPONSE_OK);
      } else if (command == "confirm") {
        gtk_dialog_add_button(box, text_field(args, "cancelButtonLabel", "Cancel").c_str(),
                              GTK_RESPONSE_CANCEL);
        gtk_dialog_add_button(box, text_field(args, "okButtonLabel", "OK").c_str(),
                              GTK_RESPONSE_OK);
      } else {
        gtk_dialog_add_button(box, text_field(args, "cancelButtonLabel", "No").c_str(),
                              GTK_RESPONSE_NO);
        gtk_dialog_add_button(box, text_field(args, "okButtonLabel", "Yes").c_str(),
                              GTK_RESPONSE_YES);
      }
      show(dialog, parent, std::move(reply),
           command == "message" ? Answer::nothing : Answer::choice);
    } else if (command == "open" || command == "save") {
      bool saving = command == "save";
      // Saving always concerns a single file, so "directory" and "multiple" are ignored for it.
      bool directory = !saving && flag(args, "directory");
      bool multiple = !saving && flag(args, "multiple");
      auto action = saving      ? GTK_FILE_CHOOSER_ACTION_SAVE
                    : directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                : GTK_FILE_CHOOSER_ACTION_OPEN;
      auto default_title = saving ? "Save File" : directory ? "Select Folder" : "Open File";
      // The button labels and codes form a variable argument list, which the closing nullptr ends.
      GtkWidget *dialog = gtk_file_chooser_dialog_new(
          text_field(args, "title", default_title).c_str(), parent, action, "_Cancel",
          GTK_RESPONSE_CANCEL, saving ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
      auto *chooser = GTK_FILE_CHOOSER(dialog);
      gtk_file_chooser_set_select_multiple(chooser, multiple);
      // When saving over an existing file, GTK asks the user first and sends the accepting
      // response only after a yes.
      gtk_file_chooser_set_do_overwrite_confirmation(chooser, saving);
      add_filters(chooser, args);
      apply_default_path(chooser, args, saving);
      show(dialog, parent, std::move(reply),
           multiple ? Answer::files_or_null : Answer::file_or_null);
    } else {
      reply.reject("The dialog service has no command " + command);
    }
  }

private:
  ServiceHost *host_ = nullptr;
  std::string title_ = "Tarmelo";
};

} // namespace

std::unique_ptr<Service> make_dialog_service() { return std::make_unique<DialogService>(); }

} // namespace tarmelo::shell::gtk
