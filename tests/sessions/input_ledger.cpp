/*
 * Tallies presses and releases from the INPUT records of recorded SendInput calls and reports any
 * key or mouse button whose counts do not balance. Add skips every call not named SendInput and
 * counts each of its records: keyboard records go to a map keyed by scan code, and any other
 * record is checked against the three mouse buttons' down and up flags. Overreleased and Held
 * share Report and differ only in the comparison they pass it. Clear zeroes both tallies.
 */
#include "tests/sessions/input_ledger.h"

#include <sstream>

namespace {

const char* const s_mouseNames[3] = {"left mouse button", "middle mouse button",
                                     "right mouse button"};

// The down and up flag of each mouse button; a record may carry several.
const struct {
    DWORD down;
    DWORD up;
} s_mouseFlags[3] = {
    {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
    {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
    {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
};

}  // namespace

void InputLedger::Add(const std::vector<PlatformCall>& calls)
{
    for (const PlatformCall& call : calls)
        if (call.name == "SendInput")
            for (const INPUT& record : call.records)
                Add(record);
}

void InputLedger::Add(const INPUT& record)
{
    if (record.type == INPUT_KEYBOARD) {
        // operator[] creates a zeroed count the first time a scan code appears; a record with the
        // key-up flag counts as a release, any other as a press.
        Count& count = m_keys[record.ki.wScan];
        if (record.ki.dwFlags & KEYEVENTF_KEYUP)
            ++count.releases;
        else
            ++count.presses;
        return;
    }
    // Every non-keyboard record is read as a mouse record, and one record may move several
    // buttons: flags LEFTDOWN | LEFTUP count one press and one release for the left button.
    for (int button = 0; button < 3; ++button) {
        if (record.mi.dwFlags & s_mouseFlags[button].down)
            ++m_mouse[button].presses;
        if (record.mi.dwFlags & s_mouseFlags[button].up)
            ++m_mouse[button].releases;
    }
}

void InputLedger::Clear()
{
    m_keys.clear();
    for (Count& count : m_mouse)
        count = Count();
}

std::string InputLedger::Report(bool (*unbalanced)(const Count&)) const
{
    // Checked after every step: the text is built only when there is something to say.
    bool any = false;
    // This pass only decides whether anything is unbalanced, so a balanced ledger costs no string
    // building.
    for (const auto& entry : m_keys)
        any = any || unbalanced(entry.second);
    for (const Count& count : m_mouse)
        any = any || unbalanced(count);
    if (!any)
        return std::string();

    std::ostringstream text;
    const auto add = [&text, unbalanced](const std::string& what, const Count& count) {
        if (!unbalanced(count))
            return;
        // tellp() is 0 only before the first entry, so "; " separates entries without leading the
        // text, e.g. "key 0x1e (presses 2, releases 1); left mouse button (presses 1, releases
        // 0)".
        text << (text.tellp() > 0 ? "; " : "") << what << " (presses " << count.presses
             << ", releases " << count.releases << ")";
    };
    for (const auto& [scanCode, count] : m_keys) {
        std::ostringstream key;
        // Scan codes print in hexadecimal after the literal "0x".
        key << "key 0x" << std::hex << scanCode;
        add(key.str(), count);
    }
    for (int button = 0; button < 3; ++button)
        add(s_mouseNames[button], m_mouse[button]);
    return text.str();
}

std::string InputLedger::Overreleased() const
{
    return Report([](const Count& count) { return count.releases > count.presses; });
}

std::string InputLedger::Held() const
{
    return Report([](const Count& count) { return count.presses > count.releases; });
}
