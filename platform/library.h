#pragma once
// Run-time lookup of an entry point in a loaded library.

#include "platform/win_types.h"

// Loads the named library; null when it cannot be loaded. "USER32.DLL" is the one
// library there is: it exports "SendInput" (see platform/injection.h).
HMODULE LoadLibraryA(const char* name);
// The named export of a loaded library, or null.
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

struct LibraryService {
    virtual ~LibraryService() = default;
    virtual HMODULE LoadLibraryA(const char* name) = 0;
    virtual FARPROC GetProcAddress(HMODULE module, const char* name) = 0;
    virtual BOOL FreeLibrary(HMODULE module) = 0;
};

LibraryService& CurrentLibraryService();
void SetLibraryService(LibraryService* service);
