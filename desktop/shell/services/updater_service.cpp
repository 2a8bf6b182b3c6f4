/*
 * Serves the page's update commands: a check fetches a manifest and stores the offered release
 * under an id, and download and install then work on that id. setup must run first, since it fills
 * the version, endpoints, key and program path that the workers read without a lock. Work runs on
 * worker threads, with one job at a time for each stored update. The file is verified twice, while
 * it is downloaded into an unnamed file and again while it is copied beside the program, and only
 * the second pass leads to a commit.
 */
#include "shell/services/updater_service.h"

#include "shell/services/curl_transfer.h"
#include "shell/services/minisign.h"
#include "shell/services/program_file.h"
#include "shell/services/release_binding.h"
#include "shell/services/resource_table.h"
#include "shell/services/update_manifest.h"
#include "shell/services/worker_threads.h"

#include <mutex>

namespace tarmelo::services {
namespace {

using nlohmann::json;

// One update offered by a check, kept until it is installed.
struct PendingUpdate {
  explicit PendingUpdate(UpdateRelease r) : release(std::move(r)) {}
  UpdateRelease release;
  // Guards busy and downloaded. release is not changed after construction, so it is read without
  // the lock.
  std::mutex mutex;
  bool busy = false;
  std::optional<UnnamedFile> downloaded; // verified, waiting to be installed
};

// Gives no id for a missing rid or one that is not a JSON integer, so 1.0 counts as missing too;
// handle then answers as for an unknown id.
std::optional<std::int64_t> rid_of(const json &args) {
  auto rid = args.find("rid");
  if (rid == args.end() || !rid->is_number_integer())
    return std::nullopt;
  return rid->get<std::int64_t>();
}

// Without data the key is left out: "Finished" gives {"event":"Finished"}, while "Progress"
// carries a "data" object.
json download_event(const char *event, json data = nullptr) {
  json message = {{"event", event}};
  if (!data.is_null())
    message["data"] = std::move(data);
  return message;
}

class UpdaterService final : public shell::Service {
public:
  explicit UpdaterService(UpdaterOptions options) : options_(std::move(options)) {
    if (options_.platform_key.empty())
      options_.platform_key = build_platform_key();
  }

  std::string_view name() const override { return "updater"; }
  shell::CommandManifest commands() const override {
    return {{"check", "download", "download_and_install", "install"}, {}};
  }

  // An unusable key or an unknown program path does not fail setup; the first is kept as a text
  // for verifier_for and the second is reported by install_downloaded.
  Status setup(shell::ServiceHost &host, const json &settings) override {
    host_ = &host;
    current_ = host.package().version;
    if (settings.is_object()) {
      if (auto endpoints = settings.find("endpoints");
          endpoints != settings.end() && endpoints->is_array())
        for (const auto &endpoint : *endpoints)
          if (endpoint.is_string())
            endpoints_.push_back(endpoint.get<std::string>());
      if (auto pubkey = settings.find("pubkey"); pubkey != settings.end() && pubkey->is_string())
        read_public_key(pubkey->get<std::string>());
    }
    if (!options_.program_path) {
      // Taken now: once the file is replaced, the running program's link names the old one.
      if (auto path = running_program_path())
        options_.program_path = *path;
    }
    return Done{};
  }

  void handle(const shell::CommandRequest &request, shell::Reply reply) override {
    if (request.command == "check") {
      workers_.start([this, reply = std::move(reply)](std::stop_token stop) mutable {
        check(std::move(reply), stop);
      });
      return;
    }
    bool download = request.command == "download" || request.command == "download_and_install";
    bool install = request.command == "install" || request.command == "download_and_install";
    if (!download && !install) {
      reply.reject("The updater has no command " + request.command);
      return;
    }
    auto rid = rid_of(request.args);
    // The shared pointer travels into the worker, so the update outlives its removal from the
    // table at the end of an install.
    auto update = rid ? updates_.get(*rid) : nullptr;
    if (!update) {
      reply.reject("There is no pending update with this id; check for updates first");
      return;
    }
    std::optional<shell::Channel> channel;
    // The channel is made here because the worker does not get the request. The contains test is
    // needed since operator[] on constant JSON must not be given a missing key.
    if (download && request.args.contains("onEvent"))
      channel = host_->channel(request, request.args["onEvent"]);
    workers_.start([this, rid = *rid, update, channel, download, install,
                    reply = std::move(reply)](std::stop_token stop) mutable {
      {
        // Held for the flag alone, so a second request does not wait for a long download; it is
        // rejected at once.
        std::lock_guard lock(update->mutex);
        if (update->busy) {
          reply.reject("This update is already being downloaded or installed");
          return;
        }
        update->busy = true;
      }
      // A plain install starts from success; after a failed download the install step is skipped.
      auto result = download ? fetch_verified(*update, channel, stop) : Status(Done{});
      if (result && install)
        result = install_downloaded(rid, *update);
      {
        // Cleared before the reply, so a page that sends install as soon as it hears of the
        // finished download is not told the update is busy.
        std::lock_guard lock(update->mutex);
        update->busy = false;
      }
      reply.settle(result);
    });
  }

private:
  void read_public_key(const std::string &setting) {
    if (setting.empty())
      return; // no key configured: downloads say so
    auto text = decode_base64(setting);
    if (!text) {
      key_error_ = "the configured update key is not Base64 text";
      return;
    }
    auto key = parse_minisign_public_key(*text);
    if (!key) {
      key_error_ = "the configured update key is unusable: " + key.error();
      return;
    }
    public_key_ = *key;
  }

  void check(shell::Reply reply, std::stop_token stop) {
    if (endpoints_.empty()) {
      reply.reject("No update endpoint is configured");
      return;
    }
    TransferRequest request;
    request.url = endpoints_.front();
    request.headers = {{"Accept", "application/json"}};
    request.follow_redirects = 5;
    auto answer = fetch_into_memory(request, stop);
    if (!answer) {
      reply.reject("Could not reach the update server: " + answer.error());
      return;
    }
    auto release =
        read_update_answer(answer->head.status, answer->body, current_, options_.platform_key);
    if (!release) {
      reply.reject("The update check failed: " + release.error());
      return;
    }
    // An empty optional means no newer release, which the page gets as null; a rejection is kept
    // for checks that could not decide.
    if (!release->has_value()) {
      reply.resolve(nullptr);
      return;
    }
    auto pending = std::make_shared<PendingUpdate>(std::move(**release));
    auto rid = updates_.add(pending);
    reply.resolve(update_info_json(rid, current_, pending->release));
  }

  // A verifier of the release's file, once its signature is known to come from the trusted key
  // and to be made for this very release: the version the manifest offers, this system, and newer
  // than the running program. An older signed file offered again as a newer version is refused
  // here.
  Result<MinisignVerifier> verifier_for(const UpdateRelease &release) const {
    if (!public_key_)
      return fail(key_error_.empty() ? "No update key is configured, so no update can be trusted"
                                     : "Cannot verify updates: " + key_error_);
    auto signature_text = decode_base64(release.signature);
    if (!signature_text)
      return fail("The update's signature is not Base64 text");
    auto signature = parse_minisign_signature(*signature_text);
    if (!signature)
      return fail("The update's signature is unusable: " + signature.error());
    auto verifier = MinisignVerifier::create(*public_key_, *signature);
    if (!verifier)
      return fail("The update was refused: " + verifier.error());
    // The binding check relies on a verified trusted comment, so it comes after create has
    // accepted the key and signature.
    if (auto bound = check_release_binding(signature->trusted_comment, release.version,
                                           options_.platform_key, current_);
        !bound)
      return fail("The update was refused: " + bound.error());
    return verifier;
  }

  // Downloads into an unnamed file while verifying; the file is kept only when it verifies.
  Status fetch_verified(PendingUpdate &update, const std::optional<shell::Channel> &channel,
                        std::stop_token stop) {
    // Asked first, so an update with an unusable signature or one made for a different release is
    // refused before the transfer starts.
    auto verifier = verifier_for(update.release);
    if (!verifier)
      return fail(verifier.error());
    auto file = UnnamedFile::create();
    if (!file)
      return fail("Cannot store the update: " + file.error());

    auto send = [&channel](json message) {
      if (channel)
        channel->send(std::move(message));
    };
    // A sink callback can only return false to stop the transfer, so the reason is noted here and
    // looked at before the transfer's own error.
    std::string write_error;
    std::optional<long> bad_status;
    TransferRequest request;
    request.url = update.release.url;
    request.headers = {{"Accept", "application/octet-stream"}};
    request.follow_redirects = 10;
    TransferSink sink{
        [&](const TransferHead &head) {
          // Stopping here keeps the body of an error answer out of the file.
          if (head.status < 200 || head.status > 299) {
            bad_status = head.status;
            return false;
          }
          send(download_event("Started",
                              {{"contentLength", head.content_length ? json(*head.content_length)
                                                                     : json(nullptr)}}));
          return true;
        },
        [&](std::string_view chunk) {
          if (auto written = file->write(chunk); !written) {
            write_error = written.error();
            return false;
          }
          verifier->update(chunk);
          send(download_event("Progress", {{"chunkLength", chunk.size()}}));
          return true;
        }};
    auto transfer = run_transfer(request, sink, stop);
    if (bad_status)
      return fail("The update download answered with status " + std::to_string(*bad_status));
    if (!write_error.empty())
      return fail("Cannot store the update: " + write_error);
    if (!transfer)
      return fail("The update download failed: " + transfer.error());
    // Says only that the transfer ended; the verdict follows, so an update can still be refused
    // after "Finished".
    send(download_event("Finished"));
    if (auto verdict = verifier->finish(); !verdict)
      return fail("The update was refused: " + verdict.error());
    std::lock_guard lock(update.mutex);
    // The returns above drop the new file and leave one from an earlier download in place.
    update.downloaded = std::move(*file);
    return Done{};
  }

  // Installs exactly the bytes it verifies: the copy beside the program is checked against the
  // signature again as it is written, and takes the program's place only when it matches.
  Status install_downloaded(std::int64_t rid, PendingUpdate &update) {
    std::optional<UnnamedFile> file;
    {
      std::lock_guard lock(update.mutex);
      // Taken out of the update under the lock: if a later step fails, the file goes with this
      // call and must be downloaded again.
      file.swap(update.downloaded);
    }
    if (!file)
      return fail("This update has not been downloaded yet");
    if (!options_.program_path)
      return fail("Cannot find the program's file to update");
    auto verifier = verifier_for(update.release);
    if (!verifier)
      return fail(verifier.error());
    auto replacement = FileReplacement::begin(*options_.program_path);
    if (!replacement)
      return fail("The update could not be installed: " + replacement.error());
    // Each piece is hashed and copied from the same buffer, so the verdict covers the bytes that
    // were written.
    auto copied = file->read_all([&](std::string_view piece) {
      verifier->update(piece);
      return replacement->write(piece);
    });
    if (!copied)
      return fail("The update could not be installed: " + copied.error());
    // Must stand before commit: returning here destroys replacement, which deletes the copy and
    // leaves the program's file as it was.
    if (auto verdict = verifier->finish(); !verdict)
      return fail("The update was refused: " + verdict.error());
    if (auto committed = replacement->commit(); !committed)
      return fail("The update could not be installed: " + committed.error());
    // The id is spent; a later request with it is told there is no pending update.
    updates_.take(rid);
    return Done{};
  }

  UpdaterOptions options_;
  shell::ServiceHost *host_ = nullptr;
  shell::Semver current_;
  std::vector<std::string> endpoints_;
  std::optional<MinisignPublicKey> public_key_;
  std::string key_error_;
  ResourceTable<PendingUpdate> updates_;
  // Declared last, so it is destroyed first, while the members its jobs use still exist.
  WorkerThreads workers_;
};

} // namespace

std::unique_ptr<shell::Service> make_updater_service(UpdaterOptions options) {
  return std::make_unique<UpdaterService>(std::move(options));
}

} // namespace tarmelo::services
