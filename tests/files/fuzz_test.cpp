// A seeded fuzz of saving: mapping files made of the 61 keys and hostile lines (empty
// keys, unbalanced quotes, NUL and other control bytes, bytes that are not UTF-8, very
// long lines, duplicate keys, lines without "=", lines under group headers) are each
// loaded, changed and saved. Loading the saved file gives the set-up that was saved, the
// saved file sets each of the 61 keys, and every line that sets none of them is still
// there, byte for byte, in its order. Pads named with hostile bytes (the characters that
// stand for single bytes, controls, quotes, the config's own syntax, characters beyond the
// BMP, and bytes that are no UTF-8) are saved and loaded back: the name reads as its text,
// or as Latin-1 where it is none, the file keeps its 61 lines and the name finds its pad.
//
// TARNEL_FUZZ_SEED=n replays the file of one seed; TARNEL_FUZZ_FILES=n makes n files.

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>
#include <wx/debug.h>

#include "mapper/ids.h"
#include "platform/joystick.h"
#include "tests/files/file_text.h"
#include "tests/support/latin1.h"
#include "tests/support/log_capture.h"
#include "tests/support/mapper_fixture.h"

namespace {

namespace fs = std::filesystem;

const Lines s_defaults = DefaultLines("");

std::string KeyName(const std::string& line) { return line.substr(0, line.find('=')); }

// The 61 keys, in lower case.
const std::set<std::string>& Keys()
{
    static const std::set<std::string> keys = [] {
        std::set<std::string> names;
        for (const std::string& line : s_defaults)
            names.insert(KeyName(line));
        return names;
    }();
    return keys;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The lines as wxTextFile splits them: at CR LF, LF or CR; a last line may have no end.
Lines SplitLines(const std::string& bytes)
{
    Lines lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            line += bytes[i];
            continue;
        }
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Sorts the lines the way the config parser reads them: the key each line of the root group
// sets, when it is one of the 61 (entry names are not case-sensitive), "" for every other
// line. A group header with its "]" ends the root group.
std::vector<std::string> KeysOfLines(const Lines& lines)
{
    std::vector<std::string> keys;
    bool inGroup = false;
    for (const std::string& line : lines) {
        size_t start = 0;
        while (start < line.size() && Blank(line[start]))
            ++start;
        if (line.compare(start, 1, "[") == 0 && line.find(']', start) != std::string::npos)
            inGroup = true;
        const size_t equals = line.find('=', start);
        std::string key;
        if (!inGroup && equals != std::string::npos) {
            size_t end = equals;
            while (end > start && Blank(line[end - 1]))
                --end;
            key = Lower(line.substr(start, end - start));
            if (!Keys().count(key))
                key.clear();
        }
        keys.push_back(key);
    }
    return keys;
}

Lines ForeignLines(const Lines& lines)
{
    const std::vector<std::string> keys = KeysOfLines(lines);
    Lines foreign;
    for (size_t i = 0; i < lines.size(); ++i)
        if (keys[i].empty())
            foreign.push_back(lines[i]);
    return foreign;
}

class FileMaker {
public:
    explicit FileMaker(unsigned seed) : m_random(seed) {}

    std::string File()
    {
        std::string bytes;
        const int count = Below(70);
        bool inGroup = false;
        for (int i = 0; i < count; ++i) {
            if (!inGroup && Below(40) == 0) {
                static const char* const s_headers[] = {"[group]", "[Tarnel]", "[ spaced group ]", "[g] trailing"};
                bytes += s_headers[Below(4)];
                inGroup = true;
            } else {
                // A first line that begins with a byte-order mark makes it another encoding.
                bytes += Below(2) == 0 || i == 0 ? KeyLine() : ForeignLine();
            }
            static const char* const s_ends[] = {"\r\n", "\n", "\r"};
            if (i + 1 < count || Below(2) == 0)
                bytes += s_ends[Below(3)];
        }
        return bytes;
    }

    int Below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

private:
    // Bytes of every kind but the line ends.
    std::string Junk(int size)
    {
        static const std::string s_special = std::string("\0\x01\x07\x1b\x7f\t\\\"'=[]#; $%", 18);
        std::string bytes;
        for (int i = 0; i < size; ++i) {
            char c;
            switch (Below(4)) {
            case 0: c = s_special[static_cast<size_t>(Below(static_cast<int>(s_special.size())))]; break;
            case 1: c = static_cast<char>(0x80 + Below(0x80)); break;
            default: c = static_cast<char>(' ' + Below(95)); break;
            }
            bytes += c;
        }
        return bytes;
    }

    std::string Without(std::string text, const char* bytes)
    {
        for (size_t i = text.find_first_of(bytes); i != std::string::npos; i = text.find_first_of(bytes))
            text.erase(i, 1);
        return text;
    }

    std::string Value()
    {
        switch (Below(8)) {
        case 0: return Junk(Below(12));
        case 1: return "";
        case 2: return "\"unbalanced";
        case 3: return "  " + std::to_string(Below(100)) + "  ";
        case 4: return std::to_string(static_cast<long long>(m_random()) * (Below(2) ? 1 : -1));
        case 5: return std::to_string(Below(10)) + std::string("\0", 1) + "5";
        default: return std::to_string(Below(201) - 100);
        }
    }

    std::string KeyLine()
    {
        std::string name = KeyName(s_defaults[static_cast<size_t>(Below(61))]);
        if (Below(8) == 0)
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        static const char* const s_blanks[] = {"", "", "", " ", "\t", " \t "};
        return s_blanks[Below(6)] + name + s_blanks[Below(6)] + "=" + s_blanks[Below(6)] + Value();
    }

    std::string ForeignLine()
    {
        static const std::string s_firstBytes = std::string("\0\x01\x02\x08\x0e\x1f\x7f\x80\xbf\xf8\xfd", 11);
        if (Below(100) == 0)
            return "# " + std::string(static_cast<size_t>(1000 + Below(60000)), 'x');
        switch (Below(8)) {
        case 0: return (Below(2) ? "#" : ";") + Junk(Below(30));
        case 1: return Below(2) ? "" : " \t ";
        case 2: {
            static const char* const s_others[] = {"other", "mousexspeed2", "buttonmap16type", "povmap8code", "x"};
            return s_others[Below(5)] + std::string("=") + Junk(Below(20));
        }
        case 3: return (Below(2) ? "=" : " = ") + Junk(Below(10));  // an empty key
        case 4: return "no equals " + Without(Junk(Below(20)), "=");
        case 5: return s_firstBytes[static_cast<size_t>(Below(11))] + KeyLine();
        case 6: return "[unterminated " + Without(Junk(Below(10)), "]\\");
        default: return Junk(1 + Below(40)).insert(0, 1, s_firstBytes[static_cast<size_t>(Below(11))]);
        }
    }

    std::mt19937 m_random;
};

// The wxWidgets assertions that fail meanwhile. Those raised while wxFileConfig parses a
// file are the toolkit's own (it asserts on an empty key, and on the format of one of its
// messages) and are counted; any other is described.
class AssertionRecorder {
public:
    AssertionRecorder() { m_previous = wxSetAssertHandler(&Record); }
    ~AssertionRecorder() { wxSetAssertHandler(m_previous); }

    static int& InTheParser()
    {
        static int count = 0;
        return count;
    }
    static std::vector<std::string>& Elsewhere()
    {
        static std::vector<std::string> assertions;
        return assertions;
    }

private:
    static void Record(const wxString& file, int line, const wxString&, const wxString& cond, const wxString&)
    {
        void* frames[64];
        const int depth = backtrace(frames, 64);
        char** names = backtrace_symbols(frames, depth);
        bool parsing = false;
        for (int i = 0; names && i < depth; ++i)
            parsing = parsing || std::strstr(names[i], "_ZN12wxFileConfig5Parse") != nullptr;
        std::free(names);
        if (parsing)
            ++InTheParser();
        else
            Elsewhere().push_back(std::string(file.utf8_str()) + ":" + std::to_string(line) + ": " +
                                  std::string(cond.utf8_str()));
    }

    wxAssertHandler_t m_previous;
};

// A folder for the files, in memory where the system has one: a save syncs to the disk,
// which costs milliseconds there, thousands of times.
class FuzzFolder {
public:
    FuzzFolder()
    {
        std::string pattern = (fs::is_directory("/dev/shm") ? "/dev/shm" : fs::current_path().string()) +
                              "/tarnel-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~FuzzFolder()
    {
        if (!m_path.empty())
            fs::remove_all(m_path);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Each file costs some milliseconds of the toolkit's parsing and of relabelled controls,
// many times that under the sanitizers.
#ifdef __SANITIZE_ADDRESS__
constexpr int s_files = 500;
#else
constexpr int s_files = 3000;
#endif

int EnvNumber(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// A device's name of hostile bytes, as SDL hands them over: no NUL, since the name is a C
// string, but U+100000 stands for one in a mapping file's own lines. Some names are UTF-8
// text; the others also hold bytes that are none (random bytes, cut and overlong sequences,
// surrogates, values past U+10FFFF).
std::string HostileName(std::mt19937& random)
{
    static const char* const s_text[] = {
        "\"", "\\", "=", "[", "]", "#", ";", "$HOME", "%s", " ", "\t", "\n", "\r", "\x01", "\x1b", "\x7f",
        "\xc3\xa9", "\xef\xbb\xbf", "\xef\xbf\xbd", "\xf0\x9f\x8e\xae", "\xf4\x8f\xbf\xbf", "Pad", "x",
    };
    static const char* const s_noText[] = {
        "\xc3", "\xe2\x98", "\xf0\x9f\x8e", "\xc0\xaf", "\xc1\xbf", "\xe0\x80\xaf", "\xf0\x80\x80\xaf",
        "\xe0\x9f\xbf", "\xf0\x8f\xbf\xbf", "\xed\xa0\x80", "\xed\xbf\xbf", "\xed\xa0\xbd\xed\xb3\x8e",
        "\xf4\x90\x80\x80", "\xf7\xbf\xbf\xbf", "\xf8\x88\x80\x80\x80", "\xfe", "\xff", "\x80", "\xbf",
    };
    const bool text = random() % 2 == 0;
    std::string name;
    for (int pieces = 1 + static_cast<int>(random() % 12); pieces > 0; --pieces) {
        const unsigned kind = random() % (text ? 3 : 5);
        if (kind == 0) {
            // U+100000 to U+1000FF: F4 80 80..83 80..BF.
            const unsigned byte = random() % 256;
            name += "\xf4\x80";
            name += static_cast<char>(0x80 | (byte >> 6));
            name += static_cast<char>(0x80 | (byte & 0x3f));
        } else if (kind < 3) {
            name += s_text[random() % std::size(s_text)];
        } else if (kind == 3) {
            name += s_noText[random() % std::size(s_noText)];
        } else {
            name += static_cast<char>(1 + random() % 255);
        }
    }
    return name;
}

// Whether the bytes are well-formed UTF-8, by the table of well-formed byte sequences in
// the Unicode standard: no overlong form, no surrogate, nothing past U+10FFFF.
bool WellFormedUtf8(const std::string& bytes)
{
    struct Form {
        unsigned char lead[2], second[2];
        size_t length;
    };
    static const Form s_forms[] = {
        {{0x00, 0x7f}, {0x80, 0xbf}, 1}, {{0xc2, 0xdf}, {0x80, 0xbf}, 2}, {{0xe0, 0xe0}, {0xa0, 0xbf}, 3},
        {{0xe1, 0xec}, {0x80, 0xbf}, 3}, {{0xed, 0xed}, {0x80, 0x9f}, 3}, {{0xee, 0xef}, {0x80, 0xbf}, 3},
        {{0xf0, 0xf0}, {0x90, 0xbf}, 4}, {{0xf1, 0xf3}, {0x80, 0xbf}, 4}, {{0xf4, 0xf4}, {0x80, 0x8f}, 4},
    };
    const auto in = [](unsigned char byte, const unsigned char (&range)[2]) {
        return byte >= range[0] && byte <= range[1];
    };
    for (size_t i = 0; i < bytes.size();) {
        const Form* form = nullptr;
        for (const Form& candidate : s_forms) {
            if (in(static_cast<unsigned char>(bytes[i]), candidate.lead))
                form = &candidate;
        }
        if (!form || i + form->length > bytes.size())
            return false;
        for (size_t k = 1; k < form->length; ++k) {
            const unsigned char byte = static_cast<unsigned char>(bytes[i + k]);
            if (!(k == 1 ? in(byte, form->second) : byte >= 0x80 && byte <= 0xbf))
                return false;
        }
        i += form->length;
    }
    return true;
}

// The keys of the lines of a file that must end each with CR LF; "" for a line without one.
std::vector<std::string> KeysOfCrLfLines(const std::string& bytes)
{
    std::vector<std::string> keys;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            keys.push_back("");
            break;
        }
        const std::string line = bytes.substr(start, end - start);
        keys.push_back(line.find_first_of("\r\n") == std::string::npos ? KeyName(line) : "");
        start = end + 2;
    }
    return keys;
}

class FuzzTest : public MapperFixture {
protected:
    // Something for every setting, away from the defaults.
    void ChangeSetUp(FileMaker& maker)
    {
        MapperDialog& dialog = Dialog();
        for (int axis = 0; axis < 2; ++axis)
            dialog.SetAxisSettings(axis, maker.Below(2), maker.Below(2), maker.Below(2), maker.Below(2),
                                   maker.Below(101), maker.Below(101));
        for (int changes = maker.Below(4); changes > 0; --changes) {
            const int id = maker.Below(2) ? s_buttonMapIds[maker.Below(16)] : s_hatMapIds[maker.Below(8)];
            dialog.SetMapping(id, maker.Below(3), maker.Below(256));
        }
    }

    // Empty when the file of the seed goes through load, change, save and load as it should.
    std::string Check(unsigned seed, const std::string& path)
    {
        FileMaker maker(seed);
        const std::string original = maker.File();
        WriteFileBytes(path, original);
        MapperDialog& dialog = Dialog();
        const wxString name(path);
        dialog.LoadConfig(name.wx_str());
        ChangeSetUp(maker);
        const Lines state = StateLines(dialog);
        dialog.SaveConfig(name.wx_str());
        const std::string saved = ReadFileBytes(path);
        dialog.LoadConfig(name.wx_str());

        std::string problems;
        if (StateLines(dialog) != state)
            problems += "loading the saved file gives another set-up\n";
        const Lines savedLines = SplitLines(saved);
        if (!saved.empty() && CrLf(savedLines) != saved)
            problems += "a saved line does not end with CR LF alone\n";
        const std::vector<std::string> keys = KeysOfLines(savedLines);
        std::set<std::string> set(keys.begin(), keys.end());
        set.erase("");
        if (set != Keys())
            problems += "the saved file does not set all 61 keys\n";
        if (ForeignLines(SplitLines(original)) != ForeignLines(savedLines))
            problems += "the lines that set no key changed\n";
        for (const std::string& assertion : AssertionRecorder::Elsewhere())
            problems += "an assertion outside the config parser: " + assertion + "\n";
        AssertionRecorder::Elsewhere().clear();
        return problems;
    }
};

TEST_F(FuzzTest, SavedFilesKeepTheirForeignLinesAndLoadAsSaved)
{
    FuzzFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = folder.Path() + "/fuzz.kbm";
    AttachPad();
    OpenDialog();
    AssertionRecorder assertions;

    const int replay = EnvNumber("TARNEL_FUZZ_SEED", -1);
    const unsigned first = replay >= 0 ? static_cast<unsigned>(replay) : 1;
    const int files = replay >= 0 ? 1 : EnvNumber("TARNEL_FUZZ_FILES", s_files);
    for (unsigned seed = first; seed < first + static_cast<unsigned>(files); ++seed) {
        LogCapture::Instance().Clear();
        const std::string problems = Check(seed, path);
        if (!problems.empty()) {
            FileMaker maker(seed);
            ADD_FAILURE() << "seed " << seed << " (replay with TARNEL_FUZZ_SEED=" << seed << "):\n"
                          << problems << "the file: " << testing::PrintToString(maker.File().substr(0, 2000));
            break;
        }
    }
    RecordProperty("AssertionsInTheConfigParser", AssertionRecorder::InTheParser());
}

// Each name costs a pad of its own and two joystick switches.
#ifdef __SANITIZE_ADDRESS__
constexpr int s_names = 60;
#else
constexpr int s_names = 400;
#endif

TEST_F(FuzzTest, HostileNamesComeBackWholeAndFindTheirPad)
{
    AttachPad(VirtualJoystick::Spec());
    MapperDialog& dialog = OpenDialog();
    AssertionRecorder assertions;
    std::vector<std::string> keys;
    for (const std::string& line : s_defaults)
        keys.push_back(KeyName(line));
    wxCommandEvent none(wxEVT_NULL, 0);

    const int replay = EnvNumber("TARNEL_FUZZ_SEED", -1);
    const unsigned first = replay >= 0 ? static_cast<unsigned>(replay) : 1;
    const int names = replay >= 0 ? 1 : EnvNumber("TARNEL_FUZZ_NAMES", s_names);
    for (unsigned seed = first; seed < first + static_cast<unsigned>(names); ++seed) {
        std::mt19937 random(seed);
        VirtualJoystick::Spec spec;
        spec.name = HostileName(random);
        const std::string read = WellFormedUtf8(spec.name) ? spec.name : Latin1AsUtf8(spec.name);
        VirtualJoystick& pad = AttachPad(spec);
        dialog.OnSwitchJoystick(none);
        FileMaker maker(seed);
        ChangeSetUp(maker);
        const Lines state = StateLines(dialog);
        dialog.SaveConfig(wxT("name.kbm"));
        dialog.OnSwitchJoystick(none);
        dialog.LoadConfig(wxT("name.kbm"));

        std::string problems;
        if (dialog.m_joystickIndex != 1 || !dialog.m_joystick ||
            dialog.m_joystick->GetProductName().utf8_string() != read)
            problems += "the file did not find its pad again\n";
        else if (StateLines(dialog) != state)
            problems += "loading the saved file gives another set-up\n";
        if (KeysOfCrLfLines(ReadFileBytes("name.kbm")) != keys)
            problems += "the file does not hold the 61 keys, a CR LF line each\n";
        for (const std::string& assertion : AssertionRecorder::Elsewhere())
            problems += "an assertion: " + assertion + "\n";
        if (!problems.empty()) {
            ADD_FAILURE() << "seed " << seed << " (replay with TARNEL_FUZZ_SEED=" << seed << "), the name "
                          << testing::PrintToString(spec.name) << ":\n"
                          << problems << "the file: " << testing::PrintToString(ReadFileBytes("name.kbm"));
            break;
        }
        dialog.OnSwitchJoystick(none);
        pad.Detach();
    }
}

}  // namespace
