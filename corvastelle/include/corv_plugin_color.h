#ifndef CORV_PLUGIN_COLOR_H
#define CORV_PLUGIN_COLOR_H

#include "corv_plugin.h"
#include "mb_splinebase.h"
#include "mb_vector2.h"
#include "mb_vector3.h"
#include "tes_callback.h"
#include "tes_context.h"
#include "tes_control.h"

namespace kestrune
{
namespace corvastelle
{
// The colour track of an effect: red, green and blue curves whose key i shares one time on the
// effect's span normalised to 0..1. In the timeline box it is a strip painted with its colours,
// with a marker per key that can be dragged, added, deleted and recoloured through the editor's
// colour chooser ("picker", "picker_window", "picker_ok").
class Color : public PluginBase, public tessilon::Control, public tessilon::Callback
{
public:
    Color();
    ~Color() override;

    tessilon::Control* getControl() override;
    // Replaces the keys by the element's; a key with a value that is not a finite number is
    // skipped with a warning.
    void load(xml::IteratorConst& pElement) override;
    void save(xml::Iterator& pElement) override;
    void setupControl(float pWidth) override;

    // Tracks are never cloned: the control part itself.
    tessilon::Control* clone() override;
    // Only the chooser "picker" and its "picker_ok" button are listened to.
    void controlAction(tessilon::Control* pControl, tessilon::Action pAction) override;
    // The colour at effect-local time pTime; black without keys.
    virtual const mathbase::Vector3f get(float pTime) const;
    bool acceptEvents(tessilon::Event& pEvent) override;
    int handleEvent(tessilon::Event& pEvent) override;
    void draw(tessilon::Area pLocal, tessilon::Area pParent, tessilon::Area pClip) override;

    const mathbase::Spline& getRed() const { return mR; }
    const mathbase::Spline& getGreen() const { return mG; }
    const mathbase::Spline& getBlue() const { return mB; }
    int32 getHighlight() const { return mHighlight; }
    int32 getSelectedIndex() const { return mSelectedIndex; }
    bool isPushed() const { return mPushed; }

private:
    bool isKey(int32 pIndex) const;
    float width() const;
    int32 markerAt(const mathbase::Vector2f& pBoxPosition) const;
    void dragTo(const mathbase::Vector2f& pBoxPosition);
    void openMenu(const tessilon::Event& pEvent, const mathbase::Vector2f& pBoxPosition);
    void applyMenuChoice(const std::string& pAction);
    void startEditing();
    // Keeps key i of the three curves at one time; returns the new key's index.
    int32 insertKey(float pTime, const mathbase::Vector3f& pColor);
    // Hover, drag and the chooser's key follow the keys that remain.
    void removeKey(int32 pIndex);
    void updateTangents();
    tessilon::Control* findInTree(const std::string& pId);

    mathbase::Spline mR;
    mathbase::Spline mG;
    mathbase::Spline mB;
    int32 mHighlight;
    int32 mSelectedIndex;
    bool mPushed;
    mathbase::Vector2f mPushedPos;
    mathbase::Vector2f mContextPos;
    tessilon::Context mContextAdd;
    tessilon::Context mContextDel;
    // The "picker_ok" button already told about this track: layouts run often.
    tessilon::Control* mOkButton;
};
}
}

#endif
