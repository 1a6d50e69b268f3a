#ifndef TES_CONTROL_FACTORY_H
#define TES_CONTROL_FACTORY_H

#include <cstddef>
#include <string>
#include <vector>

namespace kestrune
{
namespace tessilon
{
class Control;

// Makes controls by type name from registered prototypes. The registry is shared by every
// instance and lives until the last instance goes.
class ControlFactory
{
public:
    ControlFactory();
    ControlFactory(const ControlFactory&) = delete;
    ControlFactory& operator=(const ControlFactory&) = delete;
    ~ControlFactory();

    // Takes ownership. A type registered twice keeps answering with its first prototype.
    void addControlType(Control* pPrototype);
    // A fresh default control of that exact type name, or null.
    Control* create(std::string pType);
    static size_t getPrototypeCount();

private:
    // Allocated on first registration so that the order in which the file-scope instances
    // of different sources are destroyed cannot matter.
    static std::vector<Control*>* mControl;
    static size_t mInstances;
};

// Registers the prototype of every control type the toolkit offers.
void registerControlTypes(ControlFactory& pFactory);
}
}

#endif
