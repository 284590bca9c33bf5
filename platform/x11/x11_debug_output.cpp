#include <cstdio>

#include "platform/x11/x11_services.h"

namespace {

class X11DebugOutput final : public DebugOutputService {
public:
    void OutputDebugStringA(const char* text) override
    {
        if (text)
            std::fputs(text, stderr);
    }
};

}  // namespace

DebugOutputService& X11DebugOutputService()
{
    static X11DebugOutput s_service;
    return s_service;
}
