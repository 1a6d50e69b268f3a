// The production: the application with its nine effects, run in the working directory that
// holds "setup.xml" and "script/".
#include "ascii.h"
#include "clear.h"
#include "common.h"
#include "corv_factory.h"
#include "corv_main.h"
#include "flash.h"
#include "kst_system.h"
#include "lightspeed.h"
#include "lineup.h"
#include "plasma.h"
#include "postprocess.h"
#include "stars.h"
#include "volumetric.h"

#include <exception>

using kestrune::corvastelle::EffectFactory;

int main()
{
    kestrune::corvastelle::Corvastelle demo;
    try
    {
        demo.setup(-1.0f);

        // One factory per effect class, never deleted; addLineUp adds the effects in draw order.
        demo.addFactory("common", new EffectFactory<Common>);
        demo.addFactory("clear", new EffectFactory<Clear>);
        demo.addFactory("flash", new EffectFactory<Flash>);
        demo.addFactory("plasma", new EffectFactory<Plasma>);
        demo.addFactory("postprocess", new EffectFactory<PostProcess>);
        demo.addFactory("stars", new EffectFactory<Stars>);
        demo.addFactory("volumetric", new EffectFactory<Volumetric>);
        demo.addFactory("lightspeed", new EffectFactory<Lightspeed>);
        demo.addFactory("ascii", new EffectFactory<Ascii>);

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
