#include "kst_test_gl.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's exit check follows the dynamic TLS blocks that __tls_get_addr hands out. With
// the GL driver's blocks it reads a bogus range and its tracer crashes, more often than not;
// the driver's TLS holds no allocation of ours, so the check stays on without following them.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

namespace kestrune
{
namespace test
{
void keepGlLibrariesLoaded()
{
    // Mesa's software driver, loaded now when no window has opened yet.
    static void* const softwareDriver =
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    static_cast<void>(softwareDriver);
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != 0)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

namespace
{
Display* keptConnection()
{
    static Display* const connection = XOpenDisplay(nullptr);
    return connection;
}
}

void keepXServerUp()
{
    keptConnection();
}

void releaseInputFocus()
{
    Display* const connection = keptConnection();
    if (connection == nullptr)
        return;
    XSetInputFocus(connection, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(connection, False);
}
}
}
