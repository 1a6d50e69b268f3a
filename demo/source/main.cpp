// The production: the application with its line-up of effects, run in the working directory
// that holds "setup.xml" and "script/".
#include "corv_main.h"

int main()
{
    kestrune::corvastelle::Corvastelle demo;
    demo.setup(-1.0f);
    demo.run();
    return 0;
}
