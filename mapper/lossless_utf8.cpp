#include "mapper/lossless_utf8.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <wx/convauto.h>
#include <wx/string.h>

namespace {

// wxWidgets' UTF-8 conversion that reads a byte outside UTF-8 as U+100000 plus the byte
// and writes that character back as the byte.
const wxMBConvUTF8 s_utf8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
const wxUint32 s_byteStandIn = 0x100000;

void AppendStandIns(std::wstring& text, const wxUniChar& c)
{
    // The string owns the bytes, so it must outlive them.
    const wxString character(c);
    const wxScopedCharBuffer bytes = character.mb_str(s_utf8);
    for (size_t i = 0; i < bytes.length(); ++i)
        text.push_back(static_cast<wchar_t>(s_byteStandIn + static_cast<unsigned char>(bytes[i])));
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
        // there. Surrogates and values past U+10FFFF are no characters, which strict
        // UTF-8 refuses to write; their bytes stand for themselves.
        if (code == 0)
            text.push_back(static_cast<wchar_t>(s_byteStandIn));
        else if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            AppendStandIns(text, c);
        else
            text.push_back(static_cast<wchar_t>(code));
    }
    return text;
}

}  // namespace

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
