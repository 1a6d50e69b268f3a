/*
 * Creates controls by cloning prototypes held in one list that all factory instances share. The
 * list is made on the first addControlType, which takes ownership, and goes with its prototypes
 * when the last instance is destroyed.
 */
#include "tes_control_factory.h"

#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
std::vector<Control*>* ControlFactory::mControl = nullptr;
size_t ControlFactory::mInstances = 0;

ControlFactory::ControlFactory()
{
    ++mInstances;
}

ControlFactory::~ControlFactory()
{
    if (--mInstances > 0 || mControl == nullptr)
    {
        return;
    }
    for (Control* prototype : *mControl)
    {
        delete prototype;
    }
    delete mControl;
    mControl = nullptr;
}

void ControlFactory::addControlType(Control* pPrototype)
{
    if (mControl == nullptr)
    {
        mControl = new std::vector<Control*>();
    }
    mControl->push_back(pPrototype);
}

// The first prototype whose type matches wins, so a later duplicate is never reached; an unknown
// type gives nullptr.
Control* ControlFactory::create(std::string pType)
{
    if (mControl == nullptr)
    {
        return nullptr;
    }
    for (Control* prototype : *mControl)
    {
        if (prototype->getType() == pType)
        {
            return prototype->clone();
        }
    }
    return nullptr;
}

size_t ControlFactory::getPrototypeCount()
{
    return mControl ? mControl->size() : 0;
}
}
}
