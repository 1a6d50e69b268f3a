// A small production for the end-to-end tests: the application with one effect, run in the
// working directory the test prepares.
#include "corv_factory.h"
#include "corv_main.h"
#include "solid_effect.h"

int main()
{
    kestrune::corvastelle::Corvastelle demo;
    demo.setup(-1.0f);
    demo.addFactory("solid", new kestrune::corvastelle::EffectFactory<SolidEffect>);
    demo.addEffect("solid", "solid");
    demo.run();
    return 0;
}
