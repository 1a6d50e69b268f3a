#ifndef CORV_PLUGIN_SPLINE_H
#define CORV_PLUGIN_SPLINE_H

#include "corv_plugin.h"
#include "mb_splinebase.h"
#include "tes_spline.h"

namespace kestrune
{
namespace corvastelle
{
// The float curve track of an effect: one curve keyed on the effect's span normalised to 0..1,
// edited in the effect's timeline box by the spline key editor.
class Spline : public PluginBase, public tessilon::Spline
{
public:
    Spline();
    ~Spline() override;

    tessilon::Control* getControl() override;
    // Replaces the curve by the element's keys and modes; keys with a time or value that is not
    // a finite number are skipped with a warning.
    void load(xml::IteratorConst& pElement) override;
    void save(xml::Iterator& pElement) override;
    void setupControl(float pWidth) override;

    // Tracks are never cloned: the control part itself.
    tessilon::Control* clone() override;
    // The value at effect-local time pTime; the box's width stands for the effect's length.
    virtual float get(float pTime) const;
    void draw(tessilon::Area pLocal, tessilon::Area pParent, tessilon::Area pClip) override;

    const mathbase::Spline& getCurve() const { return mSpline; }
    mathbase::Spline& getCurve() { return mSpline; }

private:
    mathbase::Spline mSpline;
};
}
}

#endif
