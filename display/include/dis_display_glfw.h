#ifndef DIS_DISPLAY_GLFW_H
#define DIS_DISPLAY_GLFW_H

#include "dis_chartracker.h"
#include "dis_display.h"
#include "dis_event.h"
#include "dis_key.h"
#include "dis_listenerlist.h"
#include "dis_resourceregistry.h"

#include <array>
#include <functional>
#include <set>
#include <string>

struct GLFWwindow;

namespace kestrune
{
namespace display
{
class DisplayGLFW : public DisplayGL
{
public:
    enum InputAction
    {
        INPUT_RELEASE = 0,
        INPUT_PRESS = 1
    };

    // Throws when another display exists or the window system does not start.
    DisplayGLFW();
    ~DisplayGLFW() override;

    void getModes(std::vector<WindowMode>& modes) override;
    const std::set<std::string>& getExtensionMap() const override;
    bool hasExtension(const std::string& name) const override;
    void open(const WindowMode& windowMode) override;
    void close() override;
    bool update() override;
    void updateBlocking() override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;
    const WindowMode& getWindowMode() const override;
    void getScreenShotRGB24(uint8* buffer) override;
    void getScreenShot(am::Image& image) override;
    void setArchive(am::ArchiveManager* archive) override;
    am::ArchiveManager* getArchive() const override;
    float getFps() const override;
    float getTime() const override;
    mathbase::Vector3f getMousePosition() const override;
    bool isJoystickPresent(int joystick) const override;
    int getJoystickAxes(int joystick, float* axes, int count) const override;
    int getJoystickButtons(int joystick, uint8* buttons, int count) const override;
    void setVBO(VBO* vbo) override;
    void setIBO(IBO* ibo) override;
    void setFBO(FBO* fbo) override;
    void setTexture(Texture* texture, int channel) override;
    void setShader(Shader* shader) override;
    void draw(DrawMode mode, int firstIndex, int numIndices, int firstVertex, int numVertices) override;
    void resetStates() override;
    void setDirty(bool dirty) override;
    void setActiveResolution(int width, int height) override;
    bool supportsShaders() const override;
    bool supportsFBO() const override;
    int maxNumVertexAttrib() const override;
    VBO* createVBO(int numVertices, const VertexDef* vertexDef, ResourceMode mode) override;
    IBO* createIBO(int numIndices, IBO::Format format, ResourceMode mode) override;
    FBO* createFBO(int width, int height, bool addZ) override;
    Texture* createTexture(const std::string& fileName, bool unique) override;
    Texture* createTexture(const std::string& fileName, const Texture::TextureDeclaration& decl,
                           bool unique) override;
    Texture* createTexture(am::Image& image, const Texture::TextureDeclaration& decl) override;
    Texture* createTexture(const Texture::TextureDeclaration& decl) override;
    Shader* createShader(const VertexDef* vertexDef) override;
    Shader* createShader(const std::string& vertName, const std::string& fragName,
                         const VertexDef* vertexDef) override;
    ShaderSource* createVertexShader(const std::string& fileName, bool unique) override;
    ShaderSource* createPixelShader(const std::string& fileName, bool unique) override;
    void destroy(const Resource* resource) override;

    // The one input path: the window system's callbacks translate their events into these
    // calls, which do nothing while the window is not open. pKey is a Key or -1 (dropped).
    void onKey(int pKey, int pAction);
    void onChar(int pCharacter, int pAction);
    void onMouseMove(float pX, float pY);
    void onMouseButton(int pButton, int pAction);
    // pPosition is the absolute wheel position.
    void onMouseWheel(float pPosition);
    void onResize(int pWidth, int pHeight);
    // The close button: asks the quit protocol; true lets the window system close the window.
    bool onCloseRequest();
    CharTracker& getCharTracker();
    bool isPressed(Key key) const;

    ResourceRegistry& getRegistry();

private:
    // Frames whose letterbox borders are cleared after each opening, resize and new active size.
    static constexpr int kClearedFrames = 3;

    void init();
    void createWindow();
    void readExtensions();
    // Newest first; stops at BLOCK. Returns whether a listener blocked the event.
    bool offer(const std::function<int(Listener&)>& handler);
    void requestQuit();
    void fillEvent(Event& event) const;
    void toggleFullscreen();
    void readModifierKeys();
    void drawFrame();
    void paceFrame();
    void countFrame();
    void readPixels(unsigned format, int bytesPerPixel, uint8* buffer);

    ResourceRegistry mRegistry;
    int mClearFrames;
    bool mInited;
    bool mOpened;
    bool mDirty;
    bool mIconified;
    bool mFocused;
    WindowMode mWindowMode;
    float mMouseX, mMouseY, mMouseWheel;
    ListenerList mListeners;
    std::array<bool, KEY_LAST> mPressed;
    float mFpsLastTime;
    float mLastClickTime;
    bool mQuittingBlocking;
    bool mPushedStates;
    float mFpsCountFinal;
    float mFpsCountFinalTime;
    float mFpsCountFrames;
    am::ArchiveManager* mArchiveManager;
    std::set<std::string> mExtensions;
    GLFWwindow* mWindow;
    CharTracker mCharTracker;
    // Alt+Enter: the window may not be destroyed inside its own callback.
    bool mToggleRequested;
    // The stepped time of FPS_DELTA starts at 0 on the first opening only.
    bool mOpenedBefore;
};
}
}

#endif
