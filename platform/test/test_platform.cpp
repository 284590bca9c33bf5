// The recording backend: every call is logged, and answered from what the test set.

#include "platform/test/test_platform.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Lowercase hexadecimal with a 0x prefix, for example 255 gives "0xff". The buffer fits the 18
// characters of a 64-bit value plus the terminator.
std::string Hex(unsigned long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

// A null pointer logs as the bare word null, while an empty string logs as a pair of quotes, so
// the log keeps the two apart.
std::string Quoted(const char* text)
{
    return text ? "\"" + std::string(text) + "\"" : "null";
}

// MAKEINTRESOURCE names are small numbers in a pointer; anything else is a string.
std::string ResourceName(const char* name)
{
    // For example, MAKEINTRESOURCE(0) logs as "0", while a pointer at or above 0x10000 is read as
    // text and quoted.
    const uintptr_t value = reinterpret_cast<uintptr_t>(name);
    return value < 0x10000 ? std::to_string(value) : Quoted(name);
}

// Each part is turned into a std::string, and the parts are joined with ", ". A single part comes
// back unchanged.
template <typename... Parts>
std::string Join(const Parts&... parts)
{
    std::string text;
    for (const std::string& part : {std::string(parts)...}) {
        if (!text.empty())
            text += ", ";
        text += part;
    }
    return text;
}

// Scan code to virtual key on a US keyboard. Left and right modifiers share one virtual
// key, as scan-code-to-virtual-key translation gives them.
const std::pair<UINT, UINT> c_usLayout[] = {
    {0x01, 0x1B}, {0x02, '1'},  {0x03, '2'},  {0x04, '3'},  {0x05, '4'},  {0x06, '5'},
    {0x07, '6'},  {0x08, '7'},  {0x09, '8'},  {0x0A, '9'},  {0x0B, '0'},  {0x0C, 0xBD},
    {0x0D, 0xBB}, {0x0E, 0x08}, {0x0F, 0x09}, {0x10, 'Q'},  {0x11, 'W'},  {0x12, 'E'},
    {0x13, 'R'},  {0x14, 'T'},  {0x15, 'Y'},  {0x16, 'U'},  {0x17, 'I'},  {0x18, 'O'},
    {0x19, 'P'},  {0x1A, 0xDB}, {0x1B, 0xDD}, {0x1C, 0x0D}, {0x1D, 0x11}, {0x1E, 'A'},
    {0x1F, 'S'},  {0x20, 'D'},  {0x21, 'F'},  {0x22, 'G'},  {0x23, 'H'},  {0x24, 'J'},
    {0x25, 'K'},  {0x26, 'L'},  {0x27, 0xBA}, {0x28, 0xDE}, {0x29, 0xC0}, {0x2A, 0x10},
    {0x2B, 0xDC}, {0x2C, 'Z'},  {0x2D, 'X'},  {0x2E, 'C'},  {0x2F, 'V'},  {0x30, 'B'},
    {0x31, 'N'},  {0x32, 'M'},  {0x33, 0xBC}, {0x34, 0xBE}, {0x35, 0xBF}, {0x36, 0x10},
    {0x37, 0x6A}, {0x38, 0x12}, {0x39, 0x20}, {0x3A, 0x14}, {0x3B, 0x70}, {0x3C, 0x71},
    {0x3D, 0x72}, {0x3E, 0x73}, {0x3F, 0x74}, {0x40, 0x75}, {0x41, 0x76}, {0x42, 0x77},
    {0x43, 0x78}, {0x44, 0x79}, {0x45, 0x90}, {0x46, 0x91}, {0x57, 0x7A}, {0x58, 0x7B},
};

// The sided modifier keys that the keyboard state carries besides the shared ones.
const std::pair<UINT, UINT> c_sidedModifiers[] = {
    {0xA0, 0x2A}, {0xA1, 0x36}, {0xA2, 0x1D}, {0xA4, 0x38},
};

}  // namespace

// ---- DirectInput objects ----

class TestPlatform::Keyboard final : public IDirectInputDeviceA {
public:
    explicit Keyboard(TestPlatform& platform) : m_platform(platform) {}

    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        m_platform.Record("IDirectInputDeviceA::SetDataFormat",
                          format == &c_dfDIKeyboard ? std::string("c_dfDIKeyboard") : Text(format));
        // Failures are checked only after Record, so a call made to fail still shows in the log
        // with its arguments. Every recorded method below follows the same order.
        return m_platform.Failing(PlatformFailure::SetDataFormat) ? DIERR_GENERIC : DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override
    {
        m_platform.Record("IDirectInputDeviceA::SetCooperativeLevel", Join(Text(window), Hex(flags)));
        return m_platform.Failing(PlatformFailure::SetCooperativeLevel) ? DIERR_GENERIC : DI_OK;
    }

    HRESULT Acquire() override
    {
        m_platform.Record("IDirectInputDeviceA::Acquire");
        if (m_platform.Failing(PlatformFailure::Acquire))
            return DIERR_GENERIC;
        // Acquiring clears the platform-wide lost flag, so the next GetDeviceState of this
        // keyboard returns the held keys instead of DIERR_INPUTLOST.
        m_acquired = true;
        m_platform.m_keyboardLost = false;
        return DI_OK;
    }

    HRESULT Unacquire() override
    {
        m_platform.Record("IDirectInputDeviceA::Unacquire");
        m_acquired = false;
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, void* state) override
    {
        m_platform.Record("IDirectInputDeviceA::GetDeviceState", std::to_string(size));
        if (m_platform.Failing(PlatformFailure::GetDeviceState))
            return DIERR_GENERIC;
        // A lost keyboard also drops its acquisition. After one DIERR_INPUTLOST, later reads
        // return DIERR_NOTACQUIRED until Acquire is called again.
        if (m_platform.m_keyboardLost) {
            m_acquired = false;
            return DIERR_INPUTLOST;
        }
        if (!m_acquired)
            return DIERR_NOTACQUIRED;
        // Only as many bytes as both sides hold are copied: a size of 16 copies the first 16
        // scan-code bytes, and a size larger than the state leaves the rest of the caller's buffer
        // untouched.
        std::memcpy(state, m_platform.m_scanState, std::min<DWORD>(size, sizeof m_platform.m_scanState));
        return DI_OK;
    }

    ULONG Release() override
    {
        m_platform.Record("IDirectInputDeviceA::Release");
        // The count stops at 0 and the object is never deleted here. It stays owned by the
        // platform, so a test can still read the count through KeyboardReferences.
        if (m_references > 0)
            --m_references;
        return m_references;
    }

    ULONG m_references = 1;
    bool m_acquired = false;

private:
    TestPlatform& m_platform;
};

class TestPlatform::DirectInput final : public IDirectInputA {
public:
    explicit DirectInput(TestPlatform& platform) : m_platform(platform) {}

    HRESULT CreateDevice(const GUID& guid, IDirectInputDeviceA** device, void* outer) override
    {
        const bool keyboard = std::memcmp(&guid, &GUID_SysKeyboard, sizeof guid) == 0;
        m_platform.Record("IDirectInputA::CreateDevice",
                          Join(keyboard ? std::string("GUID_SysKeyboard") : std::string("unknown GUID"),
                               Text(outer)));
        *device = nullptr;
        // The output was cleared before either early return, so every failed creation leaves the
        // caller holding null.
        if (!keyboard)
            return DIERR_DEVICENOTREG;
        if (m_platform.Failing(PlatformFailure::CreateDevice))
            return DIERR_GENERIC;
        // Each successful creation adds a new keyboard object. KeyboardAcquired looks only at the
        // newest one.
        m_platform.m_keyboards.push_back(std::make_unique<Keyboard>(m_platform));
        *device = m_platform.m_keyboards.back().get();
        return DI_OK;
    }

    ULONG Release() override
    {
        m_platform.Record("IDirectInputA::Release");
        if (m_references > 0)
            --m_references;
        return m_references;
    }

    ULONG m_references = 1;

private:
    TestPlatform& m_platform;
};

// ---- Installation and the log ----

TestPlatform::TestPlatform()
{
    for (const auto& [scan, virtualKey] : c_usLayout) {
        m_virtualKeyOfScan[scan] = virtualKey;
        // emplace does not overwrite an existing entry, so the first scan code listed for a
        // virtual key is the one kept.
        m_scanOfVirtualKey.emplace(virtualKey, scan);  // the left key where two share one
    }
    // Plain assignment here adds the sided virtual keys, each mapped to a single scan code.
    for (const auto& [virtualKey, scan] : c_sidedModifiers)
        m_scanOfVirtualKey[virtualKey] = scan;

    // The platform takes over all eight services at once. Because the destructor resets them all
    // to the X11 backend, only one TestPlatform can usefully be alive at a time.
    SetInjectionService(this);
    SetQueryService(this);
    SetLibraryService(this);
    SetDebugOutputService(this);
    SetThreadService(this);
    SetWindowService(this);
    SetDirectInputService(this);
    SetNotifyIconService(this);
}

TestPlatform::~TestPlatform()
{
    // Each pointer must be cleared before this object is gone, or the next Current call would
    // reach a destroyed object.
    SetInjectionService(nullptr);
    SetQueryService(nullptr);
    SetLibraryService(nullptr);
    SetDebugOutputService(nullptr);
    SetThreadService(nullptr);
    SetWindowService(nullptr);
    SetDirectInputService(nullptr);
    SetNotifyIconService(nullptr);
}

PlatformCall& TestPlatform::Record(const std::string& name, const std::string& args)
{
    // The fields left empty here are the input records and the icon data. SendInput and
    // Shell_NotifyIconA fill them through the returned entry straight after recording.
    m_calls.push_back(PlatformCall{name, args, {}, {}});
    return m_calls.back();
}

std::vector<PlatformCall> TestPlatform::Calls(const std::string& name) const
{
    std::vector<PlatformCall> calls;
    for (const PlatformCall& call : m_calls)
        if (call.name == name)
            calls.push_back(call);
    return calls;
}

std::vector<std::string> TestPlatform::CallNames() const
{
    std::vector<std::string> names;
    for (const PlatformCall& call : m_calls)
        names.push_back(call.name);
    return names;
}

int TestPlatform::Count(const std::string& name) const
{
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(),
                                          [&](const PlatformCall& call) { return call.name == name; }));
}

// There is one batch per SendInput call, even for a count of 0. Each batch holds all the inputs
// passed in, even when the insert limit made the call report fewer.
std::vector<std::vector<INPUT>> TestPlatform::SentBatches() const
{
    std::vector<std::vector<INPUT>> batches;
    for (const PlatformCall& call : m_calls)
        if (call.name == "SendInput")
            batches.push_back(call.records);
    return batches;
}

std::vector<std::string> TestPlatform::DebugOutput() const
{
    std::vector<std::string> texts;
    const std::string name = "OutputDebugStringA";
    for (const PlatformCall& call : m_calls)
        if (call.name == name)
            texts.push_back(call.args.substr(1, call.args.size() - 2));
    return texts;
}

std::string TestPlatform::Text(const void* handle)
{
    if (!handle)
        return "null";
    char text[24];
    // For example, a handle of 0x7700 logs as "0x7700".
    std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(handle));
    return text;
}

// ---- What the test sets ----

void TestPlatform::Fail(PlatformFailure failure, bool fail)
{
    // A failure stays in force for every later call until the test clears it with fail set to
    // false.
    if (fail)
        m_failures.insert(failure);
    else
        m_failures.erase(failure);
}

void TestPlatform::HoldKey(int scanCode, bool down)
{
    // The index is masked into 0..255, so 0x11E lands on 0x1E. 0x80 is the held bit that the
    // keyboard state uses.
    m_scanState[scanCode & 0xFF] = down ? 0x80 : 0;
}

void TestPlatform::HoldVirtualKey(int virtualKey, bool down)
{
    m_virtualState[virtualKey & 0xFF] = down ? 0x80 : 0;
}

void TestPlatform::ReleaseAllKeys()
{
    // Only key state is cleared; the pointer position, screen size and failures keep their values.
    std::memset(m_scanState, 0, sizeof m_scanState);
    std::memset(m_virtualState, 0, sizeof m_virtualState);
}

void TestPlatform::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void TestPlatform::SetVirtualKeyOfScanCode(UINT scanCode, UINT virtualKey)
{
    m_virtualKeyOfScan[scanCode] = virtualKey;
}

void TestPlatform::SetScanCodeOfVirtualKey(UINT virtualKey, UINT scanCode)
{
    m_scanOfVirtualKey[virtualKey] = scanCode;
}

bool TestPlatform::IconShown(HWND window, UINT id) const
{
    return m_icons.count({window, id}) != 0;
}

bool TestPlatform::MouseOverIcon(UINT mouseMessage)
{
    if (m_icons.empty())
        return false;
    // The icon used is whichever one m_icons.begin() yields. Going through SendMessageA records
    // the call and reaches the window procedure with the icon's id as wParam and the mouse message
    // as lParam.
    const auto [key, callbackMessage] = *m_icons.begin();
    SendMessageA(key.first, callbackMessage, key.second, mouseMessage);
    return true;
}

const WNDCLASSA* TestPlatform::WindowClass(const std::string& name) const
{
    const auto found = m_classes.find(name);
    // The pointer points into m_classes and stays valid as long as the class stays registered.
    return found == m_classes.end() ? nullptr : &found->second.first;
}

HWND TestPlatform::LastWindow() const
{
    // m_creationOrder also keeps destroyed windows, so the search goes backwards and skips them,
    // returning the newest window that still exists.
    for (auto window = m_creationOrder.rbegin(); window != m_creationOrder.rend(); ++window)
        if (WindowExists(*window))
            return *window;
    return nullptr;
}

HICON TestPlatform::ProgramIcon()
{
    // A fixed handle that LoadImageA returns and tests compare against, by identity only.
    return reinterpret_cast<HICON>(static_cast<uintptr_t>(0x1C0));
}

HMODULE TestPlatform::User32()
{
    // LoadLibraryA returns this fixed handle, and GetProcAddress and FreeLibrary accept only this
    // one.
    return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x7700));
}

FARPROC TestPlatform::SendInputEntry()
{
    // The global forwarder, so a call through this pointer goes to the current injection service
    // and gets recorded.
    return reinterpret_cast<FARPROC>(&::SendInput);
}

int TestPlatform::DirectInputReferences() const
{
    int references = 0;
    // The sum covers every object ever created, so it is 0 only once each one has been released.
    for (const auto& directInput : m_directInputs)
        references += static_cast<int>(directInput->m_references);
    return references;
}

int TestPlatform::KeyboardReferences() const
{
    int references = 0;
    for (const auto& keyboard : m_keyboards)
        references += static_cast<int>(keyboard->m_references);
    return references;
}

bool TestPlatform::KeyboardAcquired() const
{
    return !m_keyboards.empty() && m_keyboards.back()->m_acquired;
}

// ---- Injection and queries ----

UINT TestPlatform::SendInput(UINT count, INPUT* inputs, int size)
{
    PlatformCall& call = Record("SendInput", Join(std::to_string(count), std::to_string(size)));
    call.records.assign(inputs, inputs + count);
    // The call reports at most the insert limit, so with a limit of 2 and 5 inputs it returns 2,
    // even though all 5 were recorded.
    return std::min(count, m_insertLimit);
}

UINT TestPlatform::MapVirtualKeyA(UINT code, UINT mapType)
{
    Record("MapVirtualKeyA", Join(std::to_string(code), std::to_string(mapType)));
    // MAPVK_VSC_TO_VK reads the scan-to-virtual table, and any other map type reads the reverse
    // table. A code missing from the table gives 0.
    const std::map<UINT, UINT>& table = mapType == MAPVK_VSC_TO_VK ? m_virtualKeyOfScan : m_scanOfVirtualKey;
    const auto found = table.find(code);
    return found == table.end() ? 0 : found->second;
}

BOOL TestPlatform::GetKeyboardState(BYTE* state)
{
    Record("GetKeyboardState");
    // All 256 bytes are copied, so the caller's buffer must hold that many.
    std::memcpy(state, m_virtualState, sizeof m_virtualState);
    return TRUE;
}

BOOL TestPlatform::GetCursorPos(POINT* point)
{
    Record("GetCursorPos");
    *point = m_pointer;
    return TRUE;
}

int TestPlatform::GetSystemMetrics(int index)
{
    Record("GetSystemMetrics", std::to_string(index));
    switch (index) {
    case SM_CXSCREEN:
        return m_screenWidth;
    case SM_CYSCREEN:
        return m_screenHeight;
    default:
        return 0;
    }
}

// ---- Library, debug output, thread ----

HMODULE TestPlatform::LoadLibraryA(const char* name)
{
    Record("LoadLibraryA", Quoted(name));
    // The name is compared case-insensitively, so "user32.dll" loads too, and a null name fails
    // without being compared.
    if (Failing(PlatformFailure::LoadLibrary) || !name || strcasecmp(name, "USER32.DLL") != 0)
        return nullptr;
    return User32();
}

FARPROC TestPlatform::GetProcAddress(HMODULE module, const char* name)
{
    Record("GetProcAddress", Join(Text(module), Quoted(name)));
    // Unlike the library name, the entry name must match exactly, case included, and it must be
    // asked of the User32() handle.
    if (Failing(PlatformFailure::GetProcAddress) || module != User32() || !name ||
        std::strcmp(name, "SendInput") != 0)
        return nullptr;
    return SendInputEntry();
}

BOOL TestPlatform::FreeLibrary(HMODULE module)
{
    Record("FreeLibrary", Text(module));
    // There is no load count: freeing User32() succeeds however many times it is called.
    return module == User32();
}

void TestPlatform::OutputDebugStringA(const char* text)
{
    // A null text is logged as an empty quoted string, which keeps DebugOutput's quote stripping
    // valid.
    Record("OutputDebugStringA", Quoted(text ? text : ""));
}

HANDLE TestPlatform::GetCurrentThread()
{
    Record("GetCurrentThread");
    // A fixed handle; SetThreadPriority accepts any handle and any priority.
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));
}

BOOL TestPlatform::SetThreadPriority(HANDLE thread, int priority)
{
    Record("SetThreadPriority", Join(Text(thread), std::to_string(priority)));
    return TRUE;
}

// ---- Windows ----

ATOM TestPlatform::RegisterClassA(const WNDCLASSA* windowClass)
{
    Record("RegisterClassA", Quoted(windowClass->lpszClassName));
    // A class name that is already registered fails with 0, just as a missing one does.
    if (Failing(PlatformFailure::RegisterClass) || !windowClass->lpszClassName ||
        m_classes.count(windowClass->lpszClassName))
        return 0;
    const std::string name = windowClass->lpszClassName;
    auto& stored = m_classes[name];
    stored = {*windowClass, name};
    // The stored copy points at its own string, so it stays valid after the caller's name buffer
    // is gone. The menu name is not copied, so it is cleared instead.
    stored.first.lpszClassName = stored.second.c_str();
    stored.first.lpszMenuName = nullptr;
    // The map size is read after the insert, so the first class gets 0xC001, the second 0xC002,
    // and so on.
    return static_cast<ATOM>(0xC000 + m_classes.size());
}

HWND TestPlatform::CreateWindowExA(DWORD exStyle, const char* className, const char* windowName,
                                   DWORD style, int x, int y, int width, int height, HWND parent,
                                   HMENU menu, HINSTANCE instance, void* param)
{
    Record("CreateWindowExA",
           Join(Hex(exStyle), Quoted(className), Quoted(windowName), Hex(style), std::to_string(x),
                std::to_string(y), std::to_string(width), std::to_string(height), Text(parent),
                Text(menu), Text(instance), Text(param)));
    const WNDCLASSA* windowClass = className ? WindowClass(className) : nullptr;
    if (Failing(PlatformFailure::CreateWindow) || !windowClass)
        return nullptr;
    // Handles come from a counter that only grows, so a destroyed window's handle is never given
    // out again.
    HWND window = reinterpret_cast<HWND>(m_nextWindow++);
    m_windows[window] = Window{className, windowClass->lpfnWndProc};
    m_creationOrder.push_back(window);
    return window;
}

BOOL TestPlatform::DestroyWindow(HWND window)
{
    Record("DestroyWindow", Text(window));
    const auto found = m_windows.find(window);
    if (found == m_windows.end())
        return FALSE;
    const WNDPROC procedure = found->second.procedure;
    // WM_DESTROY is delivered before the window is erased, so during it SendMessageA still reaches
    // the procedure and WindowExists still holds.
    procedure(window, WM_DESTROY, 0, 0);
    m_windows.erase(window);
    return TRUE;
}

LRESULT TestPlatform::SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Record("SendMessageA", Join(Text(window), Hex(message), std::to_string(wParam), std::to_string(lParam)));
    const auto found = m_windows.find(window);
    // A message to an unknown or destroyed window is recorded, but no procedure runs and the
    // result is 0.
    return found == m_windows.end() ? 0 : found->second.procedure(window, message, wParam, lParam);
}

LRESULT TestPlatform::DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Record("DefWindowProcA", Join(Text(window), Hex(message), std::to_string(wParam), std::to_string(lParam)));
    return 0;
}

void TestPlatform::PostQuitMessage(int exitCode)
{
    Record("PostQuitMessage", std::to_string(exitCode));
}

HANDLE TestPlatform::LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy, UINT flags)
{
    Record("LoadImageA", Join(Text(instance), ResourceName(name), std::to_string(type), std::to_string(cx),
                              std::to_string(cy), Hex(flags)));
    // Only resource 0 asked for as IMAGE_ICON yields ProgramIcon(); the size and flags are logged
    // but not checked.
    if (name != MAKEINTRESOURCE(0) || type != IMAGE_ICON)
        return nullptr;
    return reinterpret_cast<HANDLE>(ProgramIcon());
}

// ---- DirectInput ----

HRESULT TestPlatform::DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInputA** directInput,
                                         void* outer)
{
    Record("DirectInputCreateA", Join(Text(instance), Hex(version), Text(outer)));
    *directInput = nullptr;
    if (Failing(PlatformFailure::DirectInputCreate))
        return DIERR_GENERIC;
    // The DirectInput object stays owned by the platform whatever its reference count, and the
    // requested version is never checked.
    m_directInputs.push_back(std::make_unique<DirectInput>(*this));
    *directInput = m_directInputs.back().get();
    return DI_OK;
}

// ---- Notification area ----

BOOL TestPlatform::Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data)
{
    PlatformCall& call = Record("Shell_NotifyIconA", Hex(message));
    // The whole structure is copied into the log before any check, so a test can inspect even a
    // call that fails.
    call.notifyIcon = *data;
    if (!m_notificationArea)
        return FALSE;
    const std::pair<HWND, UINT> icon{data->hWnd, data->uID};
    switch (message) {
    case NIM_ADD:
        // Adding needs a window that still exists and an id not already shown for that window.
        if (!WindowExists(data->hWnd) || m_icons.count(icon))
            return FALSE;
        m_icons[icon] = data->uCallbackMessage;
        return TRUE;
    case NIM_MODIFY:
        if (!m_icons.count(icon))
            return FALSE;
        // Only the callback message is kept, so a modify without NIF_MESSAGE succeeds but changes
        // nothing that is stored.
        if (data->uFlags & NIF_MESSAGE)
            m_icons[icon] = data->uCallbackMessage;
        return TRUE;
    case NIM_DELETE:
        // Deleting succeeds only for an icon that is currently shown.
        return m_icons.erase(icon) != 0;
    default:
        return FALSE;
    }
}

BOOL TestPlatform::NotificationAreaAvailable()
{
    Record("NotificationAreaAvailable");
    return m_notificationArea;
}
