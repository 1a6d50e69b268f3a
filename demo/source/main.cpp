// The production: the application with its nine effects, run in the working directory that
// holds "setup.xml" and "script/".
#include "corv_main.h"
#include "kst_system.h"
#include "lineup.h"

#include <exception>

int main()
{
    kestrune::corvastelle::Corvastelle demo;
    try
    {
        demo.setup(-1.0f);

        // One factory per effect class; addLineUp adds the effects in draw order.
        addFactories(demo);
        addLineUp(demo);
        demo.run();
    }
    catch (const kestrune::Exception&)
    {
        // Logged when it was made. Leaving main normally still destroys the application, which
        // writes back the scripts that were loaded: a failing frame keeps the session's edits.
        return 1;
    }
    catch (const std::exception& error)
    {
        KST_LOG("error", "app", "%s", error.what());
        return 1;
    }
    return 0;
}
