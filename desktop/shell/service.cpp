/*
 * Carries a service's answers and channel messages to the page by posting them through UiPost.
 * Each way of answering a Reply, including dropping or overwriting it, ends in finish(), which
 * uses up the reply's state. A null state therefore means answered or moved from.
 */
#include "shell/service.h"

namespace tarmelo::shell {

struct Reply::State {
  UiPost post;
  Deliver deliver;
};

Reply::Reply(UiPost post, Deliver deliver)
    : state_(std::make_unique<State>(State{std::move(post), std::move(deliver)})) {}

Reply::Reply(Reply &&) noexcept = default;

// The reply being overwritten is rejected first, so its page promise still settles.
Reply &Reply::operator=(Reply &&other) noexcept {
  if (this != &other) {
    if (state_)
      finish(false, "The command was replaced before it answered");
    state_ = std::move(other.state_);
  }
  return *this;
}

Reply::~Reply() {
  if (state_)
    finish(false, "The command ended without an answer");
}

void Reply::resolve(nlohmann::json value) { finish(true, std::move(value)); }

void Reply::reject(std::string message) { finish(false, std::move(message)); }

void Reply::settle(Result<nlohmann::json> result) {
  if (result)
    resolve(std::move(*result));
  else
    reject(result.error());
}

void Reply::settle(const Status &status) {
  if (status)
    resolve(nullptr);
  else
    reject(status.error());
}

void Reply::finish(bool ok, nlohmann::json payload) {
  if (!state_)
    return;
  // Emptying state_ before posting makes later answers, and the destructor, do nothing.
  auto state = std::move(state_);
  state->post([deliver = std::move(state->deliver), ok, payload = std::move(payload)]() mutable {
    deliver(ok, std::move(payload));
  });
}

Channel::Channel(std::uint32_t id, UiPost post, Deliver deliver)
    : id_(id), post_(std::move(post)),
      deliver_(std::make_shared<const Deliver>(std::move(deliver))) {}

// The posted function shares ownership of deliver_, so a message still queued can be delivered
// after this Channel is destroyed.
void Channel::send(nlohmann::json message) const {
  post_([deliver = deliver_, message = std::move(message)]() mutable {
    (*deliver)(std::move(message));
  });
}

} // namespace tarmelo::shell
