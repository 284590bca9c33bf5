// The one library there is: "USER32.DLL", whose "SendInput" is the dispatching SendInput.

#include <strings.h>
#include <cstring>

#include "platform/x11/x11_services.h"

namespace {

// The handle stands for the library; nothing is loaded.
char s_user32;

HMODULE User32() { return reinterpret_cast<HMODULE>(&s_user32); }

class X11Library final : public LibraryService {
public:
    // Library names are not case-sensitive, export names are.
    HMODULE LoadLibraryA(const char* name) override
    {
        return name && strcasecmp(name, "USER32.DLL") == 0 ? User32() : nullptr;
    }

    FARPROC GetProcAddress(HMODULE module, const char* name) override
    {
        if (module != User32() || !name || std::strcmp(name, "SendInput") != 0)
            return nullptr;
        SendInputProc sendInput = &::SendInput;
        return reinterpret_cast<FARPROC>(sendInput);
    }

    BOOL FreeLibrary(HMODULE module) override { return module == User32() ? TRUE : FALSE; }
};

}  // namespace

LibraryService& X11LibraryService()
{
    static X11Library s_service;
    return s_service;
}
