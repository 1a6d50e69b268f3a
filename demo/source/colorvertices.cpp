/*
 * Draws coloured vertices straight from the caller's memory through the fixed-function arrays,
 * either in sequence or through an index list. Both overloads set the arrays up, issue one draw
 * call and switch the arrays off again, so the caller may clear its vectors afterwards.
 */
#include "colorvertices.h"

#include "dis_display.h"
#include "dis_glinclude.h"

namespace
{
// Client arrays read from memory only while no buffer object is bound.
void pointAt(kestrune::display::DisplayGL& pDisplay, const std::vector<ColorVertex>& pVertices)
{
    pDisplay.setVBO(nullptr);
    pDisplay.setIBO(nullptr);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Position and colour are interleaved, hence the stride of a whole ColorVertex. Taking element
    // 0 needs a non-empty vector, which both callers check first.
    glVertexPointer(3, GL_FLOAT, sizeof(ColorVertex), &pVertices[0].x);
    glColorPointer(3, GL_FLOAT, sizeof(ColorVertex), &pVertices[0].r);
}

void release()
{
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
}

void drawColorVertices(kestrune::display::DisplayGL& pDisplay, unsigned pMode,
                       const std::vector<ColorVertex>& pVertices)
{
    if (pVertices.empty())
        return;
    pointAt(pDisplay, pVertices);
    glDrawArrays(pMode, 0, static_cast<GLsizei>(pVertices.size()));
    release();
}

void drawColorVertices(kestrune::display::DisplayGL& pDisplay, unsigned pMode,
                       const std::vector<ColorVertex>& pVertices, const std::vector<kestrune::uint32>& pIndices,
                       size_t pCount)
{
    if (pVertices.empty() || pCount == 0)
        return;
    pointAt(pDisplay, pVertices);
    // Only the first pCount indices are read and each must be below the vertex count; BoxBatch
    // keeps a longer edge list and passes 24 per wire box.
    glDrawRangeElements(pMode, 0, static_cast<GLuint>(pVertices.size() - 1), static_cast<GLsizei>(pCount),
                        GL_UNSIGNED_INT, pIndices.data());
    release();
}
