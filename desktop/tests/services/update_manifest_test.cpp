/*
 * Checks how an update server's answer is judged, working on fixed strings without a server or
 * service object. A helper builds a valid manifest whose top-level keys a case can replace, and a
 * table feeds such bodies to read_update_answer with 1.0.8 as the running version. Further tests
 * cover which download is picked for a platform, the JSON handed to the page, this build's
 * platform key and the date check by itself.
 */
#include "shell/services/update_manifest.h"

#include <gtest/gtest.h>

namespace tarmelo::services {
namespace {

using nlohmann::json;

const shell::Semver current = *shell::Semver::parse("1.0.8");

std::string manifest(std::string version, json extra = json::object()) {
  json m = {{"version", version},
            {"notes", "Bug fixes"},
            {"pub_date", "2026-11-30T09:15:00Z"},
            {"platforms",
             {{"linux-x86_64", {{"url", "https://r.example/linux"}, {"signature", "c2ln"}}},
              {"windows-x86_64", {{"url", "https://r.example/win"}, {"signature", "d2lu"}}}}}};
  // update() replaces whole top-level values and does not merge deeper, so an `extra` that names
  // one platform drops both default entries. A null value stays in the object as null instead of
  // removing the key; the cases without a date or platforms rely on this.
  m.update(extra);
  return m.dump();
}

struct AnswerCase {
  const char *name;
  long status;
  std::string body;
  // "update", "none" or the start of the failure text.
  std::string expect;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const AnswerCase &c, std::ostream *out) { *out << c.name; }

class UpdateAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(UpdateAnswer, IsJudgedAsExpected) {
  const auto &c = GetParam();
  // The result has two layers: the Result says whether the answer could be judged, the optional
  // inside it whether there is an update. The outer one is asserted first because the inner one
  // exists only on success.
  auto answer = read_update_answer(c.status, c.body, current, "linux-x86_64");
  if (c.expect == "update") {
    ASSERT_TRUE(answer.ok()) << answer.error();
    ASSERT_TRUE(answer->has_value());
  } else if (c.expect == "none") {
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_FALSE(answer->has_value());
  } else {
    // Any text other than the two keywords lands here and is matched as a prefix.
    ASSERT_FALSE(answer.ok());
    EXPECT_TRUE(answer.error().starts_with(c.expect)) << answer.error();
  }
}

// With no top-level url either, this fails even for the current version 1.0.8, whereas an empty
// platforms object for that version means no update.
const json no_platforms = {{"platforms", nullptr}};

// Several cases pin the order of the checks. The status comes first: a 404 fails though its body
// offers 9.0.0, and a 204 means no update whatever the body holds. A bad date fails even for
// 1.0.8, while a missing platform entry matters only for a newer version. Versions follow semver
// precedence: 1.0.8-rc.1 sorts below 1.0.8, 1.0.9-beta above it, and +42 does not count. The last
// argument makes test names from the case names, so these must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateAnswer,
    testing::Values(
        AnswerCase{"no_content_means_no_update", 204, "", "none"},
        AnswerCase{"no_content_ignores_a_body", 204, "not json", "none"},
        AnswerCase{"not_found_fails", 404, manifest("9.0.0"),
                   "the update server answered with status 404"},
        AnswerCase{"server_error_fails", 500, "", "the update server answered with status 500"},
        AnswerCase{"redirect_status_fails", 301, "", "the update server answered with status 301"},
        AnswerCase{"newer_version_is_offered", 200, manifest("1.0.9"), "update"},
        AnswerCase{"newer_major_is_offered", 200, manifest("2.0.0"), "update"},
        AnswerCase{"equal_version_is_no_update", 200, manifest("1.0.8"), "none"},
        AnswerCase{"older_version_is_no_update", 200, manifest("1.0.7"), "none"},
        AnswerCase{"pre_release_of_current_is_older", 200, manifest("1.0.8-rc.1"), "none"},
        AnswerCase{"pre_release_of_next_is_newer", 200, manifest("1.0.9-beta"), "update"},
        AnswerCase{"build_metadata_alone_is_no_update", 200, manifest("1.0.8+42"), "none"},
        AnswerCase{"other_2xx_is_read", 203, manifest("1.0.9"), "update"},
        AnswerCase{"not_json_fails", 200, "<html>", "the release manifest is not a JSON object"},
        AnswerCase{"json_array_fails", 200, "[]", "the release manifest is not a JSON object"},
        AnswerCase{"missing_version_fails", 200, R"({"platforms":{}})",
                   "the release manifest has no version"},
        AnswerCase{"bad_version_fails", 200, manifest("v1.1"), "the release manifest's version"},
        AnswerCase{"bad_date_fails", 200, manifest("1.0.9", {{"pub_date", "30/11/2026"}}),
                   "the release manifest's pub_date"},
        AnswerCase{"impossible_date_fails", 200,
                   manifest("1.0.9", {{"pub_date", "2026-02-30T00:00:00Z"}}),
                   "the release manifest's pub_date"},
        AnswerCase{"bad_date_fails_without_update_too", 200,
                   manifest("1.0.8", {{"pub_date", "yesterday"}}),
                   "the release manifest's pub_date"},
        AnswerCase{"missing_date_is_fine", 200, manifest("1.0.9", {{"pub_date", nullptr}}),
                   "update"},
        AnswerCase{"notes_not_text_fails", 200, manifest("1.0.9", {{"notes", 5}}),
                   "the release manifest's notes"},
        AnswerCase{
            "missing_platform_key_fails", 200,
            manifest("1.0.9", {{"platforms",
                                {{"windows-x86_64",
                                  {{"url", "https://r.example/win"}, {"signature", "d2lu"}}}}}}),
            "the release manifest has no entry for linux-x86_64"},
        AnswerCase{"missing_platform_key_without_update_is_none", 200,
                   manifest("1.0.8", {{"platforms", json::object()}}), "none"},
        AnswerCase{"platform_entry_without_signature_fails", 200,
                   manifest("1.0.9",
                            {{"platforms", {{"linux-x86_64", {{"url", "https://r.example/l"}}}}}}),
                   "the release manifest's entry for linux-x86_64 has no signature"},
        AnswerCase{"top_level_url_serves_all", 200,
                   manifest("1.0.9", {{"platforms", nullptr},
                                      {"url", "https://r.example/all"},
                                      {"signature", "YWxs"}}),
                   "update"},
        AnswerCase{"no_download_at_all_fails", 200, manifest("1.0.8", no_platforms),
                   "the release manifest names no download"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UpdateAnswer, PrefersThePlatformEntryAndFallsBackToTheTopLevel) {
  auto both = manifest("1.0.9", {{"url", "https://r.example/all"}, {"signature", "YWxs"}});
  auto from_entry = read_update_answer(200, both, current, "linux-x86_64");
  ASSERT_TRUE(from_entry.ok() && from_entry->has_value());
  EXPECT_EQ((*from_entry)->url, "https://r.example/linux");
  EXPECT_EQ((*from_entry)->signature, "c2ln");

  // There is no entry for darwin-aarch64, so url and signature must both come from the top level,
  // never one from each place.
  auto from_top = read_update_answer(200, both, current, "darwin-aarch64");
  ASSERT_TRUE(from_top.ok() && from_top->has_value());
  EXPECT_EQ((*from_top)->url, "https://r.example/all");
  EXPECT_EQ((*from_top)->signature, "YWxs");

  auto windows = read_update_answer(200, both, current, "windows-x86_64");
  ASSERT_TRUE(windows.ok() && windows->has_value());
  EXPECT_EQ((*windows)->url, "https://r.example/win");
}

TEST(UpdateInfo, CarriesTheReleaseForThePage) {
  auto body = manifest("1.1.0");
  auto answer = read_update_answer(200, body, current, "linux-x86_64");
  ASSERT_TRUE(answer.ok() && answer->has_value());
  auto info = update_info_json(7, current, **answer);
  EXPECT_EQ(info["rid"], 7);
  EXPECT_EQ(info["currentVersion"], "1.0.8");
  EXPECT_EQ(info["version"], "1.1.0");
  EXPECT_EQ(info["date"], "2026-11-30T09:15:00Z");
  EXPECT_EQ(info["body"], "Bug fixes");
  EXPECT_EQ(info["rawJson"], json::parse(body));

  // Null notes and date are accepted, and the page then reads null for both.
  auto bare = read_update_answer(
      200, manifest("1.1.0", {{"notes", nullptr}, {"pub_date", nullptr}}), current, "linux-x86_64");
  ASSERT_TRUE(bare.ok() && bare->has_value());
  auto bare_info = update_info_json(1, current, **bare);
  EXPECT_TRUE(bare_info["date"].is_null());
  EXPECT_TRUE(bare_info["body"].is_null());
}

TEST(BuildPlatformKey, NamesThisBuildsSystem) {
#if defined(__linux__) && defined(__x86_64__)
  // On other systems the body is empty and the test passes without checking a key.
  EXPECT_EQ(build_platform_key(), "linux-x86_64");
#endif
}

TEST(Rfc3339, AcceptsOnlyRealDateTimes) {
  for (const char *good : {"2026-11-30T09:15:00Z", "2026-11-30t09:15:00z", "2024-02-29T23:59:60Z",
                           "2026-11-30T09:15:00.123456+02:00", "2026-11-30 09:15:00-05:30"})
    EXPECT_TRUE(is_rfc3339_date_time(good)) << good;
  // Among the broken rules: 2025 has no 29 February, hour 24 and minute 61 are out of range, a dot
  // needs digits after it, an offset hour needs two digits, and nothing may follow the zone.
  for (const char *bad :
       {"", "2026-11-30", "2026-11-30T09:15:00", "2025-02-29T00:00:00Z", "2026-13-01T00:00:00Z",
        "2026-11-30T24:00:00Z", "2026-11-30T09:15:00.Z", "2026-11-30T09:15:00+2:00",
        "2026-11-30T09:15:00Zjunk", "2026-11-30T09:61:00Z"})
    EXPECT_FALSE(is_rfc3339_date_time(bad)) << bad;
}

} // namespace
} // namespace tarmelo::services
