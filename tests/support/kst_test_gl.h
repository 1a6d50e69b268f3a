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
}
}

#endif
