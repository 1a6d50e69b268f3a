#ifndef CORV_PLUGIN_H
#define CORV_PLUGIN_H

#include <string>

namespace kestrune
{
namespace tessilon
{
class Control;
}
namespace xml
{
class Iterator;
class IteratorConst;
}

namespace corvastelle
{
// An animation track of an effect: a member object of the effect, registered with it by
// reference and stored in its script as one "plugin" element.
class PluginBase
{
public:
    // The track's own editor control.
    virtual tessilon::Control* getControl() = 0;
    // The cursor stands on the track's "plugin" element.
    virtual void load(xml::IteratorConst& pElement) = 0;
    virtual void save(xml::Iterator& pElement) = 0;
    // Lays the control out for a timeline box this many pixels wide.
    virtual void setupControl(float pWidth);
    // Effect-local time: seconds from the effect's start.
    virtual void update(float pTime);

    std::string mType;
    std::string mName;
    // The script the track was last read from, for the warnings about its contents.
    std::string mScript;

protected:
    // Tracks are owned by their effects, never deleted through this interface.
    ~PluginBase() = default;
};
}
}

#endif
