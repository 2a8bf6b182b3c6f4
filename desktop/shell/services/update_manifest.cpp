/*
 * Turns an update server's answer into one of three outcomes: a release to offer, no update, or a
 * failure with its reason. The status is judged first, then the JSON's form, then the version, and
 * only for a newer version is the download entry read. The release owns its texts and the whole
 * manifest, and update_info_json turns it into the object the page sees.
 */
#include "shell/services/update_manifest.h"

#include <chrono>

namespace tarmelo::services {
namespace {

using nlohmann::json;

// Reads exactly count digits at a position and refuses text that ends too early, so callers may
// ask before knowing the length. out holds a usable number only when the result is true.
bool digits(std::string_view s, std::size_t at, std::size_t count, int &out) {
  if (at + count > s.size())
    return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9')
      return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// Missing and null both succeed with an empty optional, while another type fails; callers
// therefore test the Result before the optional inside it.
Result<std::optional<std::string>> optional_text(const json &manifest, const char *field) {
  auto it = manifest.find(field);
  if (it == manifest.end() || it->is_null())
    return std::optional<std::string>{};
  if (!it->is_string())
    return fail(std::string("the release manifest's ") + field + " is not a text");
  return std::optional<std::string>(it->get<std::string>());
}

struct Download {
  std::string url;
  std::string signature;
};

// A download entry needs both texts; anything else makes the manifest unusable.
Result<Download> read_download(const json &entry, const std::string &where) {
  if (!entry.is_object())
    return fail("the release manifest's " + where + " is not an object");
  auto url = entry.find("url");
  auto signature = entry.find("signature");
  if (url == entry.end() || !url->is_string())
    return fail("the release manifest's " + where + " has no url");
  if (signature == entry.end() || !signature->is_string())
    return fail("the release manifest's " + where + " has no signature");
  return Download{url->get<std::string>(), signature->get<std::string>()};
}

} // namespace

std::string_view build_platform_key() {
#if defined(_WIN32) && (defined(_M_X64) || defined(__x86_64__))
  return "windows-x86_64";
#elif defined(__linux__) && defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__linux__) && defined(__aarch64__)
  return "linux-aarch64";
#else
#error "no release manifest key for this target"
#endif
}

bool is_rfc3339_date_time(std::string_view s) {
  int year, month, day, hour, minute, second;
  // digits checks its own bounds, but the direct index reads rely on the size test standing before
  // them: 19 is the length of "2026-12-01T10:00:00".
  if (!digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, month) ||
      s[7] != '-' || !digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != 't' && s[10] != ' ') ||
      !digits(s, 11, 2, hour) || s[13] != ':' || !digits(s, 14, 2, minute) || s[16] != ':' ||
      !digits(s, 17, 2, second))
    return false;
  using namespace std::chrono;
  // ok() knows month lengths and leap years, so "2026-02-30" is refused; second 60 is allowed for
  // a leap second.
  if (!year_month_day{std::chrono::year{year}, std::chrono::month(month), std::chrono::day(day)}
           .ok() ||
      hour > 23 || minute > 59 || second > 60)
    return false;
  std::size_t at = 19;
  if (at < s.size() && s[at] == '.') {
    // At least one digit must follow the point: in "10:00:00.Z" at stays equal to start.
    std::size_t start = ++at;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9')
      ++at;
    if (at == start)
      return false;
  }
  if (at == s.size())
    return false;
  if (s[at] == 'Z' || s[at] == 'z')
    return at + 1 == s.size();
  int offset_hour, offset_minute;
  // Six characters, as in "+05:30", must be all that is left, which also keeps the index at + 3
  // inside the text.
  return (s[at] == '+' || s[at] == '-') && at + 6 == s.size() &&
         digits(s, at + 1, 2, offset_hour) && s[at + 3] == ':' &&
         digits(s, at + 4, 2, offset_minute) && offset_hour <= 23 && offset_minute <= 59;
}

Result<std::optional<UpdateRelease>> read_update_answer(long status, std::string_view body,
                                                        const shell::Semver &current,
                                                        std::string_view platform_key) {
  if (status == 204)
    return std::optional<UpdateRelease>{};
  if (status < 200 || status > 299)
    return fail("the update server answered with status " + std::to_string(status));

  // The false turns exceptions off; broken JSON comes back as a discarded value.
  json manifest = json::parse(body, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object())
    return fail("the release manifest is not a JSON object");

  auto version_field = manifest.find("version");
  if (version_field == manifest.end() || !version_field->is_string())
    return fail("the release manifest has no version");
  auto version = shell::Semver::parse(version_field->get<std::string>());
  if (!version)
    return fail("the release manifest's version \"" + version_field->get<std::string>() +
                "\" is not a semantic version");

  auto notes = optional_text(manifest, "notes");
  if (!notes)
    return fail(notes.error());
  auto pub_date = optional_text(manifest, "pub_date");
  if (!pub_date)
    return fail(pub_date.error());
  if (*pub_date && !is_rfc3339_date_time(**pub_date))
    return fail("the release manifest's pub_date \"" + **pub_date +
                "\" is not an RFC 3339 date and time");

  auto platforms = manifest.find("platforms");
  bool has_platforms = platforms != manifest.end() && !platforms->is_null();
  if (has_platforms && !platforms->is_object())
    return fail("the release manifest's platforms is not an object");
  bool has_top_level = manifest.contains("url") || manifest.contains("signature");
  if (!has_platforms && !has_top_level)
    return fail("the release manifest names no download");

  // Stands after the form checks, so a manifest that fails them is an error even when its version
  // is old, but before the entry lookup, so a missing platform is no failure when there is nothing
  // newer.
  if (*version <= current)
    return std::optional<UpdateRelease>{};

  Result<Download> download = fail("");
  std::string key(platform_key);
  // This platform's entry wins, and a broken one does not fall back to the top level, which serves
  // only when the entry is absent. The contains test also keeps operator[] from adding a null
  // entry to the manifest.
  if (has_platforms && platforms->contains(key))
    download = read_download((*platforms)[key], "entry for " + key);
  else if (has_top_level)
    download = read_download(manifest, "top level");
  else
    return fail("the release manifest has no entry for " + key);
  if (!download)
    return fail(download.error());

  UpdateRelease release;
  release.version = std::move(*version);
  release.notes = std::move(*notes);
  release.pub_date = std::move(*pub_date);
  release.url = std::move(download->url);
  release.signature = std::move(download->signature);
  release.raw = std::move(manifest);
  return std::optional<UpdateRelease>(std::move(release));
}

json update_info_json(long long rid, const shell::Semver &current, const UpdateRelease &release) {
  // A missing text is sent as null, so the page finds "date" and "body" in the object either way.
  auto text_or_null = [](const std::optional<std::string> &text) {
    return text ? json(*text) : json(nullptr);
  };
  return json{{"rid", rid},
              {"currentVersion", current.to_string()},
              {"version", release.version.to_string()},
              {"date", text_or_null(release.pub_date)},
              {"body", text_or_null(release.notes)},
              {"rawJson", release.raw}};
}

} // namespace tarmelo::services
