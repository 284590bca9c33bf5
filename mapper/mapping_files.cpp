// Mapping files: the whole set-up of the main dialog saved to and loaded from a text file
// of key=value lines, and the "Save config" / "Load config" buttons that choose the file.

#include "mapper/mapper_dialog.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/textbuf.h>
#include <wx/textfile.h>

#include "mapper/file_replace.h"
#include "mapper/ids.h"
#include "mapper/lossless_utf8.h"
#include "platform/joystick.h"

namespace {

const wxChar* const s_wildcard = wxT("*.kbm");
const wxChar* const s_extension = wxT("kbm");

// One mapping file, read when constructed and written when destroyed, only when a value
// changed. wxFileConfig does the parsing, the entries, the quoting and the escapes; this
// class reads every byte as a character that writes back as that byte, so that the lines
// it does not know stay as they were, and does the writing, because the files' lines end
// with CR LF on every system and the old file must stay whole when the new one cannot be
// written.
class MappingFile : public wxFileConfig {
public:
    explicit MappingFile(const wxString& path)
        : wxFileConfig(wxT("Tarnel"), wxT("Morvane"), path, wxEmptyString,
                       wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH, LosslessUtf8Conv()),
          m_path(path)
    {
        // A product name is data: a "$" in it is not the start of a variable.
        SetExpandEnvVars(false);
        DisableAutoSave();
    }
    ~MappingFile() override { Flush(); }

    bool Flush(bool currentOnly = false) override;

    // The integer of the key; the default when it is missing, is no decimal integer
    // (the whole value, sign allowed) or does not fit 32 bits.
    int ReadInt(const wxString& key, int defaultValue) const;

protected:
    // The program's values, a device's name among them, are written as their UTF-8 and
    // read back whole, whatever characters they hold.
    bool DoReadString(const wxString& key, wxString* value) const override
    {
        if (!wxFileConfig::DoReadString(key, value))
            return false;
        *value = FromFileText(*value);
        return true;
    }
    bool DoWriteString(const wxString& key, const wxString& value) override
    {
        const wxString text = AsFileText(value);
        wxString old;
        if (!wxFileConfig::DoReadString(key, &old) || old != text)
            m_changed = true;
        return wxFileConfig::DoWriteString(key, text);
    }

private:
    bool Readable() const;

    wxString m_path;
    bool m_changed = false;
};

bool MappingFile::Flush(bool)
{
    if (!m_changed)
        return true;
    m_changed = false;

    // wxFileConfig has told the user that it won't overwrite a file it could not read.
    if (wxFileName::FileExists(m_path) && !Readable())
        return false;

    // Strict UTF-8 carries every character of the text, the stand-ins for foreign bytes
    // included, and puts no NUL in a line for the writer to stop at; the stand-ins become
    // their bytes again on the way to the file.
    wxString text;
    wxStringOutputStream stream(&text, wxConvUTF8);
    if (!Save(stream, wxConvUTF8))
        return false;
    const wxString lines = wxTextBuffer::Translate(text, wxTextFileType_Dos);
    if (ReplaceFile(m_path, lines.mb_str(LosslessUtf8Conv())))
        return true;
    wxLogError(wxT("The mapping file \"%s\" could not be saved."), m_path);
    return false;
}

bool MappingFile::Readable() const
{
    // Read as wxFileConfig read it; it has reported the failure already.
    wxLogNull quiet;
    wxTextFile file;
    return file.Open(m_path, LosslessUtf8Conv());
}

int MappingFile::ReadInt(const wxString& key, int defaultValue) const
{
    // The text as the file holds it, where nothing outside ASCII is a digit or a sign, and
    // wxFileConfig has skipped the blanks after the "=". wxString's own parsing would stop
    // at a NUL and take what came before it for the whole.
    wxString text;
    if (!wxFileConfig::DoReadString(key, &text))
        return defaultValue;
    // As wxFileConfig reads a number: blanks after it are no part of it.
    text.Trim();
    const std::string ascii = text.IsAscii() ? text.ToStdString() : std::string();
    // from_chars takes a "-" before the digits, but no "+".
    const char* begin = ascii.data();
    const char* end = begin + ascii.size();
    if (begin != end && *begin == '+' && ++begin != end && *begin == '-')
        return defaultValue;
    int32_t value;
    const std::from_chars_result parsed = std::from_chars(begin, end, value);
    return parsed.ec == std::errc() && parsed.ptr == end ? value : defaultValue;
}

wxString ButtonKey(int button, const wxChar* field)
{
    return wxString::Format(wxT("buttonmap%d%s"), button, field);
}

wxString HatKey(int direction, const wxChar* field)
{
    return wxString::Format(wxT("povmap%d%s"), direction, field);
}


// The save dialog does not complete a name typed without an extension, so that is done
// here with the wildcard's. (The load dialog completes a typed name from the files it
// lists, and takes no name of a file that does not exist.)
wxString WithMappingExtension(const wxString& path)
{
    wxFileName name(path);
    if (!name.HasExt())
        name.SetExt(s_extension);
    return name.GetFullPath();
}

}  // namespace

void MapperDialog::SaveConfig(const wxChar* path)
{
    if (!m_joystick)
        return;

    MappingFile file(path);
    file.Write(wxT("joystick"), m_joystick->GetProductName());
    file.Write(wxT("mousexaxischoice"), m_choiceX->GetSelection());
    file.Write(wxT("mouseyaxischoice"), m_choiceY->GetSelection());
    file.Write(wxT("controlmousex"), m_control[0]);
    file.Write(wxT("controlmousey"), m_control[1]);
    file.Write(wxT("invertmousex"), m_invert[0]);
    file.Write(wxT("invertmousey"), m_invert[1]);
    file.Write(wxT("absmousex"), m_absolute[0]);
    file.Write(wxT("absmousey"), m_absolute[1]);
    file.Write(wxT("mousexspeed"), m_axis[0].speed);
    file.Write(wxT("mousexdeadzone"), m_axis[0].deadzone);
    file.Write(wxT("mouseyspeed"), m_axis[1].speed);
    file.Write(wxT("mouseydeadzone"), m_axis[1].deadzone);
    for (int i = 0; i < 16; ++i) {
        file.Write(ButtonKey(i, wxT("type")), m_buttonMap[i].type);
        file.Write(ButtonKey(i, wxT("code")), m_buttonMap[i].code);
    }
    for (int j = 0; j < 8; ++j) {
        file.Write(HatKey(j, wxT("type")), m_hatMap[j].type);
        file.Write(HatKey(j, wxT("code")), m_hatMap[j].code);
    }
}

void MapperDialog::LoadConfig(const wxChar* path)
{
    if (!m_joystick)
        return;

    MappingFile file(path);
    wxString name;
    file.Read(wxT("joystick"), &name, wxEmptyString);

    // One pass through the usable joysticks at most: the search ends on the joystick open
    // at the start when none matches, and the bound ends it should that one have gone.
    const int start = m_joystickIndex;
    const int switches = Joystick::GetNumberJoysticks();
    wxCommandEvent none(wxEVT_NULL, 0);
    for (int done = 0; name != m_joystick->GetProductName() && done < switches; ++done) {
        OnSwitchJoystick(none);
        if (!m_joystick || m_joystickIndex == start)
            break;
    }

    SetAxisSettings(0, file.ReadInt(wxT("controlmousex"), 0), file.ReadInt(wxT("mousexaxischoice"), 0),
                    file.ReadInt(wxT("invertmousex"), 0), file.ReadInt(wxT("absmousex"), 0),
                    file.ReadInt(wxT("mousexdeadzone"), 15), file.ReadInt(wxT("mousexspeed"), 40));
    SetAxisSettings(1, file.ReadInt(wxT("controlmousey"), 0), file.ReadInt(wxT("mouseyaxischoice"), 1),
                    file.ReadInt(wxT("invertmousey"), 0), file.ReadInt(wxT("absmousey"), 0),
                    file.ReadInt(wxT("mouseydeadzone"), 15), file.ReadInt(wxT("mouseyspeed"), 40));
    for (int i = 0; i < 16; ++i)
        SetMapping(s_buttonMapIds[i], file.ReadInt(ButtonKey(i, wxT("type")), 0),
                   file.ReadInt(ButtonKey(i, wxT("code")), 0));
    for (int j = 0; j < 8; ++j)
        SetMapping(s_hatMapIds[j], file.ReadInt(HatKey(j, wxT("type")), 0),
                   file.ReadInt(HatKey(j, wxT("code")), 0));
}

void MapperDialog::OnSaveConfig(wxCommandEvent&)
{
    wxFileDialog dialog(this, wxT("Save to file"), wxEmptyString, wxEmptyString, s_wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition);
    while (dialog.ShowModal() == wxID_OK) {
        // The dialog asked about replacing the name as typed; a completed name that
        // names a file needs its own answer, and a "No" goes back to the dialog.
        const wxString path = WithMappingExtension(dialog.GetPath());
        if (path == dialog.GetPath() || !wxFileName::FileExists(path) ||
            wxMessageBox(wxString::Format(wxT("A file named \"%s\" already exists. Do you want to replace it?"),
                                          wxFileName(path).GetFullName()),
                         wxT("Save to file"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) == wxYES) {
            SaveConfig(path.wx_str());
            return;
        }
    }
}

void MapperDialog::OnLoadConfig(wxCommandEvent&)
{
    wxFileDialog dialog(this, wxT("Load from file"), wxEmptyString, wxEmptyString, s_wildcard,
                        wxFD_OPEN, wxDefaultPosition);
    if (dialog.ShowModal() == wxID_OK)
        LoadConfig(dialog.GetPath().wx_str());
}
