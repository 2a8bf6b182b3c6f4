/*
 * Answers path questions for the page by working on the text with std::filesystem; the paths need
 * not exist, and only resolve asks the system, for the current folder. The commands that take a
 * list, join and resolve, are handled first, then the refused resolve_directory, and the rest
 * share one check of `path`. Each way through handle settles the reply once.
 */
#include "shell/services/path_service.h"

#include <filesystem>
#include <system_error>

namespace tarmelo::services {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// "a/b/" reads as "a/b", as path tools do; the root stays the root.
fs::path without_trailing_slash(std::string text) {
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return fs::path(text);
}

// An empty path becomes "." and the slash that lexically_normal keeps at the end is dropped:
// "a/./b/" gives "a/b", while "/" stays.
std::string normalized(const fs::path &path) {
  auto text = path.lexically_normal().string();
  if (text.empty())
    return ".";
  if (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}

class PathService final : public shell::Service {
public:
  std::string_view name() const override { return "path"; }
  shell::CommandManifest commands() const override {
    return {{"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
             "resolve_directory"},
            {}};
  }

  void handle(const shell::CommandRequest &request, shell::Reply reply) override {
    const auto &command = request.command;
    const auto &args = request.args;
    if (command == "join" || command == "resolve") {
      auto paths = args.find("paths");
      if (paths == args.end() || !paths->is_array())
        return reply.reject(command + " needs `paths`, a list of texts");
      fs::path out;
      for (const auto &part : *paths) {
        if (!part.is_string())
          return reply.reject(command + " needs `paths`, a list of texts");
        // An absolute part replaces what was joined before it, so "a", "/b", "c" give "/b/c".
        out /= part.get<std::string>();
      }
      if (command == "resolve") {
        std::error_code error;
        out = fs::absolute(out, error);
        if (error)
          return reply.reject("resolve: " + error.message());
      }
      return reply.resolve(normalized(out));
    }
    if (command == "resolve_directory")
      return reply.reject("The path service offers no named system folders on this system");

    auto path = args.find("path");
    if (path == args.end() || !path->is_string())
      return reply.reject(command + " needs `path`, a text");
    auto text = path->get<std::string>();
    if (command == "normalize")
      return reply.resolve(normalized(text));
    if (command == "is_absolute")
      return reply.resolve(fs::path(text).is_absolute());
    // Without the trim, "a/b/" would have an empty file name and the parent "a/b"; with it they
    // are "b" and "a".
    auto trimmed = without_trailing_slash(text);
    if (command == "dirname") {
      auto parent = trimmed.parent_path().string();
      return reply.resolve(parent.empty() ? "." : parent);
    }
    if (command == "extname") {
      auto extension = trimmed.filename().extension().string();
      // A leading dot alone does not make an extension, so ".profile" is rejected, while
      // "a.tar.gz" resolves to "gz".
      if (extension.empty())
        return reply.reject("The path " + text + " has no extension");
      return reply.resolve(extension.substr(1));
    }
    if (command == "basename") {
      auto base = trimmed.filename().string();
      if (auto ext = args.find("ext"); ext != args.end() && ext->is_string()) {
        auto suffix = ext->get<std::string>();
        // A name that is wholly the suffix is kept, so ".txt" with ext ".txt" stays ".txt", while
        // "a.txt" becomes "a".
        if (!suffix.empty() && suffix != base && base.ends_with(suffix))
          base.resize(base.size() - suffix.size());
      }
      return reply.resolve(base);
    }
    reply.reject("The path service has no command " + command);
  }
};

} // namespace

std::unique_ptr<shell::Service> make_path_service() { return std::make_unique<PathService>(); }

} // namespace tarmelo::services
