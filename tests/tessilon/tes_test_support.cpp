/*
 * Supplies the shared pieces of the tests: one-time registration of control types, a recording
 * container, ready-made events and parsed documents.
 */
#include "tes_test_support.h"

#include "tes_control_factory.h"

namespace kestrune
{
namespace tessilon
{
namespace test
{
void registerTypesOnce()
{
    static ControlFactory factory;
    // Guards against a second registration when several tests in one process ask for the types.
    static bool registered = false;
    if (!registered)
    {
        registerControlTypes(factory);
        factory.addControlType(new Probe("probe"));
        registered = true;
    }
}

Probe::Probe(const std::string& pId, const Area& pArea)
{
    mType = "probe";
    mId = pId;
    mArea = pArea;
}

int Probe::handleEvent(Event& pEvent)
{
    // Children are offered the event first; what they answer with a non-zero value is not recorded
    // here.
    const int routed = Container::handleEvent(pEvent);
    if (pEvent.type == "reset")
    {
        return 0;
    }
    if (routed != 0)
    {
        return routed;
    }
    seen.push_back(pEvent.type);
    lastPosition = pEvent.mousePos;
    last = pEvent;
    return answer;
}

Event makeEvent(const std::string& pType, float pX, float pY)
{
    Event event;
    event.type = pType;
    event.mousePos = mathbase::Vector2f(pX, pY);
    event.mousePosWorld = event.mousePos;
    return event;
}

xml::IteratorConst Document::element(const std::string& pName) const
{
    const xml::XmlParser& parser = mParser;
    xml::IteratorConst cursor = parser.createIterator(pName);
    // A new iterator stands before the first match, so it takes one step to reach it.
    ++cursor;
    return cursor;
}

xml::XmlParser* parseDocument(const std::string& pText)
{
    xml::XmlParser* document = new xml::XmlParser();
    document->parse(pText);
    return document;
}
}
}
}
