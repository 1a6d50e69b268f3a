#include "corv_workdir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

using kestrune::test::WorkDir;

namespace
{
const char* const kSettings =
    "<demo>\n"
    "\t<time start=\"0\" loop=\"off\" mode=\"vsync\"/>\n"
    "\t<archive path=\"" DEMO_ARCHIVE_DIR "\"/>\n"
    "\t<display width=\"64\" height=\"48\" fullscreen=\"off\" title=\"demo program test\"/>\n"
    "\t<log console=\"on\"/>\n"
    "</demo>\n";

// A script whose elements are not in the written form: a write-back shows as a changed file.
const char* const kSparseFlashScript = "<effect><time start=\"0\" end=\"181\"/></effect>";

// The wait status of the production run in pWork, its output in pWork's "output.txt". A
// production that runs on is stopped after a minute.
int runProduction(const WorkDir& pWork)
{
    const std::string command = "cd '" + pWork.path() +
                                "' && ASAN_OPTIONS=detect_leaks=0 timeout 60 '" DEMO_PROGRAM
                                "' > output.txt 2>&1";
    return std::system(command.c_str());
}

void expectFailedWithStatusOne(int pStatus, const WorkDir& pWork)
{
    ASSERT_TRUE(WIFEXITED(pStatus)) << "ended by a signal; output:\n" << pWork.read("output.txt");
    EXPECT_EQ(WEXITSTATUS(pStatus), 1) << pWork.read("output.txt");
}
}

TEST(ProductionProgramTest, MissingSettingsFailsWithItsMessageAndTouchesNoScript)
{
    WorkDir work;
    work.write("script/flash.flash.xml", kSparseFlashScript);

    expectFailedWithStatusOne(runProduction(work), work);

    EXPECT_NE(work.read("output.txt").find("[Corvastelle] Could not load 'setup.[local.]xml'"),
              std::string::npos)
        << work.read("output.txt");
    EXPECT_EQ(work.read("script/flash.flash.xml"), kSparseFlashScript);
    EXPECT_FALSE(work.exists("script/clear.clear.xml"));
}

TEST(ProductionProgramTest, FrameThatFailsEndsTheRunButKeepsTheLoadedScripts)
{
    WorkDir work;
    work.write("setup.xml", kSettings);
    work.write("script/flash.flash.xml", kSparseFlashScript);
    // The working directory is the first archive: this combine program shadows the real one.
    work.write("postprocess/combine.frag", "void main() { this is not GLSL }\n");

    expectFailedWithStatusOne(runProduction(work), work);

    const std::string flash = work.read("script/flash.flash.xml");
    EXPECT_NE(flash.find("<option"), std::string::npos) << flash;
    EXPECT_NE(flash.find("name=\"flash\""), std::string::npos) << flash;
    EXPECT_TRUE(work.exists("script/postprocess.postprocess.xml"));
}
