#ifndef DIS_DISPLAY_H
#define DIS_DISPLAY_H

#include "dis_fbo.h"
#include "dis_shader.h"
#include "dis_texture.h"
#include "dis_vboibo.h"
#include "dis_vertexdef.h"
#include "dis_windowmode.h"
#include "kst_system.h"
#include "mb_vector3.h"

#include <set>
#include <string>
#include <vector>

namespace kestrune
{
namespace am
{
class ArchiveManager;
}

namespace display
{
class Listener;

// The window, its GL context, the frame loop and the factory of every GL resource. One
// implementation (over GLFW) exists, and at most one instance of it per process.
class DisplayGL
{
public:
    enum DrawMode
    {
        DRAW_NONE = 0,
        DRAW_TRIANGLES = 1,
        DRAW_POINTS = 2,
        DRAW_LINES = 3
    };
    enum ResourceMode
    {
        MODE_STATIC = 0,
        MODE_STREAM = 1,
        MODE_DYNAMIC = 2
    };

    // The caller owns the display and deletes it through this interface.
    static DisplayGL* create();

    DisplayGL() = default;
    DisplayGL(const DisplayGL&) = delete;
    DisplayGL& operator=(const DisplayGL&) = delete;
    virtual ~DisplayGL() = default;

    virtual void getModes(std::vector<WindowMode>& modes) = 0;
    virtual const std::set<std::string>& getExtensionMap() const = 0;
    virtual bool hasExtension(const std::string& name) const = 0;
    // On an open window only the size, title, callbacks and pacing change.
    virtual void open(const WindowMode& windowMode) = 0;
    virtual void close() = 0;
    // One turn of the frame loop; false once the window is gone or a quit was accepted.
    virtual bool update() = 0;
    virtual void updateBlocking() = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
    virtual const WindowMode& getWindowMode() const = 0;
    // Top row first, width x height x 3 bytes.
    virtual void getScreenShotRGB24(uint8* buffer) = 0;
    // Into an image of the window's size: B, G, R, A with alpha 255, top row first.
    virtual void getScreenShot(am::Image& image) = 0;
    virtual void setArchive(am::ArchiveManager* archive) = 0;
    virtual am::ArchiveManager* getArchive() const = 0;
    virtual float getFps() const = 0;
    virtual float getTime() const = 0;
    // (x, y, wheel): pixels from the window's top-left corner and the wheel position.
    virtual mathbase::Vector3f getMousePosition() const = 0;
    // Game pads 0 to JOYSTICK_LAST, as the window system numbers them; any other number is a
    // pad that is not there.
    static constexpr int JOYSTICK_LAST = 15;
    virtual bool isJoystickPresent(int joystick) const = 0;
    // Up to count positions from -1 to 1, positive right, forward or up, and up to count
    // states, 1 pressed; what the pad lacks (all of it for a missing pad) reads 0. Each
    // returns how many it read from the pad.
    virtual int getJoystickAxes(int joystick, float* axes, int count) const = 0;
    virtual int getJoystickButtons(int joystick, uint8* buttons, int count) const = 0;
    // Binding null unbinds; binding restores a disposed resource first.
    virtual void setVBO(VBO* vbo) = 0;
    virtual void setIBO(IBO* ibo) = 0;
    // A render target's viewport is its size; null returns to the whole window.
    virtual void setFBO(FBO* fbo) = 0;
    virtual void setTexture(Texture* texture, int channel) = 0;
    // Links a program at its first binding; null selects the fixed-function pipeline.
    virtual void setShader(Shader* shader) = 0;
    // Indices when firstIndex is not -1 or an index buffer is bound, else vertices (all of
    // them when firstVertex is -1).
    virtual void draw(DrawMode mode, int firstIndex, int numIndices, int firstVertex,
                      int numVertices) = 0;
    virtual void resetStates() = 0;
    virtual void setDirty(bool dirty) = 0;
    // -1 takes the window's width or height.
    virtual void setActiveResolution(int width, int height) = 0;
    virtual bool supportsShaders() const = 0;
    virtual bool supportsFBO() const = 0;
    virtual int maxNumVertexAttrib() const = 0;
    // Every factory returns a disposed resource holding one reference for the caller.
    // The layout is not owned and must outlive the buffer.
    virtual VBO* createVBO(int numVertices, const VertexDef* vertexDef, ResourceMode mode) = 0;
    virtual IBO* createIBO(int numIndices, IBO::Format format, ResourceMode mode) = 0;
    virtual FBO* createFBO(int width, int height, bool addZ) = 0;
    virtual Texture* createTexture(const std::string& fileName, bool unique) = 0;
    virtual Texture* createTexture(const std::string& fileName,
                                   const Texture::TextureDeclaration& decl, bool unique) = 0;
    virtual Texture* createTexture(am::Image& image, const Texture::TextureDeclaration& decl) = 0;
    virtual Texture* createTexture(const Texture::TextureDeclaration& decl) = 0;
    virtual Shader* createShader(const VertexDef* vertexDef) = 0;
    virtual Shader* createShader(const std::string& vertName, const std::string& fragName,
                                 const VertexDef* vertexDef) = 0;
    // Sources are never shared; unique carries no meaning.
    virtual ShaderSource* createVertexShader(const std::string& fileName, bool unique) = 0;
    virtual ShaderSource* createPixelShader(const std::string& fileName, bool unique) = 0;
    // Gives back one reference; the last one deletes the resource.
    virtual void destroy(const Resource* resource) = 0;
};
}
}

#endif
