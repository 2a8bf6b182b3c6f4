#pragma once

#include "shell/service.h"

#include <memory>

namespace tarmelo::services {

// "http": requests from the page, made by the shell. Only addresses inside the grant's URL scope
// are reached, redirects included; anything else is refused before a connection is made.
// `fetch` prepares a request and answers its id, `fetch_send` runs it and answers the status and
// headers with the id of the kept body, `fetch_read_body` hands the body over, and the two cancel
// commands drop a running request or an unread body.
std::unique_ptr<shell::Service> make_http_service();

} // namespace tarmelo::services
