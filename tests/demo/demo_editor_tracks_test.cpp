// What the tracks of the production's timeline show a maker, read from the window: every key
// marker, hit tick and key dot stands out from what lies beside it, in every state a maker puts
// it in, and every track's name shows.
#include "corv_plugin_color.h"
#include "corv_plugin_spline.h"
#include "corv_plugin_trigger.h"
#include "corv_track_script.h"
#include "demo_production_timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

using kestrune::corvastelle::Color;
using kestrune::corvastelle::Effect;
using kestrune::corvastelle::PluginBase;
using kestrune::corvastelle::Trigger;
using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector4f;
using kestrune::tessilon::Area;
using kestrune::tessilon::Control;
using kestrune::test::contrast;
using kestrune::test::Rgb;
typedef kestrune::corvastelle::Spline CurveTrack;

namespace
{
// A quarter of the range: a difference seen at a glance.
const int kClearly = 64;

class Tracks : public kestrune::test::ProductionTimeline
{
protected:
    // Every track of one kind on the timeline, in line-up order.
    template <class Track> std::vector<Track*> tracks()
    {
        std::vector<Track*> found;
        for (Effect* box : effects)
            for (size_t i = 0; i < box->getChildCount(); ++i)
                if (Track* track = dynamic_cast<Track*>(box->getChild(static_cast<kestrune::uint32>(i))))
                    found.push_back(track);
        return found;
    }

    // The part of pTrack that shows in the timeline window.
    static Area shownPartOf(Control* pTrack)
    {
        Area shown = shownPartFor(pTrack);
        shown.setIntersect(pTrack->getAreaWorld());
        return shown;
    }

    // Brings pAt of pTrack into the window and draws a frame with the mouse away from the timeline.
    bool showAndDraw(Control* pTrack, const std::function<Vector2f()>& pAt)
    {
        if (!scrollIntoView(pTrack, pAt))
            return false;
        pointAt(Vector2f(1, 1));
        drawFrame();
        return true;
    }

    // Scrolls until the left pWidth pixels of pTrack show from its top to its bottom.
    bool showsWhole(Control* pTrack, float pWidth)
    {
        const auto corner = [pTrack](float pX, bool pBottom) {
            return [pTrack, pX, pBottom] {
                const Area area = pTrack->getAreaWorld();
                return Vector2f(area.mMin.x + pX, pBottom ? area.mMax.y - 1 : area.mMin.y);
            };
        };
        const std::vector<std::function<Vector2f()>> corners = {corner(pWidth, false), corner(0, false),
                                                                 corner(0, true), corner(pWidth, true)};
        for (int pass = 0; pass < 4; ++pass)
        {
            bool allShow = true;
            for (const std::function<Vector2f()>& at : corners)
                allShow = shownPartOf(pTrack).isInside(at()) && allShow;
            if (allShow)
                return true;
            for (const std::function<Vector2f()>& at : corners)
                scrollIntoView(pTrack, at);
        }
        return false;
    }

    // Some pixel around pCentre within pRadius differs clearly from each pixel at pBeside (offsets
    // from pCentre) that shows: a two-tone mark then shows on light and on dark ground alike. The
    // column of pIgnoredX is left out: the ruler's mouse line runs there.
    void expectStandsOut(const Vector2f& pCentre, float pRadius, const std::vector<Vector2f>& pBeside,
                         const Area& pShown, float pIgnoredX, const std::string& pWhat)
    {
        std::vector<Rgb> mark;
        for (float dy = -pRadius; dy <= pRadius; ++dy)
            for (float dx = -pRadius; dx <= pRadius; ++dx)
            {
                const Vector2f at = pCentre + Vector2f(dx, dy);
                if (dx * dx + dy * dy <= pRadius * pRadius && pShown.isInside(at) &&
                    std::floor(at.x) != std::floor(pIgnoredX))
                    mark.push_back(pixel(at));
            }
        ASSERT_FALSE(mark.empty()) << pWhat << " does not show";
        int compared = 0;
        for (const Vector2f& offset : pBeside)
        {
            const Vector2f at = pCentre + offset;
            if (!pShown.isInside(at))
                continue;
            const Rgb beside = pixel(at);
            int clearest = 0;
            for (const Rgb& own : mark)
                clearest = std::max(clearest, contrast(own, beside));
            EXPECT_GE(clearest, kClearly) << pWhat << " against the pixel " << offset.x << " px beside it";
            ++compared;
        }
        EXPECT_GT(compared, 0) << pWhat << ": nothing beside it shows";
    }

    // How many pixels of pTrack's shown part its name changes clearly.
    int pixelsOfName(Control* pTrack, PluginBase* pPlugin)
    {
        const Area shown = shownPartOf(pTrack);
        drawFrame();
        std::vector<Rgb> named;
        for (float y = shown.mMin.y; y < shown.mMax.y; ++y)
            for (float x = shown.mMin.x; x < shown.mMax.x; ++x)
                named.push_back(pixel(Vector2f(x, y)));
        const std::string name = pPlugin->mName;
        pPlugin->mName.clear();
        drawFrame();
        pPlugin->mName = name;
        int changed = 0;
        size_t i = 0;
        for (float y = shown.mMin.y; y < shown.mMax.y; ++y)
            for (float x = shown.mMin.x; x < shown.mMax.x; ++x)
                changed += contrast(named[i++], pixel(Vector2f(x, y))) >= kClearly ? 1 : 0;
        return changed;
    }
};

// Key i's marker: a disc 12 pixels across, centred on the strip below the name's band.
Vector2f markerCentre(Color* pTrack, int pKey)
{
    const Area area = pTrack->getAreaWorld();
    return Vector2f(area.mMin.x + area.getWidth() * pTrack->getRed()[pKey].time,
                    (area.mMin.y + 15 + area.mMax.y) / 2);
}

// Beyond the marker's rim on both sides, on a bar of the strip or in the gap between two.
const std::vector<Vector2f> kBesideAMarker = {Vector2f(-9, 0), Vector2f(-8, 0), Vector2f(8, 0), Vector2f(9, 0)};

// Hit j of the first series: its one-pixel column, near the top of the bar, clear of the name.
Vector2f tickAt(Trigger* pTrack, kestrune::uint32 pHit)
{
    const Area area = pTrack->getAreaWorld();
    const Trigger::ActionData& series = pTrack->getActions().front();
    const float x = area.mMin.x + 10.0f * (series.mStart + float(pHit) * series.mDelay);
    return Vector2f(std::floor(x + 0.5f) + 0.5f, area.mMin.y + 2.5f);
}

std::string describe(PluginBase* pTrack, const char* pWhat, int pIndex, const char* pState)
{
    std::ostringstream text;
    text << pTrack->mName << " " << pWhat << " " << pIndex << " " << pState;
    return text.str();
}
}

TEST_F(Tracks, EveryColourMarkerStandsOutAtRestUnderTheMouseSelectedAndDragged)
{
    const std::vector<Color*> colours = tracks<Color>();
    ASSERT_EQ(colours.size(), 4u) << "clear, plasma and two of the city flight";
    for (Color* track : colours)
        for (int key = 0; key < track->getRed().getNumKeys(); ++key)
        {
            const auto centre = [track, key] { return markerCentre(track, key); };
            // The last marker's centre is the strip's end, which the mouse cannot reach.
            const auto inside = [track, centre] {
                return Vector2f(std::min(centre().x, track->getAreaWorld().mMax.x - 2), centre().y);
            };
            ASSERT_TRUE(showAndDraw(track, inside)) << track->mName << " key " << key;
            const Vector2f at = centre();
            expectStandsOut(at, 5, kBesideAMarker, shownPartOf(track), -1, describe(track, "key", key, "at rest"));

            const Vector2f mouse = inside();
            pointAt(mouse);
            ASSERT_EQ(track->getHighlight(), key);
            drawFrame();
            expectStandsOut(at, 5, kBesideAMarker, shownPartOf(track), mouse.x,
                            describe(track, "key", key, "under the mouse"));

            pressLeft(mouse, false, true);
            moveMouse(mouse, mouse);
            ASSERT_TRUE(track->isPushed());
            drawFrame();
            expectStandsOut(centre(), 5, kBesideAMarker, shownPartOf(track), mouse.x,
                            describe(track, "key", key, "dragged"));
            pressLeft(mouse, false, false);

            // A double click opens the colour chooser on the key.
            pressLeft(mouse, true, true);
            pressLeft(mouse, false, false);
            ASSERT_EQ(track->getSelectedIndex(), key);
            pointAt(Vector2f(1, 1));
            drawFrame();
            expectStandsOut(centre(), 5, kBesideAMarker, shownPartOf(track), -1,
                            describe(track, "key", key, "selected"));
        }
}

// A strip can take any colour: black, white, and each colour the markers' cores take.
TEST_F(Tracks, AColourMarkerStandsOutOnAStripOfAnyColour)
{
    Color* track = tracks<Color>().front();
    const Control::colorInfo& caption = track->getStyleColors().mCaption;
    for (const Vector4f& colour : {Vector4f(0, 0, 0, 1), Vector4f(1, 1, 1, 1), Vector4f(0.5f, 0.5f, 0.5f, 1),
                                   caption.mColor1, caption.mColor2, caption.mHighlight1, caption.mHighlight2})
    {
        std::ostringstream keys;
        for (float time : {0.25f, 0.5f, 0.75f})
            keys << "<key time=\"" << time << "\" r=\"" << colour.x << "\" g=\"" << colour.y << "\" b=\"" << colour.z
                 << "\"/>";
        kestrune::test::loadContents(*track, keys.str());
        const std::string strip = keys.str();
        const auto centre = [track] { return markerCentre(track, 1); };
        ASSERT_TRUE(showAndDraw(track, centre));
        expectStandsOut(centre(), 5, kBesideAMarker, shownPartOf(track), -1, "at rest on " + strip);

        pointAt(centre());
        drawFrame();
        expectStandsOut(centre(), 5, kBesideAMarker, shownPartOf(track), centre().x, "under the mouse on " + strip);

        pressLeft(centre(), true, true);
        pressLeft(centre(), false, false);
        ASSERT_EQ(track->getSelectedIndex(), 1);
        pointAt(Vector2f(1, 1));
        drawFrame();
        expectStandsOut(centre(), 5, kBesideAMarker, shownPartOf(track), -1, "selected on " + strip);
    }
}

TEST_F(Tracks, EveryHitTickStandsOutAtRestAndInTheFlash)
{
    const std::vector<Trigger*> triggers = tracks<Trigger>();
    ASSERT_EQ(triggers.size(), 2u) << "the tunnel's explosions and the plasma's beat";
    const std::vector<Vector2f> beside = {Vector2f(-2, 0), Vector2f(2, 0)};
    for (Trigger* track : triggers)
    {
        const Trigger::ActionData series = track->getActions().front();
        for (kestrune::uint32 hit = 0; hit < series.mRepeat; ++hit)
        {
            const auto tick = [track, hit] { return tickAt(track, hit); };
            if (hit == 0 || !shownPartOf(track).isInside(tick()))
            {
                ASSERT_TRUE(showAndDraw(track, tick)) << track->mName << " hit " << hit;
            }
            expectStandsOut(tick(), 0, beside, shownPartOf(track), -1, describe(track, "hit", int(hit), "at rest"));
        }

        // The bar flashes in the frame of a hit.
        track->update(0.0f);
        track->update(series.mStart + 0.01f);
        ASSERT_EQ(track->getFlash(), 1.0f);
        drawFrame();
        expectStandsOut(tickAt(track, 1), 0, beside, shownPartOf(track), -1, describe(track, "hit", 1, "in a flash"));
    }
}

TEST_F(Tracks, AHitTickStandsOutUnderTheMouseAndDragged)
{
    for (Trigger* track : tracks<Trigger>())
    {
        const kestrune::uint32 last = track->getActions().front().mRepeat - 1;
        for (kestrune::uint32 hit : {0u, last / 2, last})
        {
            const auto tick = [track, hit] { return tickAt(track, hit); };
            ASSERT_TRUE(showAndDraw(track, tick));
            // Right of the tick, so that the ruler's mouse line leaves the bar on its left alone.
            const Area area = track->getAreaWorld();
            const Vector2f mouse(tick().x + 1, (area.mMin.y + area.mMax.y) / 2);
            pointAt(mouse);
            ASSERT_EQ(track->getHighlight(), int(hit)) << track->mName;
            drawFrame();
            expectStandsOut(tick(), 0, {Vector2f(-2, 0)}, shownPartOf(track), -1,
                            describe(track, "hit", int(hit), "under the mouse"));

            pressLeft(mouse, false, true);
            moveMouse(mouse, mouse);
            ASSERT_TRUE(track->isPushed());
            drawFrame();
            expectStandsOut(tick(), 0, {Vector2f(-2, 0)}, shownPartOf(track), -1,
                            describe(track, "hit", int(hit), "dragged"));
            pressLeft(mouse, false, false);
        }
    }
}

TEST_F(Tracks, EveryTracksNameShows)
{
    int named = 0;
    for (Effect* box : effects)
        for (size_t i = 0; i < box->getChildCount(); ++i)
        {
            Control* track = box->getChild(static_cast<kestrune::uint32>(i));
            PluginBase* plugin = dynamic_cast<PluginBase*>(track);
            if (plugin == nullptr)
                continue;
            // Colour and curve tracks write their names at their left ends, triggers where they show.
            ASSERT_TRUE(showsWhole(track, 100)) << plugin->mName;
            drawFrame();
            EXPECT_GE(pixelsOfName(track, plugin), 20) << plugin->mType << " " << plugin->mName;
            ++named;
        }
    EXPECT_EQ(named, 31);
}

// The selected key of a curve, which the keyboard moves and deletes, is told apart from the others.
TEST_F(Tracks, ACurvesKeyDotsStandOutAndTheSelectedOneDiffersFromTheRest)
{
    const std::vector<CurveTrack*> curves = tracks<CurveTrack>();
    const auto found = std::find_if(curves.begin(), curves.end(), [](CurveTrack* pTrack) {
        return pTrack->mName == "invite";
    });
    ASSERT_NE(found, curves.end());
    CurveTrack* invite = *found;
    const auto dot = [invite](int pKey) {
        const kestrune::mathbase::SplineBaseKey<float>& key = invite->getCurve()[pKey];
        return invite->getWorldSpace(Vector2f(key.time, key.value));
    };
    ASSERT_TRUE(showAndDraw(invite, [&] { return dot(1); }));
    // Selects key 1, which gives the curve the focus and its dots their full size.
    pointAt(dot(1));
    pressLeft(dot(1), false, true);
    pressLeft(dot(1), false, false);
    ASSERT_EQ(invite->getSelection(), 1);
    pointAt(Vector2f(1, 1));
    drawFrame();
    const std::vector<Vector2f> beside = {Vector2f(-6, 0), Vector2f(6, 0), Vector2f(0, -6), Vector2f(0, 6)};
    for (int key : {1, 2})
        expectStandsOut(dot(key), 2, beside, shownPartOf(invite), -1, describe(invite, "key", key, ""));
    EXPECT_GE(contrast(pixel(dot(1)), pixel(dot(2))), kClearly) << "the selected key against one at rest";
}
