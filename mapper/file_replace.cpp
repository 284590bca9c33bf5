#include "mapper/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

wxString Text(const std::filesystem::path& path) { return wxString(path.c_str(), *wxConvFileName); }

// The file that the path leads to once its symbolic links are followed, though it may not
// exist yet: a link may name a file still to be made.
bool FollowLinks(std::filesystem::path& path)
{
    // As many links as the system follows itself before it gives up with ELOOP.
    for (int links = 0; links <= 40; ++links) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return true;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0 || static_cast<size_t>(length) >= sizeof target) {
            wxLogSysError(wxT("Can't follow the link \"%s\""), Text(path));
            return false;
        }
        path = path.parent_path() / std::string(target, static_cast<size_t>(length));
    }
    errno = ELOOP;
    wxLogSysError(wxT("Can't follow the link \"%s\""), Text(path));
    return false;
}

// Whether the file may be replaced; a file that does not exist may be made.
bool MayReplace(const std::filesystem::path& path, struct stat* old, bool* exists)
{
    *exists = stat(path.c_str(), old) == 0;
    if (!*exists)
        return true;
    if (!S_ISREG(old->st_mode)) {
        wxLogError(wxT("\"%s\" is not a file."), Text(path));
        return false;
    }
    // The folder's permissions would let the rename through; the file's own are the
    // user's word on whether it may change.
    if (access(path.c_str(), W_OK) != 0) {
        wxLogSysError(wxT("Can't write \"%s\""), Text(path));
        return false;
    }
    return true;
}

// The start of the new file's name: the target's name, cut where the six characters that
// make it unique would take it past the longest name the folder holds, since a name that
// loads must save too. The cut falls before a character, not inside one, so that the
// name still converts.
std::string TempPrefix(const std::filesystem::path& folder, const std::string& name)
{
    const size_t unique = 6;
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t limit = longest > static_cast<long>(unique) ? static_cast<size_t>(longest) : NAME_MAX;
    size_t length = std::min(name.size(), limit - unique);
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
}

bool SetOwnerAndMode(wxFile& temp, const wxString& tempPath, const struct stat* old, bool exists)
{
    mode_t mode;
    if (exists) {
        // Root saving a user's file gives it back to the user; anyone else may keep only a
        // group they belong to, and otherwise makes the file their own, with its old mode.
        if (fchown(temp.fd(), old->st_uid, old->st_gid) != 0 &&
            fchown(temp.fd(), static_cast<uid_t>(-1), old->st_gid) != 0)
            wxLogDebug(wxT("\"%s\" keeps the saver's owner and group"), tempPath);
        // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
        mode = old->st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(temp.fd(), mode) != 0) {
        wxLogSysError(wxT("Can't set the permissions of \"%s\""), tempPath);
        return false;
    }
    return true;
}

// The file is in place already, and some network, FUSE and virtual machines' file systems
// refuse to sync a folder (EINVAL). The rename then lasts when the file system writes it
// in its own time, as SQLite lets it; a report would only alarm the user after a save
// that worked.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || fsync(fd) != 0) {
        const int error = errno;
        wxLogDebug(wxT("Can't sync the folder \"%s\" (%s)"), Text(folder), wxSysErrorMsgStr(error));
    }
    if (fd >= 0)
        close(fd);
}

}  // namespace

bool ReplaceFile(const wxString& path, const wxScopedCharBuffer& bytes)
{
    std::filesystem::path target(static_cast<const char*>(path.fn_str()));
    if (!FollowLinks(target))
        return false;
    struct stat old;
    bool exists;
    if (!MayReplace(target, &old, &exists))
        return false;

    // In the target's own folder, since a rename cannot cross file systems; a bare name
    // lies in the current directory, where the temporary folder would be taken otherwise.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    wxFile temp;
    const std::filesystem::path prefix = folder / TempPrefix(folder, target.filename());
    const wxString tempPath = wxFileName::CreateTempFileName(Text(prefix), &temp);
    if (tempPath.empty())
        return false;
    bool saved = temp.Write(bytes.data(), bytes.length()) == bytes.length() && SetOwnerAndMode(temp, tempPath, &old, exists) &&
                 temp.Flush();
    saved = temp.Close() && saved;
    if (saved && rename(tempPath.fn_str(), target.c_str()) != 0) {
        wxLogSysError(wxT("Can't rename \"%s\" to \"%s\""), tempPath, Text(target));
        saved = false;
    }
    if (!saved) {
        wxRemoveFile(tempPath);
        return false;
    }
    SyncFolder(folder);
    return true;
}
