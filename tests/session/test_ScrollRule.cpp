// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScrollRule.h"

#include <gtest/gtest.h>

// The scrolling after lines were put below an opened line: with
// a = opened - top + 1 and over = inserted - (visible - a), nothing moves
// while over <= 0; the view moves down by over while over < a; otherwise
// the opened line becomes the top line. When k (inserted) is 0 nothing
// scrolls. Plain int arithmetic.

namespace {

struct CScrollCase {
    const char* name;
    int top, visible, opened, inserted;
    int expected;
};

void ExpectTopIndex(const CScrollCase& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TopIndexAfterOpening(c.top, c.visible, c.opened, c.inserted), c.expected);
}

TEST(ScrollRuleTest, TopIndexAfterOpening) {
    const CScrollCase cases[] = {
        // The new lines fit below the opened line: no scroll.
        {"near the top with room", 0, 20, 2, 10, 0},
        {"exactly fits", 0, 20, 2, 17, 0},
        {"fits, scrolled list", 10, 20, 12, 5, 10},
        // Scroll by the overflow.
        {"one line over", 0, 20, 2, 18, 1},
        {"overflow less than a", 0, 20, 15, 10, 6},
        {"overflow less than a, scrolled list", 10, 20, 25, 6, 12},
        {"overflow a - 1", 10, 20, 25, 19, 25},
        // The opened line to the top.
        {"overflow equals a", 0, 20, 15, 20, 15},
        {"more than fit, line at the bottom", 5, 10, 14, 50, 14},
        {"more than fit, line at the top", 7, 10, 7, 50, 7},
        {"no whole line visible", 0, 0, 0, 3, 0},
        // Plain int: no 16-bit wrap.
        {"large list, overflow less than a", 0, 50000, 40000, 20000, 10001},
        {"large list, line to the top", 30000, 40000, 69999, 40000, 69999},
    };
    for (const auto& c : cases)
        ExpectTopIndex(c);
}

TEST(ScrollRuleTest, NothingScrollsWhenNoLineWentIn) {
    // A line that gets no child line stays closed and the view does not
    // move, also when the opened line lies outside the view (scrolled away
    // with the scroll bar, then opened with Enter).
    const CScrollCase cases[] = {
        {"k = 0 at the top", 0, 20, 0, 0, 0},
        {"k = 0 at the bottom of the view", 5, 20, 24, 0, 5},
        {"k = 0 above the view", 30, 20, 4, 0, 30},
        {"k = 0 below the view", 5, 20, 40, 0, 5},
        {"k = 0, no whole line visible", 3, 0, 3, 0, 3},
    };
    for (const auto& c : cases)
        ExpectTopIndex(c);
}

TEST(ScrollRuleTest, TopIndexShowingALine) {
    const struct {
        const char* name;
        int top, visible, line;
        int expected;
    } cases[] = {
        {"in view: nothing moves", 10, 20, 15, 10},
        {"the top line", 10, 20, 10, 10},
        {"the bottom line", 10, 20, 29, 10},
        {"one below: a step down", 10, 20, 30, 11},
        {"far below: the bottom line", 10, 20, 500, 481},
        {"one above: the top line", 10, 20, 9, 9},
        {"far above: the top line", 400, 20, 3, 3},
        {"no whole line visible: the top line", 10, 0, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TopIndexShowing(c.top, c.visible, c.line), c.expected);
    }
}

TEST(ScrollRuleTest, WholeLinesOfAnArea) {
    const struct {
        int clientHeight;
        int lineHeight;
        int count;
    } cases[] = {
        {0, 16, 0},    {15, 16, 0},  {16, 16, 1}, {31, 16, 1}, {32, 16, 2}, {320, 16, 20},
        {333, 16, 20}, {100, 20, 5}, {-5, 16, 0}, {-3, 16, 0}, {100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clientHeight << " / " << c.lineHeight);
        EXPECT_EQ(WholeLines(c.clientHeight, c.lineHeight), c.count);
    }
}

} // namespace
