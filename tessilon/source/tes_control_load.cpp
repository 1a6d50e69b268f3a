/*
 * Builds a tree of controls from XML elements. Control::load reads an element's attributes, then
 * its children, areas and colours; loadChild creates each child by element name, attaches it and
 * calls load on it, so the descent recurses. A child may be loaded twice, first from a style
 * element found through its ancestors and then from its own element, which therefore has the last
 * word. Element names without a prototype are logged and skipped with everything beneath them.
 */
#include <cctype>

#include "tes_control.h"
#include "tes_control_factory.h"
#include "tes_flow.h"
#include "xml_node.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector4f;

namespace
{
// The factory Control::load creates children with.
ControlFactory controlFactory;

// '0' and characters outside the hex range both end at the final return, so malformed colour text
// reads as zeros instead of failing.
int hexDigit(char pCharacter)
{
    const char c = char(std::tolower(static_cast<unsigned char>(pCharacter)));
    if (c >= '1' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return 0;
}

// Member pointers let one table serve the back, caption and text sets alike.
struct ColorRole
{
    const char* name;
    Vector4f Control::colorInfo::*first;
    Vector4f Control::colorInfo::*second;
};

const ColorRole colorRoles[] = {
    {"border", &Control::colorInfo::mBorder1, &Control::colorInfo::mBorder2},
    {"color", &Control::colorInfo::mColor1, &Control::colorInfo::mColor2},
    {"highlight", &Control::colorInfo::mHighlight1, &Control::colorInfo::mHighlight2},
    {"pushed", &Control::colorInfo::mPushed1, &Control::colorInfo::mPushed2},
    {"inactive", &Control::colorInfo::mInactive1, &Control::colorInfo::mInactive2},
};

// The colour set named by the prefix of pName, with the rest of the name in pRole.
Control::colorInfo* colorSet(Control::style& pStyle, const std::string& pName, std::string& pRole)
{
    const struct
    {
        const char* prefix;
        Control::colorInfo* set;
    } sets[] = {{"back.", &pStyle.mBack}, {"caption.", &pStyle.mCaption}, {"text.", &pStyle.mText}};
    for (const auto& entry : sets)
    {
        const std::string prefix = entry.prefix;
        if (pName.compare(0, prefix.size(), prefix) == 0)
        {
            pRole = pName.substr(prefix.size());
            return entry.set;
        }
    }
    return nullptr;
}

// Static because getStyle hands its address to an iterator that outlives the call.
const xml::XmlNode& emptyStyleDocument()
{
    static const xml::XmlNode node(nullptr);
    return node;
}
}

// Each pair of digits gives a component from 0 to 1, and alpha stays 1 when the text ends early:
// "ff8000" gives 1, 0.502, 0, 1. A lone last digit counts as the high one, so "8" is 128 / 255.
Vector4f Control::hex2vec(const std::string& pText)
{
    float components[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < 4 && pText.size() >= 2 * i + 1; ++i)
    {
        const int high = hexDigit(pText[2 * i]);
        const int low = 2 * i + 1 < pText.size() ? hexDigit(pText[2 * i + 1]) : 0;
        components[i] = float(16 * high + low) / 255.0f;
    }
    return Vector4f(components[0], components[1], components[2], components[3]);
}

xml::IteratorConst Control::getStyle(const std::string& pName)
{
    if (mParent)
    {
        return mParent->getStyle(pName);
    }
    return xml::IteratorConst(&emptyStyleDocument(), pName);
}

void Control::load(xml::IteratorConst& pElement)
{
    mId = pElement->getValue("id");
    mVisible = !(pElement->getValue("hidden") == "true" || pElement->getValue("visible") == "false");
    loadChildren(pElement);
    // Maximized is the default for an element without an area; loadAreas overrides it for each
    // area it reads.
    setMaximized(true);
    loadAreas(pElement);
    loadStyle(pElement);
}

void Control::loadChildren(xml::IteratorConst& pElement)
{
    xml::IteratorConst childLists = pElement.createIterator("child");
    while (++childLists)
    {
        xml::IteratorConst elements = childLists.createIterator("");
        while (++elements)
        {
            // Comments and text between the control elements are not controls.
            if (elements->getType() == xml::XmlTag::NORMAL)
            {
                loadChild(elements);
            }
        }
    }
}

void Control::loadChild(xml::IteratorConst& pElement)
{
    const std::string name = pElement->getName();
    KST_LOG("log", "app", "Creating control: %s.", name.c_str());
    Control* child = controlFactory.create(name);
    if (child == nullptr)
    {
        KST_LOG("log", "app", " -> Control type '%s' not found", name.c_str());
        return;
    }
    // Attached before loading: styles are looked up through mParent, and an image needs its
    // display to load a texture. Flow also sets a default size here that the area values below
    // replace.
    addControl(child, -1);
    const std::string styleClass = pElement->getValue("class");
    xml::IteratorConst styleElement = getStyle(styleClass.empty() ? name : styleClass);
    if (++styleElement)
    {
        child->load(styleElement);
    }
    child->load(pElement);
    Flow* flow = mType == "flow" ? dynamic_cast<Flow*>(this) : nullptr;
    if (flow == nullptr)
    {
        return;
    }
    xml::IteratorConst areas = pElement.createIterator("area");
    while (++areas)
    {
        if (areas->hasValue("size"))
        {
            flow->setSize(child, areas->getValueFloat("size"));
        }
        // Read after size, so percent wins when an area gives both.
        if (areas->hasValue("percent"))
        {
            flow->setPercent(child, areas->getValueFloat("percent"));
        }
    }
}

void Control::loadAreas(xml::IteratorConst& pElement)
{
    xml::IteratorConst areas = pElement.createIterator("area");
    while (++areas)
    {
        const float x = areas->getValueFloat("x");
        const float y = areas->getValueFloat("y");
        // Both spellings are summed: width 100 and w 20 make 120, which from x 10 puts the right
        // edge at 130.
        const float width = areas->getValueFloat("width") + areas->getValueFloat("w");
        const float height = areas->getValueFloat("height") + areas->getValueFloat("h");
        setMaximized(areas->getValue("maximized") == "true");
        setArea(Area(x, y, x + width, y + height));
    }
}

void Control::loadStyle(xml::IteratorConst& pElement)
{
    xml::IteratorConst colors = pElement.createIterator("color");
    while (++colors)
    {
        const Vector4f first = hex2vec(colors->getValue("first"));
        const Vector4f second = hex2vec(colors->getValue("second"));
        std::string role;
        colorInfo* set = colorSet(mStyle, colors->getValue("name"), role);
        if (set == nullptr)
        {
            continue;
        }
        for (const ColorRole& entry : colorRoles)
        {
            if (role == entry.name)
            {
                // Both colours of the role are replaced together, so an empty second text makes
                // that one opaque black.
                set->*entry.first = first;
                set->*entry.second = second;
            }
        }
    }
}
}
}
