// PCDLIB, the Photo CD access library: opens Photo CD image packs and delivers their pictures as packed DIBs, and
// lists the images of a Photo CD disc. Every operation returns 0 for success or an error code.
#pragma once

#include <windows.h>

#include <cstdint>

inline constexpr WORD PCD_ERR_OPEN = 3001;     // the file cannot be opened
inline constexpr WORD PCD_ERR_NOTPCD = 3002;   // it is no image pack
inline constexpr WORD PCD_ERR_HANDLE = 3003;   // no such handle
inline constexpr WORD PCD_ERR_ARGUMENT = 3004; // a format, resolution, rectangle or index out of range
inline constexpr WORD PCD_ERR_MEMORY = 3005;   // no memory for the picture
inline constexpr WORD PCD_ERR_ABORTED = 3006;  // the abort procedure asked to stop
inline constexpr WORD PCD_ERR_READ = 3007;     // the file ends inside the picture

// Called during reads with the rows done and the rows in all; the result is not used.
using PcdProgressProc = WORD (*)(WORD rowsDone, WORD rowsTotal, DWORD data);
// Called during reads; 1 stops the read.
using PcdAbortProc = WORD (*)(DWORD data);

#pragma pack(push, 1)
// What PhotoCdGetSize fills: the picture's height and width at the chosen resolution, in its shown orientation.
struct PCDSIZE {
    WORD reserved[2];
    WORD width;
    WORD height;
};
// What PhotoCdGetImageInfo fills.
struct PCDIMAGEINFO {
    WORD rotation;  // quarter turns the picture is stored in
    WORD baseWidth; // at the base resolution, as shown
    WORD baseHeight;
    DWORD fileSize;
};
// What PhotoCdReadThumbnail fills: a packed DIB of the base/16 picture, owned by the caller (free with
// PhotoCdFreeDIB).
struct PCDTHUMBNAIL {
    WORD image; // the image number it shows
    WORD dib;   // global handle
};
#pragma pack(pop)

extern "C" {

WORD PhotoCdOpenImage(LPCSTR path, WORD* image);
WORD PhotoCdCloseImage(WORD image);
// The 256-colour palette: `values` are the thirteen words of the request (the entries are a cube of 8 reds,
// 8 greens and 4 blues).
WORD PhotoCdCreatePalette(WORD v0, WORD v1, WORD v2, WORD v3, WORD v4, WORD entries, WORD v6, WORD redBits,
                          WORD greenBits, WORD blueBits, WORD v10, WORD v11, WORD v12, WORD* palette);
WORD PhotoCdFreePalette(WORD palette);
WORD PhotoCdSetPalette(WORD image, WORD palette);
// Output formats: 0 gray, 2 24-bit colour, 3 indexed through the attached palette.
WORD PhotoCdSetFormat(WORD image, WORD format);
// Resolutions 1 (base/16) to 5 (16 base); 4 and 5 are the base picture enlarged.
WORD PhotoCdSetResolution(WORD image, WORD resolution);
WORD PhotoCdSetProgressProc(WORD image, PcdProgressProc procedure, WORD, WORD);
WORD PhotoCdSetAbortProc(WORD image, PcdAbortProc procedure, WORD, WORD);
WORD PhotoCdGetSize(WORD image, PCDSIZE* size);
// A packed DIB of the rectangle (null: the whole picture) in the chosen format and resolution; the caller frees it
// with PhotoCdFreeDIB. PCD_ERR_ABORTED when the abort procedure stopped it.
WORD PhotoCdReadDIB(WORD image, const RECT16* rect, WORD* dib);
WORD PhotoCdFreeDIB(WORD dib);
WORD PhotoCdGetImageInfo(WORD image, PCDIMAGEINFO* info);

// Discs: the overview file is PHOTO_CD\OVERVIEW.PCD, the images PHOTO_CD\IMAGES\IMGnnnn.PCD.
WORD PhotoCdOpenOverview(LPCSTR path, WORD* overview);
WORD PhotoCdCloseOverview(WORD overview);
WORD PhotoCdCountImages(WORD overview, WORD* count);
WORD PhotoCdSelectImage(WORD overview, WORD image);
WORD PhotoCdGetImageName(WORD overview, LPSTR name16);
WORD PhotoCdBeginThumbnails(WORD overview, WORD reserved);
WORD PhotoCdSetThumbnailMode(WORD overview, WORD mode);
WORD PhotoCdReadThumbnail(WORD overview, PCDTHUMBNAIL* thumbnail);
// The disc information: bytes 10-29 of the information file identify the disc, the word at 30 counts its images.
WORD PhotoCdGetDiscInfo(LPCSTR infoPath, BYTE* block38);

} // extern "C"
