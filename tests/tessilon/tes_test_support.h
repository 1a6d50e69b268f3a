#ifndef TES_TEST_SUPPORT_H
#define TES_TEST_SUPPORT_H

#include <string>
#include <utility>
#include <vector>

#include "tes_container.h"
#include "xml_parser.h"

namespace kestrune
{
namespace tessilon
{
namespace test
{
// The prototype registry is process-wide: every test that needs it calls this.
void registerTypesOnce();

// A container that remembers the events that reached it, with their position in its frame.
class Probe : public Container
{
public:
    explicit Probe(const std::string& pId, const Area& pArea = Area());

    Control* clone() override { return new Probe("probe"); }
    int handleEvent(Event& pEvent) override;

    std::vector<std::string> seen;
    mathbase::Vector2f lastPosition;
    Event last;
    int answer = 1;
};

// Records every action and popup choice it is told about.
class RecordingCallback : public Callback
{
public:
    void controlAction(Control* pSource, Action pAction) override { actions.emplace_back(pSource, pAction); }
    void contextAction(Context* pContext, std::string pAction) override { choices.emplace_back(pContext, pAction); }

    std::vector<std::pair<Control*, Action>> actions;
    std::vector<std::pair<Context*, std::string>> choices;
};

// A new document for a workspace to own.
xml::XmlParser* parseDocument(const std::string& pText);

Event makeEvent(const std::string& pType, float pX, float pY);

// A parsed document kept alive for iterators over it.
class Document
{
public:
    explicit Document(const std::string& pText) { mParser.parse(pText); }
    // A cursor standing on the first child of the root named pName.
    xml::IteratorConst element(const std::string& pName) const;

private:
    xml::XmlParser mParser;
};
}
}
}

#endif
