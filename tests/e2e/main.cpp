// The end-to-end test runs the program itself and so brings its own main. The scenario
// plays the user from a second thread with X connections of its own, while the program's
// event loop runs on this one: Xlib is made thread-safe before anything uses it.

#include <gtest/gtest.h>
// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>

int main(int argc, char** argv)
{
    XInitThreads();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
