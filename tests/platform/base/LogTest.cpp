/*
 * Checks that logged lines are kept with their arguments filled in, and that Info lines are found
 * only when asked for by level.
 */
#include "platform/base/Log.h"

#include <gtest/gtest.h>

namespace islands {

TEST(Log, KeepsLinesForTestsToRead) {
    Log::SetSink({});
    Log::Clear();
    Log::Error("Trying to register checkpoint '{0}' with index {1}. ", "A", 3);
    Log::Info("hello");
    EXPECT_TRUE(Log::Contains("checkpoint 'A' with index 3"));
    EXPECT_FALSE(Log::Contains("hello"));
    EXPECT_TRUE(Log::Contains("hello", LogLevel::Info));
}

}  // namespace islands
