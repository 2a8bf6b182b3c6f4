/*
 * Builds the application from its services and context, opens its windows, and carries messages
 * between pages and services. A page message enters through handle_message(), which checks the
 * key, then sends it either to the program's handler or, after the access check, to the named
 * service; the answer goes back through a Reply. Events and channel messages travel the other way
 * and end in deliver(), which runs a script in the window. Each window carries a generation count
 * that rises with each new document, so that data meant for an earlier page is dropped.
 */
#include "shell/application.h"

#include "shell/address.h"
#include "shell/shell_scripts.h"

#include <algorithm>

namespace tarmelo::shell {
namespace {

// The search resumes after the inserted value, so a value that contains the token is not expanded
// again and the loop ends. The token must not be empty.
void replace_all(std::string &text, std::string_view token, std::string_view value) {
  for (auto at = text.find(token); at != std::string::npos;
       at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
}

// "plugin:<service>|<command>" split into its two names.
std::optional<std::pair<std::string, std::string>> split_plugin_command(std::string_view name) {
  // The caller must have checked the prefix, as handle_message() does. "plugin:app|version" gives
  // "app" and "version"; only the first bar splits, so a later one stays in the command.
  name.remove_prefix(plugin_prefix.size());
  auto bar = name.find('|');
  if (bar == std::string_view::npos)
    return std::nullopt;
  return std::pair{std::string(name.substr(0, bar)), std::string(name.substr(bar + 1))};
}

} // namespace

std::string bridge_script(const LaunchKey &key, std::string_view window_label) {
  std::string script(bridge_script_template());
  replace_all(script, "__SHELL_BRIDGE_KEY__", nlohmann::json(key.hex()).dump());
  replace_all(script, "__SHELL_WINDOW_LABEL__",
              nlohmann::json(std::string(window_label)).dump(-1, ' ', true));
  return script;
}

Builder::Builder(std::unique_ptr<Platform> platform)
    : platform_(std::move(platform)), events_(std::make_unique<EventHub>()) {}

Builder &Builder::service(std::unique_ptr<Service> service) {
  services_.push_back(std::move(service));
  return *this;
}

Builder &Builder::invoke_handler(InvokeHandler handler) {
  invoke_handler_ = std::move(handler);
  return *this;
}

Builder &Builder::setup(SetupHook hook) {
  setup_hook_ = std::move(hook);
  return *this;
}

Result<std::unique_ptr<Application>> Builder::build(ApplicationContext context) {
  // A successful pass through the checks below moves platform_ out, which leaves it null and makes
  // a second build() fail here. A build that fails on service names, grants or the key has moved
  // nothing out of the builder yet.
  if (!platform_)
    return fail("the builder was already used");
  ServiceManifests manifests;
  // emplace() reports false for a name already present, so a duplicate stops the build instead of
  // silently hiding one service's commands.
  for (const auto &service : services_)
    if (!manifests.emplace(service->name(), service->commands()).second)
      return fail("two services are named " + std::string(service->name()));
  auto access = resolve_access_table(manifests, context.command_grants);
  if (!access)
    return fail(access.error());
  auto key = LaunchKey::generate();
  if (!key)
    return fail(key.error());
  auto app = std::make_unique<Application>(
      std::move(platform_), std::move(events_), std::move(context), std::move(*access), *key,
      std::move(services_), std::move(invoke_handler_), std::move(setup_hook_));
  // Services are set up only once the Application exists, because setup() receives it. On failure
  // the new Application is destroyed on return, together with the services it took over.
  if (auto ready = app->setup_services(); !ready)
    return fail(ready.error());
  return app;
}

// post_ is obtained from the member platform_, since the parameter has been moved from by then.
// This requires platform_ to be declared before post_ in the class.
Application::Application(std::unique_ptr<Platform> platform, std::unique_ptr<EventHub> events,
                         ApplicationContext context, CommandAccessTable access, LaunchKey key,
                         std::vector<std::unique_ptr<Service>> services, InvokeHandler handler,
                         SetupHook hook)
    : platform_(std::move(platform)), events_(std::move(events)), context_(std::move(context)),
      access_(std::move(access)), services_(std::move(services)),
      invoke_handler_(std::move(handler)), setup_hook_(std::move(hook)), key_(key),
      post_(platform_->ui_post()) {
  // An empty handler is replaced by one that declines each command, so handle_message() can call
  // it without a check.
  if (!invoke_handler_)
    invoke_handler_ = [](InvokeRequest &) { return false; };
}

Application::~Application() = default;

Status Application::setup_services() {
  // A service without an entry under its name in the plugin settings is given this null value. The
  // first failure ends the loop, and later services are not set up.
  const nlohmann::json none;
  for (auto &service : services_) {
    auto entry = context_.plugin_settings.find(std::string(service->name()));
    auto ready = service->setup(*this, entry != context_.plugin_settings.end() ? *entry : none);
    if (!ready)
      return fail("setting up the " + std::string(service->name()) +
                  " service failed: " + ready.error());
  }
  return Done{};
}

// A development build starts at the development address and allows its origin besides the app's
// own, with no content policy set. Otherwise the page comes from the app origin with the compiled
// policy.
WebViewConfig Application::web_view_config(const WindowSettings &settings) {
  WebViewConfig config;
  const auto &app_config = context_.config;
  if (app_config.development_build) {
    config.start_url = app_config.dev_url;
  } else {
    // The index page opens as the origin's root (which serves it), so the page's router starts at
    // "/" rather than at "/index.html".
    auto page = settings.url == "index.html" ? std::string() : settings.url;
    config.start_url = std::string(app_origin) + "/" + page;
  }
  config.allowed_origins = {std::string(app_origin)};
  if (app_config.development_build)
    config.allowed_origins.push_back(origin_of(app_config.dev_url));
  else
    config.content_security_policy = app_config.content_security_policy;
  // The bridge script is listed first, then the shell's page scripts, then the injected ones. It
  // is made per window because it carries the window's label along with the launch key.
  config.document_start_scripts.push_back(bridge_script(key_, settings.label));
  for (auto &script : shell_page_scripts())
    config.document_start_scripts.push_back(std::move(script));
  for (const auto &script : context_.injected_scripts)
    config.document_start_scripts.push_back(script);
  config.files = context_.embedded_files;
  // This points into context_, so the Application has to outlive whatever uses the config.
  config.icon = &context_.window_icon;
  config.data_folder = context_.config.identifier;
  config.console_to_stdout = context_.console_to_stdout;
  config.close_request_script = std::string(close_request_script());
  // The label is copied into the closure because the callback runs long after this call, and
  // `this` must still be alive then.
  config.on_message = [this, label = settings.label](std::string message, std::string origin,
                                                     std::function<void(std::string)> answer) {
    handle_message(label, message, origin, std::move(answer));
  };
  // A new document has none of the old page's callbacks. Its listeners are forgotten, and the
  // raised generation makes deliver() discard channel messages still bound to the previous page.
  // Before add_window() has stored the window there is no count to raise.
  config.on_new_document = [this, label = settings.label] {
    events_->forget_window(label);
    if (auto it = windows_.find(label); it != windows_.end())
      ++it->second.generation;
  };
  return config;
}

void Application::run() {
  platform_->run([this] { open_windows(); });
}

void Application::open_windows() {
  for (const auto &settings : context_.config.windows) {
    // Windows marked not to be created are passed over and never reach windows_.
    if (!settings.create)
      continue;
    auto window = platform_->create_window(settings, web_view_config(settings));
    // Returning after the exit request skips the remaining windows and the setup hook.
    if (!window) {
      std::fprintf(stderr, "Failed to setup app: %s\n", window.error().c_str());
      platform_->exit_process(101);
      return;
    }
    add_window(settings.label, std::move(*window));
  }
  // The hook runs after the loop, so it can already find the created windows through window().
  if (setup_hook_)
    if (auto ready = setup_hook_(*this); !ready) {
      std::fprintf(stderr, "Failed to setup app: %s\n", ready.error().c_str());
      platform_->exit_process(101);
    }
}

void Application::add_window(std::string label, std::unique_ptr<PlatformWindow> window) {
  windows_[std::move(label)] = WindowEntry{std::move(window), 0};
}

bool Application::is_local_origin(std::string_view origin) const {
  if (origin == app_origin)
    return true;
  const auto &config = context_.config;
  // The development origin counts as local in development builds only.
  return config.development_build && origin == origin_of(config.dev_url);
}

void Application::handle_message(const std::string &window_label, std::string_view text,
                                 std::string_view page_origin,
                                 std::function<void(std::string)> answer) {
  auto message = parse_bridge_message(text);
  if (!message) {
    answer(encode_reply(false, "Invalid bridge message"));
    return;
  }
  // Checked before the command name is looked at, so a message with the wrong key reaches neither
  // the handler nor a service.
  if (!key_.matches(message->key)) {
    answer(encode_reply(false, "Invalid bridge key"));
    return;
  }
  // From here on `answer` belongs to the Reply, and each later outcome has to go through it.
  Reply reply(post_, [answer = std::move(answer)](bool ok, nlohmann::json payload) {
    answer(encode_reply(ok, payload));
  });
  const auto &name = message->command;
  if (!name.starts_with(plugin_prefix)) {
    // The Reply moves into the request, which is why the rejection below uses request.reply. These
    // commands do not pass through check_command(); the access table governs plugin commands only.
    InvokeRequest request{name, std::move(message->args), window_label, *this, std::move(reply)};
    if (!invoke_handler_(request))
      request.reply.reject(not_found_message(name));
    return;
  }
  Caller caller{window_label, std::string(page_origin), is_local_origin(page_origin)};
  auto decision = check_command(access_, name, caller);
  if (!decision.allowed) {
    reply.reject(decision.error);
    return;
  }
  auto names = split_plugin_command(name);
  // A name without a bar and a name with an unknown service both leave target null and get the
  // same "not found" answer.
  Service *target = names ? service(names->first) : nullptr;
  if (!target) {
    reply.reject(not_found_message(name));
    return;
  }
  // The scope found by the access check travels with the request, which gives the service the
  // limits of the grant, such as the backend address for HTTP.
  CommandRequest request{names->first,
                         names->second,
                         std::move(message->args),
                         window_label,
                         std::string(page_origin),
                         std::move(decision.scope)};
  target->handle(request, std::move(reply));
}

Service *Application::service(std::string_view name) {
  for (auto &service : services_)
    if (service->name() == name)
      return service.get();
  return nullptr;
}

std::vector<std::string> Application::window_labels() const {
  std::vector<std::string> labels;
  for (const auto &[label, entry] : windows_)
    labels.push_back(label);
  return labels;
}

Window *Application::window(std::string_view label) {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.window.get();
}

void Application::deliver(const std::string &window_label, std::uint64_t generation,
                          std::uint32_t handler, const nlohmann::json &data) {
  auto it = windows_.find(window_label);
  // Suppose a channel was opened at generation 2 and the page has since reloaded, making it 3: the
  // message is dropped, because its handler number belongs to the old document.
  if (it == windows_.end() || it->second.generation != generation)
    return;
  it->second.window->evaluate_script(callback_script(handler, data));
}

void Application::emit_on_ui(const std::string &event, std::optional<std::string> window_label,
                             const nlohmann::json &payload) {
  // The view refers to window_label, which lives until this function returns.
  std::optional<std::string_view> only;
  if (window_label)
    only = *window_label;
  for (const auto &listener : events_->listeners(event, only)) {
    auto it = windows_.find(listener.window_label);
    if (it == windows_.end())
      continue;
    // The generation is read at sending time, so an event goes to the document that is current
    // now, unlike a channel message, which keeps the generation of its creation.
    deliver(listener.window_label, it->second.generation, listener.handler,
            {{"event", event}, {"id", listener.id}, {"payload", payload}});
  }
}

void Application::emit(std::string event, nlohmann::json payload) {
  // The event and payload move into the closure because the posted work may run after this call
  // has returned.
  post_([this, event = std::move(event), payload = std::move(payload)] {
    emit_on_ui(event, std::nullopt, payload);
  });
}

void Application::emit_to(std::string window_label, std::string event, nlohmann::json payload) {
  post_([this, label = std::move(window_label), event = std::move(event),
         payload = std::move(payload)] { emit_on_ui(event, label, payload); });
}

std::optional<Channel> Application::channel(const CommandRequest &request,
                                            const nlohmann::json &value) {
  auto id = channel_id(value);
  // Both a value that is no channel id and a window that no longer exists give nullopt, so
  // services must handle a missing channel.
  auto it = windows_.find(request.window_label);
  if (!id || it == windows_.end())
    return std::nullopt;
  // The label, generation and id are copied, so the channel does not depend on the request and may
  // outlive it. It does hold `this`.
  return Channel(*id, post_,
                 [this, label = request.window_label, generation = it->second.generation,
                  id = *id](nlohmann::json message) { deliver(label, generation, id, message); });
}

void Application::post_to_ui(std::function<void()> fn) { post_(std::move(fn)); }

std::vector<std::string> Application::process_arguments() const {
  return platform_->process_arguments();
}

void Application::exit_process(int code) { platform_->exit_process(code); }

// The claim is made under the application's identifier, and on_open receives an argument list for
// a later start.
void Application::hand_later_starts_to(std::function<void(std::vector<std::string>)> on_open) {
  platform_->claim_single_instance(identifier(), std::move(on_open));
}

} // namespace tarmelo::shell
