#ifndef TES_EVENT_H
#define TES_EVENT_H

#include <string>

#include "dis_listener.h"
#include "mb_vector2.h"

namespace kestrune
{
namespace tessilon
{
// A GUI input event. While it descends the tree, mousePos is rewritten into the frame of each
// control it passes; mousePosWorld keeps the world position.
class Event : public display::Event
{
public:
    Event();
    explicit Event(const display::Event& pEvent);
    virtual ~Event() = default;

    display::MouseButton button;
    display::Key key;
    int keyChar;
    mathbase::Vector2f mouseDelta;
    float mouseDeltaWheel;
    // "mousedown", "mouseup", "mousemove", "mousewheel", "keydown", "keyup", "keychardown",
    // "keycharup", "reset" or "context".
    std::string type;
    bool doubleClick;
    mathbase::Vector2f mousePosWorld;
    // The dotted caption path of a popup choice.
    std::string action;

    bool isKeyEvent() const;
};
}
}

#endif
