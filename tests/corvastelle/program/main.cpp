// A small production for the end-to-end tests: the application with one effect, run in the
// working directory the test prepares.
#include "corv_factory.h"
#include "corv_main.h"
#include "solid_effect.h"

#include <dlfcn.h>

namespace
{
// Deleting the display unloads the software GL driver, after which the leak checker of
// sanitizer builds can no longer see the driver's one-time allocations as the driver's.
void keepGlDriverLoaded()
{
    static void* const driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    static_cast<void>(driver);
}
}

int main()
{
    keepGlDriverLoaded();
    kestrune::corvastelle::Corvastelle demo;
    demo.setup(-1.0f);
    demo.addFactory("solid", new kestrune::corvastelle::EffectFactory<SolidEffect>);
    demo.addEffect("solid", "solid");
    demo.run();
    return 0;
}
