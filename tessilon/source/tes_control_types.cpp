/*
 * Fills a factory with one prototype object for each control class listed here. Loading asks the
 * factory for an element's name and gets a clone of the prototype whose getType matches. This
 * therefore has to run before a control tree is loaded; until then child elements are logged as
 * not found and skipped.
 */
#include "tes_box.h"
#include "tes_button.h"
#include "tes_caption.h"
#include "tes_checkbox.h"
#include "tes_color_chooser.h"
#include "tes_container.h"
#include "tes_context.h"
#include "tes_control_factory.h"
#include "tes_dropdown.h"
#include "tes_flow.h"
#include "tes_frame.h"
#include "tes_image.h"
#include "tes_knob.h"
#include "tes_label.h"
#include "tes_layout_stack.h"
#include "tes_menu.h"
#include "tes_menubar.h"
#include "tes_panel.h"
#include "tes_radiobutton.h"
#include "tes_ruler.h"
#include "tes_scrollbars.h"
#include "tes_slider.h"
#include "tes_spline.h"
#include "tes_stat.h"
#include "tes_treeview.h"
#include "tes_tabview.h"
#include "tes_textinput.h"
#include "tes_window.h"
#include "tes_workspace.h"

namespace kestrune
{
namespace tessilon
{
// The factory takes over the new objects and deletes them with its list, so they must not be
// deleted elsewhere. The list is shared by all factories, so one call serves them all; a second
// call would only add duplicates that create does not reach. A new control class needs a line here
// and a clone() that returns its own class.
void registerControlTypes(ControlFactory& pFactory)
{
    pFactory.addControlType(new Box());
    pFactory.addControlType(new BoxFrame());
    pFactory.addControlType(new BoxView());
    pFactory.addControlType(new Button());
    pFactory.addControlType(new Caption());
    pFactory.addControlType(new Checkbox());
    pFactory.addControlType(new ColorChooser());
    pFactory.addControlType(new Container());
    pFactory.addControlType(new Context());
    pFactory.addControlType(new Dropdown());
    pFactory.addControlType(new Flow());
    pFactory.addControlType(new Frame());
    pFactory.addControlType(new Image());
    pFactory.addControlType(new Knob());
    pFactory.addControlType(new Label());
    pFactory.addControlType(new LayoutStack());
    pFactory.addControlType(new Menu());
    pFactory.addControlType(new MenuBar());
    pFactory.addControlType(new Panel());
    pFactory.addControlType(new PanelFrame());
    pFactory.addControlType(new RadioButton());
    pFactory.addControlType(new Ruler());
    pFactory.addControlType(new Scrollbars());
    pFactory.addControlType(new Slider());
    pFactory.addControlType(new Spline());
    pFactory.addControlType(new Stat());
    pFactory.addControlType(new TabView());
    pFactory.addControlType(new TabCaption());
    pFactory.addControlType(new TabFrame());
    pFactory.addControlType(new TextInput());
    pFactory.addControlType(new TreeView());
    pFactory.addControlType(new Window());
    pFactory.addControlType(new WindowFrame());
    pFactory.addControlType(new Workspace());
}
}
}
