// Which Alt releases may open a window's menu: only one after Alt alone.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/altkey.h"

namespace {

// One input event: its message, its virtual key, and whether it is an autorepeat.
struct Step {
    UINT message;
    WPARAM key;
    bool repeat;
};

MSG Message(const Step& step) {
    MSG msg{};
    msg.message = step.message;
    msg.wParam = step.key;
    // Bit 30 of lParam is the key's previous state, set when a key-down is an autorepeat.
    msg.lParam = step.repeat ? (1 << 30) : 0;
    return msg;
}

constexpr Step kAltDown{WM_SYSKEYDOWN, VK_MENU, false};
constexpr Step kAltRepeat{WM_SYSKEYDOWN, VK_MENU, true};
constexpr Step kAltUp{WM_SYSKEYUP, VK_MENU, false};
constexpr Step kAltUpPlain{WM_KEYUP, VK_MENU, false};  // Alt let go after another key went up
constexpr Step kMDown{WM_SYSKEYDOWN, 'M', false};
constexpr Step kMUp{WM_SYSKEYUP, 'M', false};
constexpr Step kPress{WM_LBUTTONDOWN, 0, false};
constexpr Step kRelease{WM_LBUTTONUP, 0, false};
constexpr Step kDelDown{WM_KEYDOWN, VK_DELETE, false};
constexpr Step kMouseMove{WM_MOUSEMOVE, 0, false};

TEST(AltKeyFilter, OnlyAnAltReleaseAfterAltAloneGoesThrough) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> swallowed;
    } cases[] = {
        {"Alt alone", {kAltDown, kAltRepeat, kAltRepeat, kAltUp}, {false, false, false, false}},
        {"Alt alone, the pointer moving", {kAltDown, kMouseMove, kAltUp}, {false, false, false}},
        {"an accelerator (Alt+M)", {kAltDown, kMDown, kMUp, kAltUp}, {false, false, false, true}},
        {"Alt let go before M", {kAltDown, kMDown, kAltUpPlain, kMUp}, {false, false, true, false}},
        {"Alt held through a drag's release", {kPress, kAltDown, kRelease, kAltRepeat, kAltUp},
         {false, false, false, false, true}},
        {"Alt pressed during a click", {kAltDown, kPress, kRelease, kAltUp}, {false, false, false, true}},
        {"a release whose press was not seen", {kAltUp}, {true}},
        {"after an accelerator, Alt alone again", {kAltDown, kMDown, kAltUp, kAltDown, kAltUp},
         {false, false, true, false, false}},
        {"other keys pass", {kDelDown, {WM_KEYUP, VK_DELETE, false}}, {false, false}},
    };
    // Each case gets a fresh filter and the answers for all its steps are compared together. Mouse
    // moves and autorepeats leave Alt counted as alone, while another key, a mouse button or an
    // unseen press makes the Alt release swallowed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AltKeyFilter filter;
        std::vector<bool> swallowed;
        for (const Step& step : c.steps) swallowed.push_back(filter.Swallow(Message(step)));
        EXPECT_EQ(swallowed, c.swallowed);
    }
}

}  // namespace
