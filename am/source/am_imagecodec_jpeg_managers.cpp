/*
 * Connects libjpeg to a memory buffer and turns its errors and warnings into a longjmp. The caller
 * installs the error manager and sets its jump point before other libjpeg calls, then installs the
 * source after creating the decompressor.
 */
#include "am_imagecodec_jpeg_managers.h"

namespace kestrune
{
namespace am
{
namespace
{
const JOCTET fakeEndOfImage[2] = {0xFF, JPEG_EOI};

[[noreturn]] void failWithMessage(j_common_ptr pInfo)
{
    // pInfo->err points at pub, the first member of JpegErrorManager, so the cast reaches the
    // whole manager.
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(pInfo->err);
    (*pInfo->err->format_message)(pInfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void onError(j_common_ptr pInfo)
{
    failWithMessage(pInfo);
}

void onMessage(j_common_ptr pInfo, int pLevel)
{
    // Negative levels are warnings; positive ones are trace output, which stays silent.
    if (pLevel < 0)
        failWithMessage(pInfo);
}

void initSource(j_decompress_ptr)
{
}

boolean fillInput(j_decompress_ptr pInfo)
{
    // With onMessage installed this warning jumps out and does not return. Under a handler that
    // returned, libjpeg would read the two marker bytes below instead of running past the buffer.
    WARNMS(pInfo, JWRN_JPEG_EOF);
    pInfo->src->next_input_byte = fakeEndOfImage;
    pInfo->src->bytes_in_buffer = sizeof(fakeEndOfImage);
    return TRUE;
}

void skipInput(j_decompress_ptr pInfo, long pCount)
{
    if (pCount <= 0)
        return;
    jpeg_source_mgr* source = pInfo->src;
    // With 10 bytes left, skipping 50 uses up the 10 and then raises the premature end in
    // fillInput; skipping exactly 10 just empties the buffer.
    while (static_cast<size_t>(pCount) > source->bytes_in_buffer)
    {
        pCount -= static_cast<long>(source->bytes_in_buffer);
        fillInput(pInfo);
    }
    source->next_input_byte += pCount;
    source->bytes_in_buffer -= static_cast<size_t>(pCount);
}

void termSource(j_decompress_ptr)
{
}
}

void installErrorManager(jpeg_decompress_struct& pInfo, JpegErrorManager& pManager)
{
    // jpeg_std_error fills in every handler, so the two replacements have to follow it.
    pInfo.err = jpeg_std_error(&pManager.pub);
    pManager.pub.error_exit = onError;
    pManager.pub.emit_message = onMessage;
    pManager.message[0] = '\0';
}

void installMemorySource(jpeg_decompress_struct& pInfo, JpegMemorySource& pSource, const unsigned char* pData,
                         size_t pLength)
{
    // Only pointers are stored: the data and pSource must outlive the decoding.
    pSource.data = pData;
    pSource.length = pLength;
    pSource.pub.init_source = initSource;
    pSource.pub.fill_input_buffer = fillInput;
    pSource.pub.skip_input_data = skipInput;
    pSource.pub.resync_to_restart = jpeg_resync_to_restart;
    pSource.pub.term_source = termSource;
    pSource.pub.next_input_byte = pData;
    pSource.pub.bytes_in_buffer = pLength;
    pInfo.src = &pSource.pub;
}
}
}
