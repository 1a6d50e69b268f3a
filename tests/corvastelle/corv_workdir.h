#ifndef CORV_WORKDIR_H
#define CORV_WORKDIR_H

#include <string>

namespace kestrune
{
namespace test
{
// A fresh temporary folder, removed with everything in it when this goes.
class WorkDir
{
public:
    WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    ~WorkDir();

    // Ends in '/'.
    const std::string& path() const { return mPath; }
    void write(const std::string& pName, const std::string& pText) const;
    // Empty when the file does not exist.
    std::string read(const std::string& pName) const;
    bool exists(const std::string& pName) const;

private:
    std::string mPath;
};
}
}

#endif
