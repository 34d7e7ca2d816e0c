// The dark title bar request: the current attribute number first, and the
// one Windows 10 1809 to 1909 use only when the current one is refused.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system_calls_win32.h"

namespace {

std::vector<unsigned long> tried;
std::vector<unsigned long> accepted;

long __stdcall record_attribute(WindowHandle, unsigned long attribute, const void* value, unsigned long size) {
    tried.push_back(attribute);
    if (size != sizeof(BOOL) || *static_cast<const BOOL*>(value) != TRUE) return E_INVALIDARG;
    for (unsigned long taken : accepted) {
        if (taken == attribute) return S_OK;
    }
    return E_INVALIDARG;  // what DwmSetWindowAttribute answers for an attribute it does not know
}

TEST(DarkTitleBar, TriesTheOlderAttributeOnlyWhenTheCurrentIsRefused) {
    struct Case {
        std::vector<unsigned long> system_takes;
        std::vector<unsigned long> expected_tries;
        bool expected_result;
    };
    const Case cases[] = {
        {{20}, {20}, true},      // Windows 10 2004 and later, Windows 11
        {{19}, {20, 19}, true},  // Windows 10 1809 to 1909
        {{19, 20}, {20}, true},  // a system that takes both is asked once
        {{}, {20, 19}, false},   // older systems: the title bar stays light
    };
    for (const Case& c : cases) {
        tried.clear();
        accepted = c.system_takes;
        EXPECT_EQ(ask_for_dark_title_bar_through(nullptr, record_attribute), c.expected_result);
        EXPECT_EQ(tried, c.expected_tries);
    }
}

}  // namespace
