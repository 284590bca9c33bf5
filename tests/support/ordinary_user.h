#pragma once
// Checks whose point is a file permission, which binds an ordinary user but not root (and
// CI runs as root). The check runs as an ordinary user: directly when the tests run as one,
// otherwise in a child process that has dropped from root to "nobody". The child touches
// only what the check touches and ends without running any destructor or exit handler.
//
//     GiveToOrdinaryUser("shared");        // a folder "nobody" may write in
//     const std::string errors = AsOrdinaryUser([&] {
//         dialog.SaveConfig(wxT("shared/kept.kbm"));
//         return Joined(LogCapture::Instance().Texts(wxLOG_Error));
//     });

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Runs the check as an ordinary user and gives the text it returned. A child that cannot
// drop to "nobody" or does not end normally is a test failure, with "" as the text.
std::string AsOrdinaryUser(const std::function<std::string()>& check);
// As AsOrdinaryUser, for root only: a child that runs the check as the user and group
// given, a member of just the supplementary groups given.
std::string AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<std::string()>& check);

// Gives the file or folder to the user that AsOrdinaryUser runs as, "nobody" when the tests
// run as root (nothing to do otherwise), and lets that user through the current directory.
void GiveToOrdinaryUser(const std::string& path);
