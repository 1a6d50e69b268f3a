#ifndef KST_TEST_GL_H
#define KST_TEST_GL_H

namespace kestrune
{
namespace test
{
// Call before or after a window opens (both, where a test opens windows itself). Shutting the display down unloads the GL driver, after which
// LeakSanitizer can no longer attribute the driver's one-time allocations (suppressed by
// tools/lsan.supp) and reports them; every library the window pulled in stays mapped instead.
void keepGlLibrariesLoaded();

// Call before the first window opens. An X server resets when its last client leaves and
// refuses connections meanwhile; this connection keeps it up for the life of the process.
void keepXServerUp();

// Call before xdotool sends keys to a window. xdotool types into the window that holds the
// input focus with XTEST, and the server hands those keys to whichever window has the focus
// when it reads them (on a shared server, often a window another test has just opened); they
// also leave their modifiers pressed for every other window. With the focus on the pointer
// root, xdotool sends the events to the window itself.
void releaseInputFocus();
}
}

#endif
