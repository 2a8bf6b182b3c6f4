/*
 * Runs a body through run_on_context_thread() and records, from inside, the thread's stack size,
 * name and id.
 */
#include "app/context_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>

using namespace tarmelo::app;

TEST(ContextThread, RunsOnItsOwnNamedThreadWithAn8MiBStackAndIsJoined) {
  std::size_t stack = 0;
  // Linux thread names take at most 16 bytes with the terminator; the expected name needs 15.
  char name[16] = {};
  std::thread::id ran_on;
  bool finished = false;
  auto started = run_on_context_thread([&] {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    pthread_getname_np(pthread_self(), name, sizeof name);
    ran_on = std::this_thread::get_id();
    // A plain bool is enough because joining the thread orders this write before the read below.
    finished = true;
  });
  EXPECT_TRUE(started) << started.error();
  EXPECT_TRUE(finished) << "the call returns only after the body ran";
  EXPECT_NE(ran_on, std::this_thread::get_id());
  EXPECT_EQ(stack, 8u * 1024 * 1024);
  EXPECT_STREQ(name, "create-app-ctx");
}
