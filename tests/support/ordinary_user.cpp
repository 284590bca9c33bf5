/*
 * Runs a check that returns text under a less privileged identity. When the process is not root,
 * the check simply runs in place. Otherwise AsUser forks a child that drops its supplementary
 * groups, then its group, then its user, runs the check and writes the text into a pipe. The
 * parent reads the pipe to its end and then reaps the child. The child leaves through _exit, so
 * the parent judges only the text and the exit status: 0 for success, 2 for a failed drop, 3 for a
 * failed write. GiveToOrdinaryUser prepares paths for such a child by handing them to "nobody".
 */
#include "tests/support/ordinary_user.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const passwd* Nobody()
{
    const passwd* user = getpwnam("nobody");
    // A missing account is a non-fatal failure and gives null, which callers turn into "" or into
    // doing nothing.
    if (!user)
        ADD_FAILURE() << "there is no user \"nobody\" to run the check as";
    return user;
}

bool WriteAll(int fd, const std::string& text)
{
    // Loops because write may take only part of the text; a call interrupted by a signal (EINTR)
    // is simply retried.
    for (size_t done = 0; done < text.size();) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            done += static_cast<size_t>(written);
    }
    return true;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t length = read(fd, buffer, sizeof buffer);
        // End of file comes once every write end is closed, that is, when the child has exited; a
        // read error other than EINTR also ends the text there.
        if (length == 0 || (length < 0 && errno != EINTR))
            return text;
        if (length > 0)
            text.append(buffer, static_cast<size_t>(length));
    }
}

}  // namespace

std::string AsOrdinaryUser(const std::function<std::string()>& check)
{
    if (geteuid() != 0)
        return check();
    const passwd* nobody = Nobody();
    if (!nobody)
        return std::string();
    return AsUser(nobody->pw_uid, nobody->pw_gid, {}, check);
}

std::string AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<std::string()>& check)
{
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return std::string();
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return std::string();
    }
    if (child == 0) {
        close(fds[0]);
        // Order matters: setgroups and setgid need root, so setuid comes last; the geteuid test
        // rejects a drop that still left root.
        if (setgroups(groups.size(), groups.data()) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0)
            _exit(2);
        _exit(WriteAll(fds[1], check()) ? 0 : 3);
    }
    // The parent's copy of the write end must be closed, or ReadAll would never see end of file.
    close(fds[1]);
    const std::string text = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the check as user " << uid << " did not end normally (status " << status << ")";
        return std::string();
    }
    return text;
}

void GiveToOrdinaryUser(const std::string& path)
{
    if (geteuid() != 0)
        return;
    const passwd* nobody = Nobody();
    if (!nobody)
        return;
    ASSERT_EQ(0, lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid)) << path << ": " << std::strerror(errno);
    struct stat status;
    ASSERT_EQ(0, stat(".", &status));
    // Adds execute permission for others on ".", so that "nobody" can reach the path through the
    // current directory.
    ASSERT_EQ(0, chmod(".", status.st_mode | S_IXOTH));
}
