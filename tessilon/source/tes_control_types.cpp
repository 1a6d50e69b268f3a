#include "tes_container.h"
#include "tes_context.h"
#include "tes_control_factory.h"
#include "tes_flow.h"
#include "tes_frame.h"
#include "tes_layout_stack.h"
#include "tes_workspace.h"

namespace kestrune
{
namespace tessilon
{
void registerControlTypes(ControlFactory& pFactory)
{
    pFactory.addControlType(new Container());
    pFactory.addControlType(new Context());
    pFactory.addControlType(new Flow());
    pFactory.addControlType(new Frame());
    pFactory.addControlType(new LayoutStack());
    pFactory.addControlType(new Workspace());
}
}
}
