/*
 * Checks one case: dos::IsShortNameChar accepts the capital letter A.
 */
#include "platform/dos/names.h"

#include <gtest/gtest.h>

TEST(Names, Placeholder) { EXPECT_TRUE(dos::IsShortNameChar('A')); }
