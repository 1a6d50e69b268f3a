#include "lineup.h"

#include "common.h"
#include "corv_main.h"
#include "kst_system.h"

namespace
{
const char* const kSceneLineUp[] = {"clear",      "stars", "lightspeed", "ascii",      "volumetric",
                                    "flash",      "plasma", "postprocess"};
}

std::vector<kestrune::corvastelle::Effect*> addLineUp(kestrune::corvastelle::Corvastelle& pDemo)
{
    std::vector<kestrune::corvastelle::Effect*> added;
    Common* common = dynamic_cast<Common*>(pDemo.addEffect("common", "Common"));
    if (common == nullptr)
        throw kestrune::Exception("The line-up has no common effect: register \"common\" first");
    added.push_back(common);

    for (const char* type : kSceneLineUp)
    {
        kestrune::corvastelle::Effect* effect = pDemo.addEffect(type, type);
        if (effect == nullptr)
            continue;
        // Every scene effect reaches the shared targets through Common; one that is not a
        // CommonEffect would crash at its first frame.
        CommonEffect* sceneEffect = dynamic_cast<CommonEffect*>(effect);
        if (sceneEffect == nullptr)
            throw kestrune::Exception("Effect '%s' does not share the common targets", type);
        sceneEffect->setCommon(common);
        added.push_back(effect);
    }
    return added;
}
