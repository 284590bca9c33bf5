#pragma once
// A fixture that holds keys and pointer buttons down with XTest for one test and releases
// them however the test ends.

#include <gtest/gtest.h>
#include <vector>

#include "tests/support/x_client.h"

class HeldInput : public testing::Test {
protected:
    void HoldKey(KeySym keysym)
    {
        const unsigned keycode = XKeycode(keysym);
        ASSERT_NE(0u, keycode);
        XTestKey(keycode, true);
        m_keys.push_back(keycode);
    }

    void TearDown() override
    {
        for (unsigned keycode : m_keys)
            XTestKey(keycode, false);
    }

private:
    std::vector<unsigned> m_keys;
};
