#pragma once

// A platform without a screen: posted work runs when the test drains it, windows record the
// scripts the shell runs in them.

#include "shell/platform.h"

#include <deque>

namespace tarmelo::fakes {

class FakeWindow final : public shell::PlatformWindow {
public:
  explicit FakeWindow(std::string label) : label_(std::move(label)) {}
  const std::string &label() const override { return label_; }
  std::string title() const override { return "Tarmelo"; }
  shell::Size inner_size() const override { return {1280, 800}; }
  shell::Size outer_size() const override { return {1280, 800}; }
  shell::Position inner_position() const override { return {320, 140}; }
  shell::Position outer_position() const override { return {320, 140}; }
  double scale_factor() const override { return 1; }
  bool is_maximized() const override { return maximized; }
  bool is_minimized() const override { return false; }
  bool is_fullscreen() const override { return false; }
  bool is_focused() const override { return true; }
  bool is_visible() const override { return true; }
  bool is_decorated() const override { return true; }
  bool is_resizable() const override { return true; }
  bool is_maximizable() const override { return true; }
  bool is_minimizable() const override { return true; }
  bool is_closable() const override { return true; }
  bool is_always_on_top() const override { return false; }
  bool is_enabled() const override { return true; }
  std::string theme() const override { return "light"; }
  std::optional<shell::Monitor> current_monitor() const override { return std::nullopt; }
  std::optional<shell::Monitor> primary_monitor() const override { return std::nullopt; }
  std::vector<shell::Monitor> available_monitors() const override { return monitors; }
  shell::Position cursor_position() const override { return {}; }
  void set_badge_count(std::optional<std::int64_t> count) override { badge = count; }
  void start_dragging() override { ++drags; }
  void toggle_maximize() override { maximized = !maximized; }
  void evaluate_script(const std::string &script) override { scripts.push_back(script); }
  void *native_handle() const override { return native; }

  std::vector<std::string> scripts;
  std::optional<std::int64_t> badge;
  int drags = 0;
  bool maximized = false;
  void *native = nullptr;
  std::vector<shell::Monitor> monitors;

private:
  std::string label_;
};

struct FakePlatformState {
  std::deque<std::function<void()>> posted;
  std::vector<std::string> arguments{"tarmelo"};
  std::vector<shell::WebViewConfig> configs;
  std::vector<FakeWindow *> windows;
  std::string instance_id;
  std::function<void(std::vector<std::string>)> on_later_start;

  void drain() {
    while (!posted.empty()) {
      auto fn = std::move(posted.front());
      posted.pop_front();
      fn();
    }
  }
};

class FakePlatform final : public shell::Platform {
public:
  explicit FakePlatform(FakePlatformState &state) : state_(state) {}
  shell::UiPost ui_post() override {
    return [this](std::function<void()> fn) { state_.posted.push_back(std::move(fn)); };
  }
  std::vector<std::string> process_arguments() const override { return state_.arguments; }
  Result<std::unique_ptr<shell::PlatformWindow>>
  create_window(const shell::WindowSettings &settings, shell::WebViewConfig config) override {
    state_.configs.push_back(std::move(config));
    auto window = std::make_unique<FakeWindow>(settings.label);
    state_.windows.push_back(window.get());
    return std::unique_ptr<shell::PlatformWindow>(std::move(window));
  }
  [[noreturn]] void run(std::function<void()>) override { std::abort(); }
  void exit_process(int) override {}
  void claim_single_instance(const std::string &app_id,
                             std::function<void(std::vector<std::string>)> on_open) override {
    state_.instance_id = app_id;
    state_.on_later_start = std::move(on_open);
  }
  void release_single_instance() override { state_.instance_id.clear(); }

private:
  FakePlatformState &state_;
};

} // namespace tarmelo::fakes
