/*
 * Turns input records into one-line texts, so tests can compare what reached SendInput as plain
 * strings. KeyRecord and MouseRecord build the text that a record with just those fields would
 * give. Every other field is zeroed, so their text always ends in time=0 extra=0 and matches only
 * records sent without a time or extra info. Logged reads back what the shared log capture holds.
 */
#include "tests/sysinput/sysinput_fixture.h"

#include <cstdio>

std::string Describe(const INPUT& record)
{
    // 160 bytes is well above the longest text these formats produce; snprintf would cut a longer
    // one short rather than write past the buffer.
    char text[160];
    if (record.type == INPUT_KEYBOARD)
        std::snprintf(text, sizeof text, "key vk=0x%x scan=0x%x flags=0x%x time=%u extra=%lu",
                      record.ki.wVk, record.ki.wScan, record.ki.dwFlags, record.ki.time,
                      static_cast<unsigned long>(record.ki.dwExtraInfo));
    else if (record.type == INPUT_MOUSE)
        std::snprintf(text, sizeof text, "mouse dx=%d dy=%d data=%u flags=0x%x time=%u extra=%lu",
                      record.mi.dx, record.mi.dy, record.mi.mouseData, record.mi.dwFlags,
                      record.mi.time, static_cast<unsigned long>(record.mi.dwExtraInfo));
    else
        std::snprintf(text, sizeof text, "type %u", record.type);
    return text;
}

std::string KeyRecord(unsigned virtualKey, unsigned scanCode, unsigned flags)
{
    INPUT record = {};
    record.type = INPUT_KEYBOARD;
    // The casts keep only the low 16 bits, so a scan code of 0x1001E is described as scan=0x1e.
    record.ki.wVk = static_cast<WORD>(virtualKey);
    record.ki.wScan = static_cast<WORD>(scanCode);
    record.ki.dwFlags = flags;
    return Describe(record);
}

std::string MouseRecord(int dx, int dy, unsigned flags)
{
    INPUT record = {};
    record.type = INPUT_MOUSE;
    record.mi.dx = dx;
    record.mi.dy = dy;
    record.mi.dwFlags = flags;
    return Describe(record);
}

std::vector<std::string> Logged(wxLogLevel level)
{
    return LogCapture::Instance().Texts(level);
}
