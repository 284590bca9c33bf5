#pragma once
// Presses and releases as they reach the platform layer's SendInput: per key scan code and
// per mouse button, counted from the INPUT records.

#include <map>
#include <string>
#include <vector>

#include "platform/test/test_platform.h"

class InputLedger {
public:
    // Counts the records of every SendInput call among the calls.
    void Add(const std::vector<PlatformCall>& calls);
    void Clear();

    // Keys and mouse buttons released more often than pressed, as text; "" when none.
    std::string Overreleased() const;
    // Keys and mouse buttons pressed more often than released, as text; "" when none.
    std::string Held() const;

private:
    struct Count {
        long presses = 0;
        long releases = 0;
    };
    void Add(const INPUT& record);
    // The keys and buttons whose counts are unbalanced so, with their counts.
    std::string Report(bool (*unbalanced)(const Count&)) const;

    std::map<int, Count> m_keys;  // by the record's scan code
    Count m_mouse[3];             // left, middle, right
};
