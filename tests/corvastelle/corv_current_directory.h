/*
 * Switches the process to another working directory and back again; copying is disabled so that
 * the way back is taken once.
 */
#ifndef CORV_CURRENT_DIRECTORY_H
#define CORV_CURRENT_DIRECTORY_H

#include <filesystem>
#include <string>

namespace kestrune
{
namespace test
{
// Makes a folder the working directory for its lifetime.
class CurrentDirectory
{
public:
    explicit CurrentDirectory(const std::string& pPath) : mPrevious(std::filesystem::current_path())
    {
        std::filesystem::current_path(pPath);
    }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;
    ~CurrentDirectory()
    {
        // The error_code overload keeps a failed return from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::current_path(mPrevious, ignored);
    }

private:
    std::filesystem::path mPrevious;
};
}
}

#endif
