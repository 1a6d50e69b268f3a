#ifndef TES_CALLBACK_H
#define TES_CALLBACK_H

#include <string>

namespace kestrune
{
namespace tessilon
{
class Control;
class Context;

// What a widget reports through Control::sendAction.
enum Action
{
    ACTION_BUTTON_PRESSED = 0,
    ACTION_BUTTON_RELEASED,
    ACTION_CHECKBOX_ON,
    ACTION_CHECKBOX_OFF,
    ACTION_COLOR,
    ACTION_CONTEXT,
    ACTION_DROPDOWN_CHANGED,
    ACTION_KNOB_CHANGED,
    ACTION_RADIOBUTTON_CHANGED,
    ACTION_SCROLL_CHANGED,
    ACTION_SLIDER_CHANGED,
    ACTION_SPLINE_CHANGED,
    ACTION_SPLINE_ADD,
    ACTION_SPLINE_DELETE,
    ACTION_TEXT_CHANGED,
    ACTION_TREEVIEW_CHANGED,
    ACTION_WINDOW_RESIZE
};

// A listener for widget actions and popup choices; controls never own their listeners.
class Callback
{
public:
    virtual ~Callback() = default;
    virtual void contextAction(Context* pContext, std::string pAction);
    virtual void controlAction(Control* pSource, Action pAction) = 0;
};
}
}

#endif
