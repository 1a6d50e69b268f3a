/*
 * Gives a test its own folder and text file access by relative name, using binary streams so that
 * the bytes written and read are exactly the text.
 */
#include "corv_workdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kestrune
{
namespace test
{
WorkDir::WorkDir()
{
    std::string pattern = testing::TempDir() + "corv_work_XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    mPath = pattern + "/";
}

WorkDir::~WorkDir()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

void WorkDir::write(const std::string& pName, const std::string& pText) const
{
    std::filesystem::create_directories(std::filesystem::path(mPath + pName).parent_path());
    std::ofstream(mPath + pName, std::ios::binary) << pText;
}

std::string WorkDir::read(const std::string& pName) const
{
    std::ifstream in(mPath + pName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WorkDir::exists(const std::string& pName) const
{
    return std::filesystem::exists(mPath + pName);
}
}
}
