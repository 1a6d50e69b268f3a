#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "am.h"
#include "corv_wav.h"
#include "corv_workdir.h"
#include "kst_test_gl.h"

using kestrune::test::WorkDir;

namespace
{
struct Outcome
{
    int status;
    std::string output;
};

// The production runs silent and at most a minute. Its leaks are the unit tests' business: at
// its exit the GL driver is already unloaded, so LeakSanitizer cannot tell the driver's
// allocations from the program's.
const std::string kProgramEnvironment =
    "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ALSOFT_DRIVERS=null timeout 60 ";

std::string shellQuote(const std::string& pText)
{
    return "'" + pText + "'";
}

// Runs the test production in the folder; while it runs, pWhileRunning may act on it, told
// through the flag when the program has ended. Returns the exit status and what it printed.
Outcome runProgram(const WorkDir& pDir, const std::function<void(const std::atomic<bool>&)>& pWhileRunning = nullptr)
{
    const std::string log = pDir.path() + "output.txt";
    const std::string command = "cd " + shellQuote(pDir.path()) + " && " + kProgramEnvironment +
                                shellQuote(CORV_TEST_PROGRAM) + " > " + shellQuote(log) + " 2>&1";
    std::atomic<bool> ended(false);
    int status = -1;
    std::thread runner([&] {
        status = std::system(command.c_str());
        ended = true;
    });
    if (pWhileRunning)
        pWhileRunning(ended);
    runner.join();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, pDir.read("output.txt")};
}

bool waitFor(const std::function<bool()>& pCondition, double pSeconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(pSeconds);
    while (std::chrono::steady_clock::now() < until)
    {
        if (pCondition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A window title of this test process alone: the same test of another build may run beside it
// on the same X server.
std::string ownTitle(const std::string& pName)
{
    return pName + "-" + std::to_string(getpid());
}

// Presses the key in the production's window, found by its title; false when no window has
// that title yet. The keys go to the window itself, never to the one holding the focus.
bool pressKey(const std::string& pTitle, const std::string& pKey)
{
    kestrune::test::releaseInputFocus();
    const std::string command =
        "xdotool search --name " + shellQuote("^" + pTitle + "$") + " key --window %1 " + pKey + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Presses q in the production's window until the program has ended (the window may not be
// there yet, or be replaced while the display starts).
void pressQ(const std::string& pTitle, const std::atomic<bool>& pEnded)
{
    EXPECT_TRUE(waitFor(
        [&] {
            // A failed press (no window yet) is tried again.
            if (!pEnded && !pressKey(pTitle, "q"))
                return false;
            return pEnded.load();
        },
        30.0));
}

// The production's archive gives the editor's layout, style and font.
std::string settingsWith(const std::string& pChildren)
{
    return "<demo>\n" + pChildren + "\t<archive path=\"" + std::string(CORV_ARCHIVE_DIR) + "\"/>\n</demo>\n";
}
}

TEST(Program, AMissingSettingsFileEndsTheRunWithItsMessage)
{
    WorkDir dir;
    dir.write("script/solid.solid.xml", "<effect><time start=\"1\" end=\"2\"/></effect>");
    const Outcome outcome = runProgram(dir);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.output.find("[Corvastelle] Could not load 'setup.[local.]xml'"), std::string::npos) << outcome.output;
    EXPECT_EQ(dir.read("script/solid.solid.xml"), "<effect><time start=\"1\" end=\"2\"/></effect>");
}

TEST(Program, ADumpWritesNumberedFramesFromOneFramePeriod)
{
    WorkDir dir;
    dir.write("setup.xml", settingsWith("\t<time start=\"10\"/>\n"
                                        "\t<display width=\"64\" height=\"48\" title=\"" + ownTitle("corv-dump") + "\"/>\n"
                                        "\t<dump name=\"frames/shot.png\" rate=\"32\"/>\n"));
    const Outcome outcome = runProgram(dir, [&](const std::atomic<bool>& ended) {
        EXPECT_TRUE(waitFor([&] { return dir.exists("frames/shot.000012.png"); }, 30.0));
        pressQ(ownTitle("corv-dump"), ended);
    });
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("frames as 'frames/shot.png', numbered from 000000"), std::string::npos)
        << "the run says where the frames are";
    kestrune::am::ArchiveManager archive;
    archive.addArchive(dir.path());
    for (int frame : {0, 1, 5, 12})
    {
        char name[64];
        std::snprintf(name, sizeof(name), "frames/shot.%06d.png", frame);
        kestrune::am::Image image = archive.loadImage(name, -1, true);
        ASSERT_EQ(image->getWidth(), 64);
        ASSERT_EQ(image->getHeight(), 48);
        // The solid effect's red is its time: frame n shows (n + 1) / 32 s.
        const int red = image->getData()[(10 * 64 + 10) * 4 + 2];
        EXPECT_NEAR(red, (frame + 1) * 255.0 / 32.0, 1.5) << name;
    }
}

TEST(Program, QuittingWritesTheSettingsAndTheScripts)
{
    WorkDir dir;
    // A music element without a file name runs silent, and its stored mute is kept.
    dir.write("setup.local.xml", settingsWith("\t<time start=\"12.3456\"/>\n"
                                              "\t<display width=\"64\" height=\"48\" title=\"" + ownTitle("corv-quit") + "\"/>\n"
                                              "\t<osd show=\"on\"/>\n"
                                              "\t<music mute=\"on\"/>\n"));
    const Outcome outcome = runProgram(dir, [&](const std::atomic<bool>& ended) {
        EXPECT_TRUE(waitFor([&] { return dir.read("output.txt").find("\n---") != std::string::npos; }, 30.0));
        // Under load the window can be missing from a first search; the press is tried again.
        EXPECT_TRUE(waitFor([] { return pressKey(ownTitle("corv-quit"), "Tab"); }, 30.0));
        pressQ(ownTitle("corv-quit"), ended);
    });
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("key tab\n"), std::string::npos) << "the editor takes Tab";
    EXPECT_EQ(dir.read("setup.local.xml"), "<demo>\n"
                                           "\t<time start=\"12.35\" loop=\"off\"/>\n"
                                           "\t<display width=\"64\" height=\"48\" title=\"" + ownTitle("corv-quit") + "\" fullscreen=\"off\"/>\n"
                                           "\t<osd show=\"on\" location=\"top\" delay=\"2.00\"/>\n"
                                           "\t<music mute=\"on\"/>\n"
                                           "\t<archive path=\"" +
                                               std::string(CORV_ARCHIVE_DIR) + "\"/>\n</demo>\n");
    EXPECT_EQ(dir.read("script/solid.solid.xml"), "<effect>\n"
                                                  "\t<option inactive=\"0\" locked=\"0\"/>\n"
                                                  "\t<time start=\"0\" end=\"10\"/>\n"
                                                  "</effect>\n");
}

TEST(Program, TheEndOfTheSongEndsTheRunAfterTheWriteBack)
{
    WorkDir dir;
    const std::vector<unsigned char> song = kestrune::test::encodeWav(kestrune::test::squareWave(44100, 2, 22050));
    dir.write("song.wav", std::string(song.begin(), song.end()));
    dir.write("setup.local.xml", settingsWith("\t<display width=\"64\" height=\"48\" title=\"corv-end\"/>\n"
                                              "\t<music filename=\"song.wav\" mute=\"on\"/>\n"));
    dir.write("script/solid.solid.xml", "<demo><time start=\"3\"/></demo>\n");
    const Outcome outcome = runProgram(dir);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    const std::string settings = dir.read("setup.local.xml");
    EXPECT_NE(settings.find("<display width=\"64\" height=\"48\" title=\"corv-end\" fullscreen=\"off\"/>"),
              std::string::npos)
        << "written back before the run ended: " << settings;
    EXPECT_NE(settings.find("<music filename=\"song.wav\" mute=\"on\"/>"), std::string::npos) << "a stored mute stays";
    EXPECT_EQ(dir.read("script/solid.solid.xml"), "<demo><time start=\"3\"/></demo>\n")
        << "a script of another kind is left untouched";
}

TEST(Program, AFailedSettingsWriteStillWritesTheScripts)
{
    WorkDir dir;
    dir.write("setup.local.xml", settingsWith("\t<display width=\"64\" height=\"48\" title=\"" + ownTitle("corv-broken") + "\"/>\n"));
    const Outcome outcome = runProgram(dir, [&](const std::atomic<bool>& ended) {
        EXPECT_TRUE(waitFor([&] { return dir.read("output.txt").find("\n---") != std::string::npos; }, 30.0));
        // Spoiled while the program runs: the write-back cannot parse it.
        dir.write("setup.local.xml", "<demo><time></demo>");
        pressQ(ownTitle("corv-broken"), ended);
    });
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("the settings were not written back"), std::string::npos) << outcome.output;
    EXPECT_EQ(dir.read("setup.local.xml"), "<demo><time></demo>");
    EXPECT_TRUE(dir.exists("script/solid.solid.xml"));
}

TEST(Program, ADumpFollowsAResizedWindow)
{
    WorkDir dir;
    dir.write("setup.xml", settingsWith("\t<display width=\"64\" height=\"48\" title=\"" + ownTitle("corv-resize") + "\"/>\n"
                                        "\t<dump name=\"frames/shot.png\" rate=\"64\"/>\n"));
    const Outcome outcome = runProgram(dir, [&](const std::atomic<bool>& ended) {
        EXPECT_TRUE(waitFor([&] { return dir.exists("frames/shot.000002.png"); }, 30.0));
        const std::string resize =
            "xdotool search --name " + shellQuote("^" + ownTitle("corv-resize") + "$") + " windowsize 80 60 >/dev/null 2>&1";
        EXPECT_TRUE(waitFor([&] { return std::system(resize.c_str()) == 0; }, 10.0));
        EXPECT_TRUE(waitFor([&] { return dir.read("output.txt").find("80x60") != std::string::npos; }, 10.0));
        pressQ(ownTitle("corv-resize"), ended);
    });
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    const std::string logged = "the window is now 80x60";
    const size_t first = outcome.output.find(logged);
    ASSERT_NE(first, std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find(logged, first + 1), std::string::npos) << "logged once";

    kestrune::am::ArchiveManager archive;
    archive.addArchive(dir.path());
    EXPECT_EQ(archive.loadImage("frames/shot.000000.png", -1, true)->getWidth(), 64);
    int last = 0;
    char name[64];
    for (;; ++last)
    {
        std::snprintf(name, sizeof(name), "frames/shot.%06d.png", last + 1);
        if (!dir.exists(name))
            break;
    }
    std::snprintf(name, sizeof(name), "frames/shot.%06d.png", last);
    kestrune::am::Image image = archive.loadImage(name, -1, true);
    EXPECT_EQ(image->getWidth(), 80);
    EXPECT_EQ(image->getHeight(), 60);
}

TEST(Program, AnEffectsBoxOnTheTimelineDragsItsSpan)
{
    WorkDir dir;
    dir.write("layout.xml", "<tessilon>\n"
                            "\t<workspace id=\"workspace\" style=\"style.xml\" font=\"fonthelvete2.png\">\n"
                            "\t\t<child>\n"
                            "\t\t\t<layoutstack id=\"effects\" direction=\"vertical\">\n"
                            "\t\t\t\t<area x=\"0\" y=\"0\" width=\"300\" height=\"100\"/>\n"
                            "\t\t\t</layoutstack>\n"
                            "\t\t</child>\n"
                            "\t</workspace>\n"
                            "</tessilon>\n");
    dir.write("setup.xml", settingsWith("\t<display width=\"320\" height=\"120\" title=\"corv-box\"/>\n"));
    dir.write("script/solid.solid.xml", "<effect><time start=\"1\" end=\"5\"/></effect>");
    // The pointer is the X server's own: a private server keeps other tests' windows out of the way.
    dir.write("drive.sh", kProgramEnvironment + "\"$1\" > output.txt 2>&1 &\n"
                          "program=$!\n"
                          "until grep -q -e '^---' output.txt || ! kill -0 $program 2>/dev/null; do sleep 0.05; done\n"
                          // The right edge handle spans x 40 to 50 of the 20-pixel header; dragged 50 pixels right.
                          "xdotool search --sync --name corv-box mousemove --window %1 45 10 sleep 0.2 mousedown 1 "
                          "sleep 0.2 mousemove --window %1 70 10 sleep 0.2 mousemove --window %1 95 10 sleep 0.2 "
                          "mouseup 1 sleep 0.2\n"
                          "until ! kill -0 $program 2>/dev/null; do xdotool search --name corv-box key q; sleep 0.2; done\n"
                          "wait $program\n");
    const std::string command = "cd " + shellQuote(dir.path()) + " && xvfb-run -a -s '-screen 0 640x480x24' bash drive.sh " +
                                shellQuote(CORV_TEST_PROGRAM) + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    const Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("output.txt")};
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(dir.read("script/solid.solid.xml"), "<effect>\n"
                                                  "\t<option inactive=\"0\" locked=\"0\"/>\n"
                                                  "\t<time start=\"1\" end=\"10\"/>\n"
                                                  "</effect>\n");
}
