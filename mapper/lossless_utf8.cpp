#include "mapper/lossless_utf8.h"

#include <algorithm>
#include <cstring>
#include <glib.h>
#include <string>
#include <wx/convauto.h>
#include <wx/string.h>

namespace {

// wxWidgets' UTF-8 conversion that reads a byte outside UTF-8 as U+100000 plus the byte
// and writes that character back as the byte.
const wxMBConvUTF8 s_utf8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
const wxUint32 s_byteStandIn = 0x100000;

bool IsStandIn(wxUint32 code) { return code >= s_byteStandIn && code <= s_byteStandIn + 0xFF; }
wchar_t StandIn(char byte) { return static_cast<wchar_t>(s_byteStandIn + static_cast<unsigned char>(byte)); }

// Surrogates and values past U+10FFFF are no characters: UTF-8 may not carry them.
bool IsCharacter(wxUint32 code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

// The bytes of a run of stand-ins as text: each stretch of strict UTF-8 as its characters,
// and a stand-in for each byte that is not part of one. wxWidgets' UTF-8 decoding takes
// overlong forms, surrogates and values past U+10FFFF; GLib's check takes none of them,
// and no NUL either.
void AppendDecodedBytes(wxString& text, const std::string& bytes)
{
    const char* next = bytes.data();
    const char* const end = next + bytes.size();
    while (next != end) {
        const char* valid = nullptr;
        g_utf8_validate(next, end - next, &valid);
        if (valid != next)
            text += wxString::FromUTF8Unchecked(next, valid - next);
        if (valid == end)
            break;
        text += StandIn(*valid);
        next = valid + 1;
    }
}

// The character's bytes in the conversion, each as its stand-in.
void AppendStandIns(std::wstring& text, const wxUniChar& c, const wxMBConv& conv)
{
    // The string owns the bytes, so it must outlive them.
    const wxString character(c);
    const wxScopedCharBuffer bytes = character.mb_str(conv);
    for (size_t i = 0; i < bytes.length(); ++i)
        text.push_back(StandIn(bytes[i]));
}

std::wstring Decode(const char* src, size_t srcLen)
{
    wxBOM bom = wxConvAuto::DetectBOM(src, srcLen);
    if (bom == wxBOM_UTF8) {
        src += 3;
        srcLen -= 3;
        bom = wxBOM_None;
    }
    const wxString decoded = bom == wxBOM_None || bom == wxBOM_Unknown ? wxString(src, s_utf8, srcLen)
                                                                       : wxString(src, wxConvAuto(), srcLen);
    std::wstring text;
    text.reserve(decoded.length());
    for (const wxUniChar c : decoded) {
        const wxUint32 code = c.GetValue();
        // The config parser takes a NUL for the end of its line, and its writer stops
        // there. Strict UTF-8 refuses to write what is no character; its bytes stand
        // for themselves.
        if (code == 0)
            text.push_back(StandIn(0));
        else if (!IsCharacter(code))
            AppendStandIns(text, c, s_utf8);
        else
            text.push_back(static_cast<wchar_t>(code));
    }
    return text;
}

}  // namespace

wxString AsFileText(const wxString& value)
{
    std::wstring text;
    for (const wxUniChar c : value) {
        const wxUint32 code = c.GetValue();
        if (code == 0)
            text.push_back(StandIn(0));
        else if (IsStandIn(code))
            AppendStandIns(text, c, wxConvUTF8);
        else
            text.push_back(static_cast<wchar_t>(code));
    }
    return wxString(text);
}

wxString FromFileText(const wxString& text)
{
    wxString value;
    std::string bytes;
    for (const wxUniChar c : text) {
        const wxUint32 code = c.GetValue();
        if (IsStandIn(code)) {
            bytes.push_back(static_cast<char>(code - s_byteStandIn));
            continue;
        }
        AppendDecodedBytes(value, bytes);
        bytes.clear();
        value += c;
    }
    AppendDecodedBytes(value, bytes);
    return value;
}

size_t LosslessUtf8Conv::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const
{
    const bool terminated = srcLen == wxNO_LEN;
    std::wstring text = Decode(src, terminated ? std::strlen(src) : srcLen);
    if (terminated)
        text.push_back(L'\0');
    if (dst) {
        if (dstLen < text.size())
            return wxCONV_FAILED;
        std::copy(text.begin(), text.end(), dst);
    }
    return text.size();
}

size_t LosslessUtf8Conv::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const
{
    return s_utf8.FromWChar(dst, dstLen, src, srcLen);
}
