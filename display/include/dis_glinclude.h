#ifndef DIS_GLINCLUDE_H
#define DIS_GLINCLUDE_H

#include <GL/glew.h>
#include <GL/glu.h>

namespace kestrune
{
namespace display
{
// Throws kestrune::Exception when glGetError reports an error; pText names the GL call just
// made (or "Checking status").
void GL_REPORT_ERROR(const char* pFile, int pLine, const char* pText);
}
}

#endif
