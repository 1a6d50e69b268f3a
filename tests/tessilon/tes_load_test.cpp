/*
 * Checks how XML text becomes a tree of controls with colours, areas, ids and visibility. The
 * Loading fixture puts a style document and then a workspace element into one Workspace and
 * finally gives it a size; the tests look the controls up by id and compare the result. Colours
 * come from built-in values, then a style, then the element itself, and areas come from the
 * element or from the parent that lays it out. The colour parser and the control factory are also
 * tested alone, without a workspace.
 */
#include <gtest/gtest.h>

#include "kst_test_log.h"
#include "tes_control_factory.h"
#include "tes_flow.h"
#include "tes_layout_stack.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector4f;
using kestrune::test::LogCapture;
using kestrune::tessilon::test::Document;
using kestrune::tessilon::test::parseDocument;

namespace
{
// The tolerance of 0.002 is about half of one colour step, 1 / 255 = 0.0039. Float rounding
// passes, but a channel that is off by one step fails.
void expectColor(const Vector4f& pActual, const Vector4f& pExpected)
{
    EXPECT_NEAR(pActual.x, pExpected.x, 0.002f);
    EXPECT_NEAR(pActual.y, pExpected.y, 0.002f);
    EXPECT_NEAR(pActual.z, pExpected.z, 0.002f);
    EXPECT_NEAR(pActual.w, pExpected.w, 0.002f);
}

// A workspace holding a style document, loaded from one workspace element.
struct Loading : testing::Test
{
    // The order matters. Types are registered first because loading creates children by type name,
    // the style has to be there before the controls that take colours from it, and the size comes
    // last so that maximized controls are laid out against 800 x 600.
    void load(const std::string& pStyle, const std::string& pLayout)
    {
        test::registerTypesOnce();
        workspace.loadStyle(parseDocument(pStyle));
        // The document is a named local because the iterator walks through it during
        // workspace.load.
        Document layout(pLayout);
        kestrune::xml::IteratorConst element = layout.element("workspace");
        workspace.load(element);
        workspace.setArea(Area(0, 0, 800, 600));
    }

    Workspace workspace;
};
}

TEST(Hex2Vec, ColourTextToColour)
{
    // The text is read in pairs of digits. A lone digit is the high half of its pair, so "8" is
    // 0x80 = 128; a missing colour channel is 0 and a missing alpha is 1. A character that is no
    // hex digit counts as 0 but keeps its place, so "#ff0000" splits into #f, f0, 00 and 0, which
    // gives 15, 240, 0 and alpha 0.
    Container control;
    const struct
    {
        const char* text;
        Vector4f expected;
    } cases[] = {
        {"ff0000", Vector4f(1, 0, 0, 1)},
        {"ff8000", Vector4f(1, 128 / 255.0f, 0, 1)},
        {"00000080", Vector4f(0, 0, 0, 128 / 255.0f)},
        {"8", Vector4f(128 / 255.0f, 0, 0, 1)},
        {"#ff0000", Vector4f(15 / 255.0f, 240 / 255.0f, 0, 0)},
        {"", Vector4f(0, 0, 0, 1)},
        {"FFaa11", Vector4f(1, 170 / 255.0f, 17 / 255.0f, 1)},
        {"zz", Vector4f(0, 0, 0, 1)},
    };
    for (const auto& c : cases)
    {
        // A failure is reported at a line inside expectColor, so the trace adds which text was
        // being converted.
        SCOPED_TRACE(c.text);
        expectColor(control.hex2vec(c.text), c.expected);
    }
}

TEST_F(Loading, TheClassStyleReplacesTheTypeStyleAndTheElementOverridesBoth)
{
    // The style holds two container entries, and the first one counts: 'plain' turns out red, not
    // the white of the second entry.
    load("<tessilon>"
         "<container><color name='back.color' first='ff0000' second='00ff00'/>"
         "<color name='text.color' first='0000ff'/></container>"
         "<container><color name='back.color' first='ffffff'/></container>"
         "<loud><color name='back.color' first='ffff00' second='ffff00'/></loud>"
         "</tessilon>",
         "<tessilon><workspace><child>"
         "<container id='plain'/>"
         "<container id='classed' class='loud'/>"
         "<container id='own'><color name='back.highlight' first='112233' second='445566'/>"
         "<color name='back.color' first='000000'/></container>"
         "</child></workspace></tessilon>");
    Control* plain = workspace.findControl("plain");
    Control* classed = workspace.findControl("classed");
    Control* own = workspace.findControl("own");
    ASSERT_TRUE(plain && classed && own);

    expectColor(plain->getStyleColors().mBack.mColor1, Vector4f(1, 0, 0, 1));
    expectColor(plain->getStyleColors().mBack.mColor2, Vector4f(0, 1, 0, 1));
    // An absent colour of a pair reads as opaque black.
    expectColor(plain->getStyleColors().mText.mColor2, Vector4f(0, 0, 0, 1));

    expectColor(classed->getStyleColors().mBack.mColor1, Vector4f(1, 1, 0, 1));
    // The class style replaces the type style entirely.
    expectColor(classed->getStyleColors().mText.mColor1, Vector4f(0, 0, 0, 0));

    // The element's own 000000 replaces the red of the type style. It names no text colour, so the
    // blue from the type style stays.
    expectColor(own->getStyleColors().mBack.mColor1, Vector4f(0, 0, 0, 1));
    expectColor(own->getStyleColors().mBack.mHighlight1, Vector4f(0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1));
    expectColor(own->getStyleColors().mText.mColor1, Vector4f(0, 0, 1, 1));
}

TEST_F(Loading, UnknownNamesAndRolesChangeNothing)
{
    // 'back.glow' has a known part with an unknown role, and 'front.color' has an unknown part.
    // With an empty style as well, the control is left with its built-in colours, the dark grey
    // and green expected below.
    load("<tessilon></tessilon>",
         "<tessilon><workspace><child><container id='c'>"
         "<color name='back.glow' first='ffffff'/><color name='front.color' first='ffffff'/>"
         "</container></child></workspace></tessilon>");
    const Control::style& style = workspace.findControl("c")->getStyleColors();
    expectColor(style.mBack.mColor1, Vector4f(0.1f, 0.1f, 0.1f, 1));
    expectColor(style.mBack.mColor2, Vector4f(0, 1, 0, 1));
}

TEST_F(Loading, UnknownTypesAreLoggedAndSkipped)
{
    // The children are spread over three child elements, one of them empty. They all end up in the
    // same workspace in document order, so 'after' is number 0 and 'second' number 1.
    load("<tessilon></tessilon>",
         "<tessilon><workspace><child><slider2 id='x'/><!-- a note --><container id='after'/></child>"
         "<child/><child><frame id='second'/></child></workspace></tessilon>");
    EXPECT_TRUE(LogCapture::containsMessage(" -> Control type 'slider2' not found"));
    EXPECT_TRUE(LogCapture::containsMessage("Creating control: container."));
    EXPECT_FALSE(LogCapture::containsMessage("COMMENT")) << "comments between controls are not controls";
    ASSERT_EQ(workspace.getChildCount(), 2u);
    EXPECT_EQ(workspace.getOrder(0)->getId(), "after");
    EXPECT_EQ(workspace.getOrder(1)->getId(), "second");
}

TEST_F(Loading, AreasIdsAndVisibility)
{
    load("<tessilon><frame hidden='true'><area x='1' y='1' width='5' height='5'/></frame></tessilon>",
         "<tessilon><workspace id='ws'><child>"
         "<container id='box'><area x='10' y='20' width='100' height='50' w='5'/></container>"
         "<container id='last'><area x='1' y='1' width='1' height='1'/><area x='2' y='3' width='4' height='5' h='1'/></container>"
         "<container id='hidden' hidden='true'/>"
         "<container id='invisible' visible='false'/>"
         "<frame id='styledhidden'/>"
         "<container/>"
         "<container id='filled'><area maximized='true' x='3' y='3' width='3' height='3'/></container>"
         "<container id='junk'><area x='12abc' y='nope' width='7' height='7'/></container>"
         "</child></workspace></tessilon>");
    // The attribute w is added to width and h to height: 10 + 100 + 5 = 115 here. Of several area
    // elements the last one counts, so 'last' ends at 2 + 4 = 6 and 3 + 5 + 1 = 9.
    EXPECT_EQ(workspace.findControl("box")->getArea(), Area(10, 20, 115, 70));
    EXPECT_EQ(workspace.findControl("last")->getArea(), Area(2, 3, 6, 9));
    EXPECT_FALSE(workspace.findControl("hidden")->getVisible());
    EXPECT_FALSE(workspace.findControl("invisible")->getVisible());
    Control* styledHidden = workspace.findControl("styledhidden");
    EXPECT_TRUE(styledHidden->getVisible()) << "the element's own load shows it again";
    EXPECT_TRUE(styledHidden->getMaximized()) << "a style's area does not count for an element without one";
    EXPECT_EQ(styledHidden->getArea(), Area(0, 0, 800, 600));
    // The container without an id is the only element of this layout that lacks one, so the empty
    // id can mean no other.
    Control* unnamed = workspace.findControl("");
    ASSERT_NE(unnamed, nullptr) << "an element without id ends with the empty id";
    EXPECT_EQ(unnamed->getType(), "container");
    EXPECT_EQ(workspace.findControl("filled")->getArea(), Area(0, 0, 800, 600));
    // Numbers are read as far as they go: "12abc" is 12 and "nope" is 0, so the area runs from 12
    // to 19 and from 0 to 7.
    EXPECT_EQ(workspace.findControl("junk")->getArea(), Area(12, 0, 19, 7));
}

TEST_F(Loading, FlowChildrenTakeSizesAndSharesFromTheirAreas)
{
    load("<tessilon></tessilon>",
         "<tessilon><workspace><child><flow id='flow'><area x='0' y='0' width='100' height='200'/><child>"
         "<container id='bar'><area size='26'/></container>"
         "<container id='rest'><area percent='100'/></container>"
         "</child></flow>"
         "<layoutstack id='stack' direction='horisontal'><area x='0' y='0' width='50' height='50'/><child>"
         "<container id='s1'><area x='0' y='0' width='10' height='10' size='99'/></container>"
         "<container id='s2'><area x='0' y='0' width='20' height='10'/></container>"
         "</child></layoutstack></child></workspace></tessilon>");
    // The flow stacks its children downwards at its full width. 'bar' takes its 26 pixels first,
    // and 'rest' gets 100 percent of what remains, 200 - 26 = 174, from y 26 to 200.
    EXPECT_EQ(workspace.findControl("bar")->getArea(), Area(0, 0, 100, 26));
    EXPECT_EQ(workspace.findControl("rest")->getArea(), Area(0, 26, 100, 200));
    Flow* flow = dynamic_cast<Flow*>(workspace.findControl("flow"));
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getSize(workspace.findControl("bar")), 26.0f);
    // The stack places its last child first: 's2' fills x 0 to 20 and 's1' follows from 20 to 30,
    // although both ask for x 0.
    EXPECT_EQ(workspace.findControl("s2")->getArea(), Area(0, 0, 20, 10));
    EXPECT_EQ(workspace.findControl("s1")->getArea(), Area(20, 0, 30, 10)) << "the stack ignores size";
}

TEST(Factory, CreatesFreshControlsByExactTypeName)
{
    test::registerTypesOnce();
    ControlFactory factory;
    for (const char* type : {"container", "context", "flow", "frame", "layoutstack", "workspace"})
    {
        // The new control has no parent that could own it, so the caller has to delete it.
        Control* control = factory.create(type);
        ASSERT_NE(control, nullptr) << type;
        EXPECT_EQ(control->getType(), type);
        EXPECT_EQ(control->getParent(), nullptr);
        delete control;
    }
    // The lookup is case sensitive, and an unregistered name gives a null pointer, not an
    // exception.
    EXPECT_EQ(factory.create("Container"), nullptr);
    EXPECT_EQ(factory.create("slider2"), nullptr);
}
