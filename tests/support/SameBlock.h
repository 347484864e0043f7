#pragma once

#include <gtest/gtest.h>

#include "platform/Surface.h"

namespace morvane {

// Every pixel of the w x h block of a at (ax, ay) equals that of b at
// (bx, by); the failure names the first pixel that differs.
::testing::AssertionResult sameBlock(const Surface& a, int ax, int ay, const Surface& b, int bx,
                                     int by, int w, int h);

}  // namespace morvane
