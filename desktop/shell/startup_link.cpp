/*
 * Turns the program's single argument into a normalised address, provided its scheme is accepted.
 * The text is first trimmed and made valid UTF-8, which the later steps rely on. Then the scheme,
 * the fragment and the query are cut off in that order, and the rest is read as an authority with
 * a path, a bare path or opaque text. Each part is percent-encoded by its own rules while the
 * result is put together, and a failure in any part gives nullopt for the whole address.
 */
#include "shell/startup_link.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <charconv>
#include <cstdint>

namespace tarmelo::shell {
namespace {

// The percent-encode sets of the URL standard, over single bytes (every byte above 0x7E is part
// of the UTF-8 form of a non-ASCII code point and always encoded).
enum class EncodeSet { C0Control, Fragment, Query, Path, Userinfo };

// '%' is in none of the sets, so escapes already present are kept: "%20" doesn't turn into
// "%2520".
bool in_set(unsigned char c, EncodeSet set) {
  if (c < 0x20 || c > 0x7E)
    return true;
  auto any_of = [c](std::string_view chars) {
    return chars.find(static_cast<char>(c)) != chars.npos;
  };
  switch (set) {
  case EncodeSet::C0Control:
    return false;
  case EncodeSet::Fragment:
    return any_of(" \"<>`");
  case EncodeSet::Query:
    return any_of(" \"#<>");
  case EncodeSet::Path:
    return any_of(" \"#<>?^`{}");
  case EncodeSet::Userinfo:
    return any_of(" \"#<>?^`{}/:;=@[\\]|");
  }
  return true;
}

void append_encoded(std::string &out, std::string_view in, EncodeSet set) {
  static constexpr char hex[] = "0123456789ABCDEF";
  // Bytes are read as unsigned so that the shift below gives an index from 0 to 15. The two bytes
  // of "é", C3 A9, become "%C3%A9".
  for (unsigned char c : in) {
    if (in_set(c, set)) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
}

// The parser works on scalar values; bytes that are not valid UTF-8 become U+FFFD first.
std::string valid_utf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    auto c = static_cast<unsigned char>(in[i]);
    // The lead byte's high bits give the sequence length: C3 gives 2, E2 gives 3. A stray
    // continuation byte such as 82 gives 0 and is refused.
    std::size_t len = c < 0x80           ? 1
                      : (c >> 5) == 0x6  ? 2
                      : (c >> 4) == 0xE  ? 3
                      : (c >> 3) == 0x1E ? 4
                                         : 0;
    bool ok = len > 0 && i + len <= in.size();
    for (std::size_t k = 1; ok && k < len; ++k)
      ok = (static_cast<unsigned char>(in[i + k]) >> 6) == 0x2;
    // The mask keeps the lead byte's payload bits, and each further byte adds six. For E2 82 AC:
    // 2, then 0x82, then 0x20AC.
    if (ok && len > 1) {
      // Refuse overlong forms, surrogates and values past U+10FFFF.
      std::uint32_t cp = c & (0x7F >> len);
      for (std::size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
      // Smallest code point that needs each length. C0 80 decodes to 0, below 0x80, so it is
      // refused as overlong.
      static constexpr std::uint32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= min_for_len[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    }
    if (ok) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a valid character after a broken sequence survives: E2 82 41
      // gives two U+FFFD and then "A".
      ++i;
    }
  }
  return out;
}

// Leading and trailing C0 controls and spaces go; tabs and newlines go everywhere.
std::string preprocess(std::string_view in) {
  // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
  // would be trimmed as controls.
  auto is_c0_or_space = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!in.empty() && is_c0_or_space(in.front()))
    in.remove_prefix(1);
  while (!in.empty() && is_c0_or_space(in.back()))
    in.remove_suffix(1);
  std::string out;
  for (char c : in)
    if (c != '\t' && c != '\n' && c != '\r')
      out += c;
  return valid_utf8(out);
}

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares exactly, so the scheme must already be in lower case.
bool is_special(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
         scheme == "ftp" || scheme == "file";
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return to_lower(x) == to_lower(y);
         });
}

bool is_single_dot(std::string_view s) { return s == "." || equals_ignoring_case(s, "%2e"); }

bool is_double_dot(std::string_view s) {
  return s == ".." || equals_ignoring_case(s, ".%2e") || equals_ignoring_case(s, "%2e.") ||
         equals_ignoring_case(s, "%2e%2e");
}

// The standard's IPv6 serialiser: lower-case pieces, the first longest run of two or more zero
// pieces written as "::".
std::string serialise_ipv6(const std::array<std::uint8_t, 16> &bytes) {
  std::array<std::uint16_t, 8> pieces{};
  for (int i = 0; i < 8; ++i)
    pieces[i] = static_cast<std::uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
  // Starting at length 1 leaves a lone zero piece written out, and the strict comparison below
  // keeps the first of equally long runs.
  int best = -1, best_len = 1;
  for (int i = 0; i < 8;) {
    if (pieces[i] != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < 8 && pieces[j] == 0)
      ++j;
    if (j - i > best_len) {
      best = i;
      best_len = j - i;
    }
    i = j;
  }
  std::string out;
  for (int i = 0; i < 8; ++i) {
    if (i == best) {
      // The piece before the run has already written one ':', so a single one completes "::".
      // 1:0:0:2:0:0:0:3 comes out as "1:0:0:2::3".
      out += i == 0 ? "::" : ":";
      i += best_len - 1;
      continue;
    }
    char buf[5];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, pieces[i], 16);
    (void)ec;
    out.append(buf, end);
    if (i != 7)
      out += ':';
  }
  return out;
}

// The host of a non-special URL: an IPv6 address in brackets, or an opaque host.
std::optional<std::string> parse_opaque_host(std::string_view input) {
  if (!input.empty() && input.front() == '[') {
    if (input.size() < 2 || input.back() != ']')
      return std::nullopt;
    // inet_pton needs a terminated string, which a view doesn't give. "[2001:DB8:0:0:0:0:0:1]"
    // returns as "[2001:db8::1]".
    std::string inner(input.substr(1, input.size() - 2));
    std::array<std::uint8_t, 16> bytes{};
    if (inet_pton(AF_INET6, inner.c_str(), bytes.data()) != 1)
      return std::nullopt;
    return "[" + serialise_ipv6(bytes) + "]";
  }
  static constexpr std::string_view forbidden{"\0\t\n\r #/:<>?@[\\]^|", 17};
  if (input.find_first_of(forbidden) != std::string_view::npos)
    return std::nullopt;
  std::string out;
  append_encoded(out, input, EncodeSet::C0Control);
  return out;
}

struct Authority {
  std::string userinfo; // "user[:password]" already encoded, empty when none
  std::string host;
  std::string port; // decimal, empty when none
};

std::optional<Authority> parse_authority(std::string_view text) {
  Authority a;
  // The last '@' ends the user info and earlier ones are encoded: "a@b@host" gives the user
  // "a%40b" and the host "host".
  auto at = text.rfind('@');
  if (at != std::string_view::npos) {
    auto info = text.substr(0, at);
    auto colon = info.find(':');
    append_encoded(a.userinfo, info.substr(0, colon), EncodeSet::Userinfo);
    if (colon != std::string_view::npos) {
      std::string password;
      append_encoded(password, info.substr(colon + 1), EncodeSet::Userinfo);
      // An empty password loses its colon, so "user:@host" becomes "user@host".
      if (!password.empty())
        a.userinfo += ":" + password;
    }
    text.remove_prefix(at + 1);
    if (text.empty())
      return std::nullopt;
  }
  // The port starts at the first ':' outside brackets.
  bool in_brackets = false;
  // Colons inside brackets belong to an IPv6 address: "[::1]:80" splits into "[::1]" and "80".
  std::size_t colon = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[')
      in_brackets = true;
    else if (text[i] == ']')
      in_brackets = false;
    else if (text[i] == ':' && !in_brackets) {
      colon = i;
      break;
    }
  }
  auto host_text = text.substr(0, colon);
  if (colon != std::string_view::npos) {
    if (host_text.empty())
      return std::nullopt;
    auto digits = text.substr(colon + 1);
    // No digits at all also passes, so "host:" is accepted and its colon dropped.
    if (!std::all_of(digits.begin(), digits.end(), is_digit))
      return std::nullopt;
    if (!digits.empty()) {
      std::uint64_t port = 0;
      for (char d : digits) {
        port = port * 10 + static_cast<std::uint64_t>(d - '0');
        // Checking after each digit keeps a long number from overflowing. Leading zeros vanish:
        // "0080" becomes "80".
        if (port > 65535)
          return std::nullopt;
      }
      a.port = std::to_string(port);
    }
  }
  auto host = parse_opaque_host(host_text);
  if (!host)
    return std::nullopt;
  a.host = std::move(*host);
  return a;
}

// Hierarchical path segments, with "." and ".." resolved as the standard's path state does.
std::vector<std::string> parse_path(std::string_view text) {
  std::vector<std::string> segments;
  for (;;) {
    auto slash = text.find('/');
    auto raw = text.substr(0, slash);
    bool last = slash == std::string_view::npos;
    // Dot segments are recognised in their escaped forms too. ".." at the top has nothing to
    // remove and is ignored. As the last segment, either form leaves an empty one to keep the
    // trailing slash: "a/b/.." gives "/a/".
    if (is_double_dot(raw)) {
      if (!segments.empty())
        segments.pop_back();
      if (last)
        segments.emplace_back();
    } else if (is_single_dot(raw)) {
      if (last)
        segments.emplace_back();
    } else {
      std::string segment;
      append_encoded(segment, raw, EncodeSet::Path);
      segments.push_back(std::move(segment));
    }
    if (last)
      return segments;
    text.remove_prefix(slash + 1);
  }
}

} // namespace

std::optional<ParsedUrl> parse_absolute_url(std::string_view raw) {
  std::string input = preprocess(raw);
  std::string_view rest = input;

  if (rest.empty() || !is_alpha(rest.front()))
    return std::nullopt;
  std::size_t i = 0;
  while (i < rest.size() && (is_alpha(rest[i]) || is_digit(rest[i]) || rest[i] == '+' ||
                             rest[i] == '-' || rest[i] == '.'))
    ++i;
  if (i == rest.size() || rest[i] != ':')
    return std::nullopt;
  ParsedUrl url;
  for (char c : rest.substr(0, i))
    url.scheme += to_lower(c);
  // Relies on the scheme having just been lowered, so "HTTP:" is refused as well.
  if (is_special(url.scheme))
    return std::nullopt;
  rest.remove_prefix(i + 1);

  // Query and fragment end the path (and the authority) wherever they start.
  std::string_view fragment, query;
  // The flags tell an empty part from an absent one: "app:x?" keeps its '?'.
  bool has_fragment = false, has_query = false;
  // The fragment goes first because it may contain '?': in "app:a#b?c" there is no query and the
  // fragment is "b?c".
  if (auto hash = rest.find('#'); hash != std::string_view::npos) {
    fragment = rest.substr(hash + 1);
    has_fragment = true;
    rest = rest.substr(0, hash);
  }
  if (auto q = rest.find('?'); q != std::string_view::npos) {
    query = rest.substr(q + 1);
    has_query = true;
    rest = rest.substr(0, q);
  }

  std::string out = url.scheme + ":";
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    auto end = rest.find('/');
    auto authority = parse_authority(rest.substr(0, end));
    if (!authority)
      return std::nullopt;
    out += "//";
    if (!authority->userinfo.empty())
      out += authority->userinfo + "@";
    out += authority->host;
    if (!authority->port.empty())
      out += ":" + authority->port;
    if (end != std::string_view::npos)
      for (const auto &segment : parse_path(rest.substr(end + 1)))
        out += "/" + segment;
  } else if (rest.starts_with("/")) {
    auto segments = parse_path(rest.substr(1));
    // Without a host, a path starting with an empty segment would read back as an authority.
    if (segments.size() > 1 && segments.front().empty())
      out += "/.";
    for (const auto &segment : segments)
      out += "/" + segment;
  } else {
    // Opaque text has no segments: dots stay unresolved and inner spaces stay as they are.
    append_encoded(out, rest, EncodeSet::C0Control);
  }
  if (has_query) {
    out += "?";
    append_encoded(out, query, EncodeSet::Query);
  }
  if (has_fragment) {
    out += "#";
    append_encoded(out, fragment, EncodeSet::Fragment);
  }
  url.href = std::move(out);
  return url;
}

std::optional<std::string> startup_link_from_arguments(const std::vector<std::string> &arguments,
                                                       const std::vector<std::string> &schemes) {
  if (arguments.size() != 2)
    return std::nullopt;
  auto url = parse_absolute_url(arguments[1]);
  // The parsed scheme is in lower case, so an entry in `schemes` with a capital letter never
  // matches.
  if (!url || std::find(schemes.begin(), schemes.end(), url->scheme) == schemes.end())
    return std::nullopt;
  // The caller gets the normalised address, not the argument's own text: "App:x" is returned as
  // "app:x".
  return url->href;
}

} // namespace tarmelo::shell
