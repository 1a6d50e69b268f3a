/*
 * Draws through vertex and index buffers and compares pixels from the window, bytes read back from
 * the GL buffer, and the copy kept in CPU memory. A buffer starts out disposed, is filled through
 * replace or lock, and is uploaded when first bound; later writes go to both copies. The tests
 * draw in red on a black window, so the colour of a corner tells which triangle was drawn. The CPU
 * copy outlives the GL one, which is what lets a buffer be disposed and restored without loss, or
 * drawn with no GL buffer at all.
 */
#include "dis_gpu_fixture.h"
#include "dis_vboibo_gl.h"

#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using kestrune::uint16;
using kestrune::uint32;
using kestrune::uint8;
using kestrune::display::DisplayGL;
using kestrune::display::IBO;
using kestrune::display::IBO_GL;
using kestrune::display::Shader;
using kestrune::display::VBO;
using kestrune::display::VBO_GL;
using kestrune::test::LogCapture;

namespace
{
// Two floats, 8 bytes in all. glContents and cpuContents multiply by that 8, and the tests pass
// vectors of this type to replace as raw vertex data, so the struct has to keep matching
// mPositionLayout.
struct Position
{
    float x, y;
};

// The window's quad as two triangles, and as four corners for indexing.
const std::vector<Position> kQuadTriangles{{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
// Corners run counter-clockwise from the bottom left. The indices make triangle 0, 1, 2 below the
// diagonal and 0, 2, 3 above it, so the bottom right pixel belongs to the first triangle and the
// top left pixel to the second.
const std::vector<Position> kQuadCorners{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
const std::vector<uint16> kQuadIndices{0, 1, 2, 0, 2, 3};

const std::array<unsigned char, 4> kBlack{0, 0, 0, 0};
const std::array<unsigned char, 4> kRed{255, 0, 0, 255};

class BufferTest : public kestrune::test::GpuFixture
{
protected:
    VBO* createPositions(const std::vector<Position>& positions)
    {
        VBO* vbo = mDisplay->createVBO(int(positions.size()), &mPositionLayout, DisplayGL::MODE_STATIC);
        // Counts vertices, not bytes. This fills the CPU copy; the buffer stays disposed until it
        // is bound.
        vbo->replace(0, int(positions.size()), positions.data());
        return vbo;
    }

    IBO* createIndices(const std::vector<uint16>& indices)
    {
        IBO* ibo = mDisplay->createIBO(int(indices.size()), IBO::FORMAT_UINT16, DisplayGL::MODE_STATIC);
        ibo->replace(0, int(indices.size()), indices.data());
        return ibo;
    }

    // Binds a red program that reads the attribute "position".
    void useRedProgram()
    {
        Shader* shader = createProgram("p.vert", kPositionVertex, "p.frag", kTintFragment, &mPositionLayout);
        useTint(shader, 1.0f, 0.0f, 0.0f, 1.0f);
    }

    // The bytes of the GL buffer bound to the target.
    static std::vector<uint8> glContents(GLenum target, GLuint buffer, size_t bytes)
    {
        std::vector<uint8> contents(bytes);
        // Binding here would disturb the state under test, so the previous buffer of that target
        // is noted and bound again after the read. Asking for more bytes than the buffer holds is
        // a GL error and leaves the vector zeroed.
        GLint previous = 0;
        glGetIntegerv(target == GL_ARRAY_BUFFER ? GL_ARRAY_BUFFER_BINDING : GL_ELEMENT_ARRAY_BUFFER_BINDING,
                      &previous);
        glBindBuffer(target, buffer);
        glGetBufferSubData(target, 0, GLsizeiptr(bytes), contents.data());
        glBindBuffer(target, GLuint(previous));
        return contents;
    }

    static std::vector<uint8> glContents(VBO* vbo)
    {
        const VBO_GL* gl = static_cast<VBO_GL*>(vbo);
        return glContents(GL_ARRAY_BUFFER, gl->getBufferName(), size_t(vbo->getNumVertices()) * 8);
    }

    static std::vector<uint8> cpuContents(VBO* vbo)
    {
        const uint8* data = static_cast<VBO_GL*>(vbo)->getData();
        return std::vector<uint8>(data, data + size_t(vbo->getNumVertices()) * 8);
    }
};
}

TEST_F(BufferTest, VertexBufferDrawsAllItsVertices)
{
    VBO* vbo = createPositions(kQuadTriangles);
    EXPECT_TRUE(vbo->isDisposed());
    EXPECT_EQ(vbo->getNumVertices(), 6);
    EXPECT_EQ(vbo->getFormat(), &mPositionLayout);
    useRedProgram();
    clearWindow();
    mDisplay->setVBO(vbo);
    EXPECT_FALSE(vbo->isDisposed()) << "binding uploads it";
    EXPECT_EQ(registry().getVBO(), vbo);
    GLint enabled = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_TRUE);

    // The first pair of numbers is for indices and the second for vertices. A start of -1 means
    // that no range is asked for, so this draws all 6 vertices.
    mDisplay->draw(DisplayGL::DRAW_TRIANGLES, -1, 0, -1, 0);
    EXPECT_EQ(readPixel(1, 1), kRed);
    EXPECT_EQ(readPixel(kWindowSize - 2, kWindowSize - 2), kRed);

    clearWindow();
    // Vertices 0 to 2 make the lower right triangle, so the top left corner has to stay black.
    mDisplay->draw(DisplayGL::DRAW_TRIANGLES, -1, 0, 0, 3);
    EXPECT_EQ(readPixel(kWindowSize - 2, 1), kRed) << "the first triangle only";
    EXPECT_EQ(readPixel(1, kWindowSize - 2), kBlack);

    // Unbinding must switch the attribute array off as well; left enabled, a later draw would
    // still read from it.
    mDisplay->setVBO(nullptr);
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_FALSE);
    EXPECT_EQ(integerOf(GL_ARRAY_BUFFER_BINDING), 0);
}

TEST_F(BufferTest, IndexBufferDrawsAllItsIndicesOrTheRangeAsked)
{
    VBO* vbo = createPositions(kQuadCorners);
    IBO* ibo = createIndices(kQuadIndices);
    useRedProgram();
    mDisplay->setVBO(vbo);
    mDisplay->setIBO(ibo);
    EXPECT_EQ(integerOf(GL_ELEMENT_ARRAY_BUFFER_BINDING), int(static_cast<IBO_GL*>(ibo)->getBufferName()));

    clearWindow();
    mDisplay->draw(DisplayGL::DRAW_TRIANGLES, -1, 0, -1, 0);
    EXPECT_EQ(readPixel(1, kWindowSize - 2), kRed);
    EXPECT_EQ(readPixel(kWindowSize - 2, 1), kRed);

    clearWindow();
    mDisplay->draw(DisplayGL::DRAW_TRIANGLES, 3, 3, -1, 0);
    EXPECT_EQ(readPixel(1, kWindowSize - 2), kRed) << "the second triangle only";
    EXPECT_EQ(readPixel(kWindowSize - 2, 1), kBlack);

    // The last index is start + count - 1, here 3 + 6 - 1 = 8, while the buffer ends at 5.
    EXPECT_EQ(messageOf([&] { mDisplay->draw(DisplayGL::DRAW_TRIANGLES, 3, 6, -1, 0); }),
              "Display::draw; Indices 3 to 8 are outside the bound buffer of 6");
    mDisplay->setIBO(nullptr);
    EXPECT_EQ(messageOf([&] { mDisplay->draw(DisplayGL::DRAW_POINTS, 0, 3, -1, 0); }),
              "Display::draw; Drawing indices 0 to 2 without an index buffer");
    EXPECT_EQ(messageOf([&] { mDisplay->draw(DisplayGL::DRAW_LINES, -1, 0, 2, 3); }),
              "Display::draw; Vertices 2 to 4 are outside the bound buffer of 4");
}

TEST_F(BufferTest, LockedRangeIsUploadedAndNoOtherBufferIsTouched)
{
    VBO* vbo = mDisplay->createVBO(20, &mPositionLayout, DisplayGL::MODE_DYNAMIC);
    VBO* bystander = createPositions(kQuadCorners);
    // Binding uploads vbo and gives it a GL name. Binding the bystander next makes sure that the
    // locked buffer is not the bound one when unlock uploads.
    mDisplay->setVBO(vbo);
    mDisplay->setVBO(bystander);
    const std::vector<uint8> bystanderBefore = glContents(bystander);

    // The arguments are write, read, first entry and count. The pointer leads into the CPU copy,
    // 10 * 8 = 80 bytes in, and the writes reach GL when unlock is called.
    Position* locked = static_cast<Position*>(vbo->lock(true, false, 10, 5));
    EXPECT_EQ(static_cast<void*>(locked), static_cast<const void*>(static_cast<VBO_GL*>(vbo)->getData() + 10 * 8));
    for (int i = 0; i < 5; ++i)
        locked[i] = Position{float(i), 0.5f};
    vbo->unlock();
    EXPECT_EQ(glContents(vbo), cpuContents(vbo));
    EXPECT_EQ(glContents(bystander), bystanderBefore) << "uploads go to the locked buffer";
    EXPECT_EQ(integerOf(GL_ARRAY_BUFFER_BINDING), int(static_cast<VBO_GL*>(bystander)->getBufferName()))
        << "and leave the binding as it was";

    Position* whole = static_cast<Position*>(vbo->lock(true, true, -1, 0));
    whole[0] = Position{7.0f, 8.0f};
    vbo->unlock();
    EXPECT_EQ(glContents(vbo), cpuContents(vbo));

    const std::vector<uint8> uploaded = glContents(vbo);
    Position* readOnly = static_cast<Position*>(vbo->lock(false, true, -1, 0));
    // This changes the CPU copy alone, so from here on the two copies differ and the test no
    // longer compares them with each other.
    readOnly[1] = Position{9.0f, 9.0f};
    vbo->unlock();
    EXPECT_EQ(glContents(vbo), uploaded) << "a read-only lock uploads nothing";

    // Entry 18 + 3 - 1 = 20 is one past the last, 19. The refused lock below must leave the buffer
    // unlocked.
    EXPECT_EQ(messageOf([&] { vbo->replace(18, 3, kQuadCorners.data()); }),
              "Display::BufferObject_GL; Entries 18 to 20 are outside the buffer of 20");
    EXPECT_EQ(messageOf([&] { vbo->lock(true, false, 16, 5); }),
              "Display::BufferObject_GL; Entries 16 to 20 are outside the buffer of 20");
    EXPECT_FALSE(static_cast<VBO_GL*>(vbo)->isLocked());
}

TEST_F(BufferTest, ConvertingReplaceAddsTheOffsetAndTruncatesToTheBufferWidth)
{
    struct Case
    {
        IBO::Format target;
        IBO::Format input;
        std::vector<uint32> source;
        int offset;
        std::vector<uint32> stored;
    };
    // The offset is added before the sum is cut to the target's width: 0x1FF + 1 = 0x200 keeps
    // 0x00 in 8 bits, 0x10000 + 1 keeps 1, and 65535 + 2 = 65537 fits in 32. FORMAT_NONE means
    // that the source has the buffer's own format.
    const std::vector<Case> cases{
        {IBO::FORMAT_UINT16, IBO::FORMAT_UINT8, {0, 1, 2}, 100, {100, 101, 102}},
        {IBO::FORMAT_UINT8, IBO::FORMAT_UINT32, {0x1FF, 3, 0x10000}, 1, {0x00, 4, 1}},
        {IBO::FORMAT_UINT32, IBO::FORMAT_UINT16, {65535, 0, 7}, 2, {65537, 2, 9}},
        {IBO::FORMAT_UINT16, IBO::FORMAT_NONE, {5, 6, 7}, 0, {5, 6, 7}},
    };
    const auto width = [](IBO::Format format) { return format == IBO::FORMAT_UINT8 ? 1 : format == IBO::FORMAT_UINT16 ? 2 : 4; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "into " << c.target << " from " << c.input);
        IBO* ibo = mDisplay->createIBO(4, c.target, DisplayGL::MODE_STATIC);
        mDisplay->setIBO(ibo);
        const IBO::Format input = c.input == IBO::FORMAT_NONE ? c.target : c.input;
        std::vector<uint8> source(c.source.size() * width(input));
        for (size_t i = 0; i < c.source.size(); ++i)
        {
            const uint32 value = c.source[i];
            // Packs each value by copying its lowest bytes, which come first in memory on a
            // little-endian machine. The test relies on that order here and when it reads the
            // results.
            std::memcpy(source.data() + i * width(input), &value, width(input));
        }
        // Starting at 1 leaves entry 0 unwritten, so the loop below also shows that a new buffer
        // is zeroed and that the write does not spill to the left.
        ibo->replace(1, 3, source.data(), c.offset, c.input);
        const IBO_GL* gl = static_cast<IBO_GL*>(ibo);
        const std::vector<uint8> stored = glContents(GL_ELEMENT_ARRAY_BUFFER, gl->getBufferName(), 4 * width(c.target));
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), gl->getData()));
        for (size_t i = 0; i < 4; ++i)
        {
            uint32 value = 0;
            std::memcpy(&value, gl->getData() + i * width(c.target), width(c.target));
            EXPECT_EQ(value, i == 0 ? 0u : c.stored[i - 1]) << "index " << i;
        }
        mDisplay->setIBO(nullptr);
        ibo->destroy();
    }
    EXPECT_TRUE(LogCapture::containsMessage("replace(1, 3, "));

    IBO* ibo = mDisplay->createIBO(4, IBO::FORMAT_UINT16, DisplayGL::MODE_STATIC);
    const uint8 bytes[4] = {};
    EXPECT_EQ(messageOf([&] { ibo->replace(0, 1, bytes, 0, IBO::Format(7)); }), "IBO::setup; Unknown dataformat");
}

TEST_F(BufferTest, WithoutBufferObjectsDrawingReadsTheCpuCopy)
{
    mDisplay->removeExtension("GL_ARB_vertex_buffer_object");
    VBO* vbo = createPositions(kQuadCorners);
    IBO* ibo = createIndices(kQuadIndices);
    EXPECT_TRUE(LogCapture::containsMessage("GL_ARB_vertex_buffer_object not supported, emulating fool"));
    useRedProgram();
    mDisplay->setVBO(vbo);
    mDisplay->setIBO(ibo);
    EXPECT_FALSE(vbo->isDisposed());
    EXPECT_EQ(static_cast<VBO_GL*>(vbo)->getBufferName(), 0u) << "nothing is uploaded";
    EXPECT_EQ(integerOf(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(integerOf(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    GLvoid* pointer = nullptr;
    // With no buffer bound, the attribute pointer is an address in client memory, so it has to be
    // the CPU copy itself. With a GL buffer it would be an offset.
    glGetVertexAttribPointerv(0, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, static_cast<const void*>(static_cast<VBO_GL*>(vbo)->getData()));

    clearWindow();
    mDisplay->draw(DisplayGL::DRAW_TRIANGLES, -1, 0, -1, 0);
    EXPECT_EQ(readPixel(1, kWindowSize - 2), kRed);
    EXPECT_EQ(readPixel(kWindowSize - 2, 1), kRed);
}

TEST_F(BufferTest, CountsAboveWhatGlRecommendsAreOnlyWarnedAbout)
{
    // Both limits come from the driver, so the expected texts are built from them. One element
    // more is enough to pass the limit, and creation still has to succeed.
    const int vertices = integerOf(GL_MAX_ELEMENTS_VERTICES);
    const int indices = integerOf(GL_MAX_ELEMENTS_INDICES);
    ASSERT_GT(vertices, 0);
    mDisplay->createVBO(vertices + 1, &mPositionLayout, DisplayGL::MODE_STREAM);
    mDisplay->createIBO(indices + 1, IBO::FORMAT_UINT32, DisplayGL::MODE_STREAM);
    EXPECT_TRUE(LogCapture::containsMessage("Creating vertex buffer with too many vertices (" +
                                            std::to_string(vertices + 1) + " when " + std::to_string(vertices) +
                                            " recommended)"));
    EXPECT_TRUE(LogCapture::containsMessage("Creating index buffer with too many indices (" +
                                            std::to_string(indices + 1) + " when " + std::to_string(indices) +
                                            " recommended)"));
}

TEST_F(BufferTest, DisposeAndRestoreKeepTheContents)
{
    VBO* vbo = createPositions(kQuadTriangles);
    IBO* ibo = createIndices(kQuadIndices);
    mDisplay->setVBO(vbo);
    mDisplay->setIBO(ibo);
    registry().disposeResources();
    EXPECT_TRUE(vbo->isDisposed());
    EXPECT_EQ(static_cast<VBO_GL*>(vbo)->getBufferName(), 0u);
    EXPECT_EQ(registry().getVBO(), nullptr);
    EXPECT_EQ(registry().getIBO(), nullptr);

    // Changed while no GL buffer exists: vertex 1 goes from (1, -1) to (-1, 1) in the CPU copy,
    // and the restore below has to upload the new value.
    vbo->replace(1, 1, &kQuadCorners[3]);
    registry().restoreResources();
    EXPECT_FALSE(ibo->isDisposed());
    EXPECT_EQ(glContents(vbo), cpuContents(vbo));
    const IBO_GL* gl = static_cast<IBO_GL*>(ibo);
    const std::vector<uint8> indices = glContents(GL_ELEMENT_ARRAY_BUFFER, gl->getBufferName(), 12);
    EXPECT_EQ(std::memcmp(indices.data(), kQuadIndices.data(), 12), 0);
}

TEST_F(BufferTest, DestroyingBoundBuffersClearsTheirRecords)
{
    VBO* vbo = createPositions(kQuadTriangles);
    IBO* ibo = createIndices(kQuadIndices);
    mDisplay->setVBO(vbo);
    mDisplay->setIBO(ibo);
    // The lock is still open at destroy, so this covers a buffer that is locked and bound at once.
    Position* locked = static_cast<Position*>(vbo->lock(true, false, -1, 0));
    locked[0] = Position{0.0f, 0.0f};
    vbo->destroy();
    ibo->destroy();
    EXPECT_EQ(registry().getVBO(), nullptr);
    EXPECT_EQ(registry().getIBO(), nullptr);
    EXPECT_EQ(integerOf(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(integerOf(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    GLint enabled = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_FALSE);
    mDisplay->resetStates();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(registry().size(), 0u);
}
