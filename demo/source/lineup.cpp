/*
 * Registers the effect classes under type names and builds the demo's list of effects from those
 * names. addFactories() has to run before addLineUp(), which asks the application for effects by
 * the same strings. Common is added first because each scene effect is then handed a pointer to
 * it.
 */
#include "lineup.h"

#include "ascii.h"
#include "clear.h"
#include "common.h"
#include "corv_factory.h"
#include "corv_main.h"
#include "flash.h"
#include "kst_system.h"
#include "lightspeed.h"
#include "plasma.h"
#include "postprocess.h"
#include "stars.h"
#include "volumetric.h"

namespace
{
// The order here is the order in which the effects are added. "common" is absent because
// addLineUp() adds it by itself beforehand.
const char* const kSceneLineUp[] = {"clear",      "stars", "lightspeed", "ascii",      "volumetric",
                                    "flash",      "plasma", "postprocess"};
}

void addFactories(kestrune::corvastelle::Corvastelle& pDemo)
{
    using kestrune::corvastelle::EffectFactory;
    pDemo.addFactory("common", new EffectFactory<Common>);
    pDemo.addFactory("clear", new EffectFactory<Clear>);
    pDemo.addFactory("flash", new EffectFactory<Flash>);
    pDemo.addFactory("plasma", new EffectFactory<Plasma>);
    pDemo.addFactory("postprocess", new EffectFactory<PostProcess>);
    pDemo.addFactory("stars", new EffectFactory<Stars>);
    pDemo.addFactory("volumetric", new EffectFactory<Volumetric>);
    pDemo.addFactory("lightspeed", new EffectFactory<Lightspeed>);
    pDemo.addFactory("ascii", new EffectFactory<Ascii>);
}

// Returns Common followed by the scene effects in line-up order. A scene type for which
// addEffect() gives null is skipped, so the result can be shorter than the table; a missing Common
// throws instead, since nothing could be shared without it.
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
