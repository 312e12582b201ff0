// tests/frontends/web/web_pointer_test.cpp: the page's pointer events kept
// in order for their keys, motions replaced by the newest.
#include "frontends/web/web_pointer.h"

#include <gtest/gtest.h>

#include "display/pointer.h"

namespace {

TEST(WebPointer, EventsComeInOrderAndAMotionReplacesTheMotionBefore) {
    bool replaced = false;
    ASSERT_TRUE(keep_pointer_event({PointerAction::move, 1, 1, 1, 1}, &replaced));
    EXPECT_FALSE(replaced);
    ASSERT_TRUE(keep_pointer_event({PointerAction::move, 2, 2, 2, 2}, &replaced));
    EXPECT_TRUE(replaced);
    ASSERT_TRUE(keep_pointer_event({PointerAction::wheel_in, 3, 3, 3, 3}, &replaced));
    ASSERT_TRUE(keep_pointer_event({PointerAction::move, 4, 4, 4, 4}, &replaced));
    EXPECT_FALSE(replaced);
    PointerEvent event;
    for (int expected : {2, 3, 4}) {
        hand_kept_pointer_event_over();
        ASSERT_TRUE(take_pointer_event(&event));
        EXPECT_EQ(event.x, expected);
    }
    hand_kept_pointer_event_over();  // none kept: nothing handed over
    EXPECT_FALSE(take_pointer_event(&event));
}

}  // namespace
