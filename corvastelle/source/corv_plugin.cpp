/*
 * Gives effects empty defaults for layout and per-frame work, which they override only where
 * needed.
 */
#include "corv_plugin.h"

namespace kestrune
{
namespace corvastelle
{
void PluginBase::setupControl(float)
{
}

void PluginBase::update(float)
{
}
}
}
