#include "shell/media_permission.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarmelo::shell {
namespace {

struct Case {
  const char *name;
  MediaRequest request;
  bool granted;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const std::vector<std::string> own = {"tarmelo-app://localhost", "http://127.0.0.1:5173"};

class MicrophoneGrant : public testing::TestWithParam<Case> {};

TEST_P(MicrophoneGrant, FollowsTheWindowThePageAndWhatItAsks) {
  EXPECT_EQ(microphone_granted(GetParam().request, own), GetParam().granted);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MicrophoneGrant,
    testing::Values(
        Case{"embedded_page_in_main_for_sound",
             {"main", "tarmelo-app://localhost", true, false},
             true},
        Case{"dev_server_page_in_main", {"main", "http://127.0.0.1:5173", true, false}, true},
        Case{"camera_too", {"main", "tarmelo-app://localhost", true, true}, false},
        Case{"camera_alone", {"main", "tarmelo-app://localhost", false, true}, false},
        Case{"another_window", {"updater", "tarmelo-app://localhost", true, false}, false},
        Case{"another_origin", {"main", "https://example.com", true, false}, false},
        Case{"no_page_yet", {"main", "", true, false}, false}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tarmelo::shell
