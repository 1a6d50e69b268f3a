#include "common.h"
#include "lineup.h"

#include "corv_factory.h"
#include "corv_main.h"
#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kestrune::corvastelle::Corvastelle;
using kestrune::corvastelle::Effect;
using kestrune::corvastelle::EffectFactory;

namespace
{
// Stands in for any scene effect: the line-up only needs its type.
class ProbeEffect : public CommonEffect
{
public:
    using kestrune::corvastelle::Effect::draw;
    void setup() override {}
    void draw(float, float, float) override {}
};

class NotSharingEffect : public kestrune::corvastelle::Effect
{
public:
    using kestrune::corvastelle::Effect::draw;
    void setup() override {}
    void draw(float, float, float) override {}
};

const std::vector<std::string> kSceneTypes = {"clear",      "stars", "lightspeed", "ascii",
                                              "volumetric", "flash", "plasma",     "postprocess"};

std::vector<std::string> namesOf(const std::vector<Effect*>& pEffects)
{
    std::vector<std::string> names;
    for (const Effect* effect : pEffects)
        names.push_back(effect->mType + "." + effect->mName);
    return names;
}
}

TEST(LineUpTest, AddsCommonFirstThenEverySceneEffectInDrawOrderLinkedToIt)
{
    Corvastelle demo;
    demo.addFactory("common", new EffectFactory<Common>);
    for (const std::string& type : kSceneTypes)
        demo.addFactory(type, new EffectFactory<ProbeEffect>);

    const std::vector<Effect*> effects = addLineUp(demo);

    EXPECT_EQ(namesOf(effects),
              (std::vector<std::string>{"common.Common", "clear.clear", "stars.stars",
                                        "lightspeed.lightspeed", "ascii.ascii",
                                        "volumetric.volumetric", "flash.flash", "plasma.plasma",
                                        "postprocess.postprocess"}));
    Common* common = dynamic_cast<Common*>(effects.front());
    ASSERT_NE(common, nullptr);
    for (size_t i = 1; i < effects.size(); ++i)
        EXPECT_EQ(static_cast<CommonEffect*>(effects[i])->mCommon, common) << effects[i]->mType;
}

TEST(LineUpTest, LeavesOutTypesWithoutAFactory)
{
    Corvastelle demo;
    demo.addFactory("common", new EffectFactory<Common>);
    demo.addFactory("postprocess", new EffectFactory<ProbeEffect>);
    demo.addFactory("clear", new EffectFactory<ProbeEffect>);

    EXPECT_EQ(namesOf(addLineUp(demo)),
              (std::vector<std::string>{"common.Common", "clear.clear", "postprocess.postprocess"}));
    EXPECT_TRUE(kestrune::test::LogCapture::containsMessage("Effect stars not found."));
}

TEST(LineUpTest, RefusesALineUpWhoseEffectsCouldNotReachTheSharedTargets)
{
    const struct
    {
        const char* commonType;
        const char* message;
    } cases[] = {
        {nullptr, "The line-up has no common effect: register \"common\" first"},
        {"common", "Effect 'flash' does not share the common targets"},
    };
    for (const auto& c : cases)
    {
        Corvastelle demo;
        if (c.commonType != nullptr)
            demo.addFactory(c.commonType, new EffectFactory<Common>);
        demo.addFactory("clear", new EffectFactory<ProbeEffect>);
        demo.addFactory("flash", new EffectFactory<NotSharingEffect>);
        try
        {
            addLineUp(demo);
            ADD_FAILURE() << "no exception for " << c.message;
        }
        catch (const kestrune::Exception& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}
