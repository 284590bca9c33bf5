// Where a save makes its new file and what it replaces: the new file goes to the folder of
// the file it replaces, wherever the temporary folder is; through symbolic links it
// replaces the file they lead to and the links stay links; a folder or a pipe in the place
// of the file is reported and stays; a name as long as a folder holds saves too.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/files/save_checks.h"
#include "tests/support/log_capture.h"
#include "tests/support/mapper_fixture.h"

namespace {

namespace fs = std::filesystem;

// What happens to the names in a folder, in order: "+name" made, "<name" renamed away,
// ">name" renamed to, "-name" removed.
class FolderEvents {
public:
    explicit FolderEvents(const std::string& folder) : m_fd(inotify_init1(IN_NONBLOCK))
    {
        EXPECT_GE(inotify_add_watch(m_fd, folder.c_str(), IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE), 0)
            << folder;
    }
    ~FolderEvents() { close(m_fd); }
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    std::vector<std::string> Read()
    {
        std::vector<std::string> events;
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + length;) {
                const inotify_event* event = reinterpret_cast<const inotify_event*>(p);
                const char kind = (event->mask & IN_CREATE) ? '+' : (event->mask & IN_MOVED_FROM) ? '<'
                                  : (event->mask & IN_MOVED_TO) ? '>' : '-';
                events.push_back(kind + std::string(event->name));
                p += sizeof(inotify_event) + event->len;
            }
        }
        return events;
    }

private:
    int m_fd;
};

// An environment variable set for a while, as it was afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    std::string m_old;
};

// The events of a save that made a new file beside the one it replaced and renamed it
// over that one.
void ExpectReplacedFromItsFolder(const std::vector<std::string>& events, const std::string& name)
{
    ASSERT_EQ(3u, events.size()) << testing::PrintToString(events);
    EXPECT_EQ('+', events[0][0]);
    EXPECT_NE("+" + name, events[0]);
    EXPECT_EQ("<" + events[0].substr(1), events[1]);
    EXPECT_EQ(">" + name, events[2]);
}

class ReplaceTest : public MapperFixture {
protected:
    MapperDialog& DialogWithAChange()
    {
        AttachPad();
        MapperDialog& dialog = OpenDialog();
        dialog.SetMapping(ID_BUTTON_MAP + 4, MAPPING_KEY, 0x2c);
        LogCapture::Instance().Clear();
        return dialog;
    }
};

struct Place {
    const char* name;
    const char* folder;  // where the file lies, "" for the current directory
    const char* path;    // as the save is given it, relative to the work directory
    bool absolute;       // the path is given with the work directory in front
    const char* link;    // when set, the path is this link to the file in the folder
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class TempFileTest : public ReplaceTest, public testing::WithParamInterface<Place> {};

TEST_P(TempFileTest, IsMadeInTheFolderOfTheFileItReplaces)
{
    const Place& place = GetParam();
    MapperDialog& dialog = DialogWithAChange();
    const std::string folder = *place.folder ? place.folder : ".";
    fs::create_directories(folder);
    const std::string file = folder + "/x.kbm";
    if (*place.link)
        fs::create_symlink(file, place.link);
    const std::string path = (place.absolute ? WorkDirectory() + "/" : std::string()) + place.path;
    // A temporary folder that does not exist: a save that goes there fails.
    ScopedEnv tmpdir("TMPDIR", "/nonexistent/tarnel-tmp");

    // A file made new, then one replaced.
    for (const int code : {0x2d, 0x2e}) {
        dialog.SetMapping(ID_BUTTON_MAP + 4, MAPPING_KEY, code);
        FolderEvents events(folder);
        dialog.SaveConfig(wxString(path).wx_str());
        ExpectReplacedFromItsFolder(events.Read(), "x.kbm");
        EXPECT_EQ(CrLf(StateLines(dialog)), ReadFileBytes(file));
        EXPECT_EQ("", ErrorTexts());
    }
    if (*place.link) {
        EXPECT_TRUE(fs::is_symlink(place.link));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, TempFileTest,
                         testing::Values(Place{"AbsolutePath", "abs", "abs/x.kbm", true, ""},
                                         Place{"RelativePath", "rel", "rel/x.kbm", false, ""},
                                         Place{"BareName", "", "x.kbm", false, ""},
                                         Place{"ThroughALink", "target", "link.kbm", false, "link.kbm"}),
                         [](const testing::TestParamInfo<Place>& info) { return info.param.name; });

TEST_F(ReplaceTest, ThroughLinksTheFileIsReplacedAndTheLinksStay)
{
    MapperDialog& dialog = DialogWithAChange();
    fs::create_directory("real");
    WriteFileBytes("real/pad.kbm", "; kept\r\nmousexspeed=41\r\n");
    fs::create_symlink("real/pad.kbm", "link.kbm");
    // A chain: a link naming the first by its absolute path.
    fs::create_symlink(WorkDirectory() + "/link.kbm", "chain.kbm");

    dialog.SaveConfig(wxT("chain.kbm"));
    Lines lines = StateLines(dialog);
    lines.insert(lines.begin(), "; kept");
    // The file's own key keeps its place, the others follow it.
    lines.erase(std::find(lines.begin(), lines.end(), "mousexspeed=40"));
    lines.insert(lines.begin() + 1, "mousexspeed=40");
    EXPECT_EQ(CrLf(lines), ReadFileBytes("real/pad.kbm"));
    EXPECT_EQ(fs::path("real/pad.kbm"), fs::read_symlink("link.kbm"));
    EXPECT_EQ(fs::path(WorkDirectory() + "/link.kbm"), fs::read_symlink("chain.kbm"));
    EXPECT_EQ((std::vector<std::string>{"chain.kbm", "link.kbm", "real"}), DirectoryEntries());
    EXPECT_EQ(std::vector<std::string>{"pad.kbm"}, DirectoryEntries("real"));
    EXPECT_EQ("", ErrorTexts());
}

TEST_F(ReplaceTest, ALinkToAFileNotYetMadeMakesThatFile)
{
    MapperDialog& dialog = DialogWithAChange();
    fs::create_directory("real");
    fs::create_symlink("real/new.kbm", "new.kbm");
    dialog.SaveConfig(wxT("new.kbm"));
    EXPECT_EQ(CrLf(StateLines(dialog)), ReadFileBytes("real/new.kbm"));
    EXPECT_TRUE(fs::is_symlink("new.kbm"));
    EXPECT_EQ(std::vector<std::string>{"new.kbm"}, DirectoryEntries("real"));
}

TEST_F(ReplaceTest, ALinkThatLeadsToItselfIsReportedAndStays)
{
    MapperDialog& dialog = DialogWithAChange();
    fs::create_symlink("loop.kbm", "loop.kbm");
    dialog.SaveConfig(wxT("loop.kbm"));
    EXPECT_TRUE(ReportedUnsaved("loop.kbm")) << ErrorTexts();
    EXPECT_EQ(fs::path("loop.kbm"), fs::read_symlink("loop.kbm"));
    EXPECT_EQ(std::vector<std::string>{"loop.kbm"}, DirectoryEntries());
}

TEST_F(ReplaceTest, AFolderNamedDefaultKbmStaysWhenTheDialogCloses)
{
    fs::create_directory("default.kbm");
    WriteFileBytes("default.kbm/inside", "x");
    MapperDialog& dialog = DialogWithAChange();
    const std::vector<std::string> entries = DirectoryEntries();
    dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 57);
    DestroyDialog();
    EXPECT_TRUE(ReportedUnsaved("default.kbm")) << ErrorTexts();
    EXPECT_TRUE(fs::is_directory("default.kbm"));
    EXPECT_EQ(std::vector<std::string>{"inside"}, DirectoryEntries("default.kbm"));
    EXPECT_EQ("x", ReadFileBytes("default.kbm/inside"));
    EXPECT_EQ(entries, DirectoryEntries());
}

TEST_F(ReplaceTest, APipeInThePlaceOfTheFileStays)
{
    MapperDialog& dialog = DialogWithAChange();
    ASSERT_EQ(0, mkfifo("pipe.kbm", 0600));
    dialog.SaveConfig(wxT("pipe.kbm"));
    EXPECT_TRUE(ReportedUnsaved("pipe.kbm")) << ErrorTexts();
    struct stat status;
    ASSERT_EQ(0, lstat("pipe.kbm", &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(std::vector<std::string>{"pipe.kbm"}, DirectoryEntries());
}

struct LongName {
    const char* name;
    std::string file;
};

void PrintTo(const LongName& name, std::ostream* out) { *out << name.name; }

std::string Repeated(const std::string& text, size_t times)
{
    std::string repeated;
    for (size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// Names near or at the longest a folder holds (255 bytes): the new file beside the one it
// replaces needs a name of its own that fits.
class LongNameTest : public ReplaceTest, public testing::WithParamInterface<LongName> {};

TEST_P(LongNameTest, IsSavedAndLoadedAgain)
{
    const std::string& name = GetParam().file;
    MapperDialog& dialog = DialogWithAChange();
    fs::create_directory("long");
    const wxString path = wxString::FromUTF8("long/" + name);

    // A file made new, then one replaced.
    for (const int code : {0x2d, 0x2e}) {
        dialog.SetMapping(ID_BUTTON_MAP + 4, MAPPING_KEY, code);
        FolderEvents events("long");
        dialog.SaveConfig(path.wx_str());
        const std::vector<std::string> seen = events.Read();
        ExpectReplacedFromItsFolder(seen, name);
        if (!seen.empty()) {
            EXPECT_FALSE(wxString::FromUTF8(seen[0].substr(1)).empty()) << "not UTF-8: " << seen[0];
        }
        EXPECT_EQ(CrLf(StateLines(dialog)), ReadFileBytes("long/" + name));
        EXPECT_EQ(std::vector<std::string>{name}, DirectoryEntries("long"));
        EXPECT_EQ("", ErrorTexts());
    }
    const Lines state = StateLines(dialog);
    dialog.SetMapping(ID_BUTTON_MAP + 4, MAPPING_NONE, 0);
    dialog.LoadConfig(path.wx_str());
    EXPECT_EQ(state, StateLines(dialog));
}

// The new file's name leaves out the extension of the one it replaces, so the names
// without one are the longest. The characters of two and of four bytes put the end of the
// room inside one.
INSTANTIATE_TEST_SUITE_P(Names, LongNameTest,
                         testing::Values(LongName{"Bytes240", std::string(236, 'n') + ".kbm"},
                                         LongName{"Bytes250WithoutExtension", std::string(250, 'n')},
                                         LongName{"Bytes255", std::string(251, 'n') + ".kbm"},
                                         LongName{"Bytes250OfTwoByteCharacters", Repeated("\xc3\xa9", 125)},
                                         LongName{"Bytes252OfFourByteCharacters", Repeated("\xf0\x9f\x8e\xae", 63)}),
                         [](const testing::TestParamInfo<LongName>& info) { return info.param.name; });

}  // namespace
