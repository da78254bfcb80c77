// The three coding processes. Encoders write the file named in the frame description and return 1 written,
// 0xFF cancelled or 0 failed (their message shown); on any result but 1 the file is deleted. Decoders start
// with the file buffer on the first SOS, after the header parser, and return 1, 0xFF or 0 the same way; on 1
// `image` holds the new image.
#pragma once

#include "file_buffer.h"
#include "frame.h"
#include "messages.h"
#include "services.h"

#include <memory>
#include <string_view>

namespace jpeg {

inline constexpr int kDone = 1;
inline constexpr int kCancelled = 0xFF;
inline constexpr int kFailed = 0;

// Tells the user that the frame's file is not one the decoders read: kFailed.
inline int RefuseFile(Services& services, const Frame& frame)
{
    services.Message(msg::NotJif, frame.file.c_str());
    return kFailed;
}

struct EncodeResult {
    int code = kFailed;
    DWORD bytes = 0; // bytes of the file written
};

EncodeResult EncodeSequential(Services& services, Frame& frame, ImageAccess& image, std::string_view comText);
int DecodeSequential(Services& services, Frame& frame, FileBuffer& in, std::unique_ptr<ImageAccess>& image);

// Asked after each band of a progressive encode: what to do next.
enum class BandChoice { Next, View, Stop };
class BandDialog {
public:
    virtual ~BandDialog() = default;
    // `band` is the index of the band just written; `written` the bytes of the file so far.
    virtual BandChoice Ask(int band, DWORD written) = 0;
    // Shows the image as far as it is coded.
    virtual void View(ImageAccess& image) = 0;
};

EncodeResult EncodeProgressive(Services& services, Frame& frame, ImageAccess& image, std::string_view comText,
                               BandDialog& dialog);
int DecodeProgressive(Services& services, Frame& frame, FileBuffer& in, std::unique_ptr<ImageAccess>& image);

EncodeResult EncodeLossless(Services& services, Frame& frame, ImageAccess& image, std::string_view comText);
int DecodeLossless(Services& services, Frame& frame, FileBuffer& in, std::unique_ptr<ImageAccess>& image);

// Opens and parses the file named in the frame and runs the process that its frame header names. Refuses
// arithmetic coding and what the processes cannot read, with a message.
int DecodeJpegFile(Services& services, Frame& frame, std::unique_ptr<ImageAccess>& image);
// Parses the header up to the end of the frame header into the frame.
bool ReadJpegInfo(Services& services, Frame& frame);

} // namespace jpeg
