/*
 * Checks that ReadNew moves a read position forward without removing anything: after three writes
 * and three reads, lines() still holds 3.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, ReadNewReturnsOnlyLinesSinceLastRead) {
    Log log;
    log.SetEcho(false);
    log.Write("one");
    log.Write("two");
    EXPECT_EQ(log.ReadNew(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(log.ReadNew().empty());
    log.Write("three");
    EXPECT_EQ(log.ReadNew(), (std::vector<std::string>{"three"}));
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace engine
