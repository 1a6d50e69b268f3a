/*
 * Connects std::ostream formatting to a string through a stream buffer that holds nothing back:
 * blocks arrive in xsputn, single characters in overflow, and both append at once. The target is
 * only referred to and must outlive the stream.
 */
#ifndef XML_STRING_OUTPUT_H
#define XML_STRING_OUTPUT_H

#include <ostream>
#include <streambuf>
#include <string>

namespace kestrune
{
namespace xml
{
// An output stream that appends straight to a string, so a written document is never copied.
class StringOutput : public std::ostream
{
public:
    // The base receives the address of mBuffer before mBuffer is built, which works because it
    // only stores the pointer.
    explicit StringOutput(std::string& target) : std::ostream(&mBuffer), mBuffer(target) {}

private:
    class AppendBuffer : public std::streambuf
    {
    public:
        explicit AppendBuffer(std::string& target) : mTarget(target) {}

    protected:
        int_type overflow(int_type c) override
        {
            if (!traits_type::eq_int_type(c, traits_type::eof()))
                mTarget.push_back(traits_type::to_char_type(c));
            return traits_type::not_eof(c);
        }
        std::streamsize xsputn(const char* s, std::streamsize count) override
        {
            mTarget.append(s, static_cast<size_t>(count));
            return count;
        }

    private:
        std::string& mTarget;
    };

    AppendBuffer mBuffer;
};
}
}

#endif
