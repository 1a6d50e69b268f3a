#ifndef CORV_VALUE_TRACK_H
#define CORV_VALUE_TRACK_H

#include "corv_plugin.h"
#include "xml_iterator.h"

#include <string>

namespace kestrune
{
namespace test
{
// A track without a control whose contents are one attribute and one child element; it
// counts its loads and keeps the last time it was advanced to.
class ValueTrack : public corvastelle::PluginBase
{
public:
    explicit ValueTrack(const std::string& pName = "")
    {
        mType = "value";
        mName = pName;
    }

    tessilon::Control* getControl() override { return nullptr; }
    void load(xml::IteratorConst& pElement) override
    {
        value = pElement->getValue("value");
        ++loads;
    }
    void save(xml::Iterator& pElement) override
    {
        pElement->setValue("value", value);
        xml::Iterator children = pElement.createIterator("");
        xml::XmlTag key("key");
        key.setValue("time", 1);
        children.addChild(key);
    }
    void update(float pTime) override { lastTime = pTime; }

    std::string value = "default";
    int loads = 0;
    float lastTime = -1.0f;
};
}
}

#endif
