// Photo CD discs: the overview lists the image packs of the disc's IMAGES folder in name order, thumbnails are their
// base/16 pictures, and the disc information comes from its information file.
#include "export_guard.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <win/dos.h>

#include "pcdlib.h"

namespace pcd {
namespace {

// Keeps a list of image names per open overview and answers calls on it by a numeric handle.
// Opening scans the folder once; the caller then selects an image, and the name and thumbnail
// calls work on that selection. Thumbnails go through the image pack functions, with a pack opened
// and closed for each one. The disc information call needs no handle and scans the folder anew.
struct Overview {
    std::string imagesFolder; // ends with a backslash
    std::vector<std::string> names;
    WORD selected = 0;
    WORD thumbnailMode = 0;
};

std::map<WORD, Overview> g_overviews;
WORD g_nextOverview = 1;

// Keeps the closing backslash, so a folder name can be appended directly. A path without a
// backslash gives an empty string, and the result is then relative to the current directory.
std::string FolderOf(const std::string& path)
{
    const auto cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// A missing or empty folder gives an empty list rather than an error.
std::vector<std::string> ImagePacks(const std::string& imagesFolder)
{
    std::vector<std::string> names;
    DOSFINDDATA found{};
    const std::string pattern = imagesFolder + "*.PCD";
    for (WORD r = DosFindFirst(pattern.c_str(), 0, &found); r == 0; r = DosFindNext(&found))
        names.emplace_back(found.name);
    // The search returns names in directory order; sorting fixes the numbering, since image n is
    // names[n - 1].
    std::sort(names.begin(), names.end());
    return names;
}

Overview* Find(WORD overview)
{
    const auto it = g_overviews.find(overview);
    return it == g_overviews.end() ? nullptr : &it->second;
}

} // namespace
} // namespace pcd

using namespace pcd;

extern "C" WORD PhotoCdOpenOverview(LPCSTR path, WORD* overview)
{
    return edge::Guarded(
        [&]() -> WORD {
            if (!overview)
                return PCD_ERR_ARGUMENT;
            // The file is opened only to learn that it exists; its contents are not read, and the
            // path then serves to find the folder.
            const HFILE file = _lopen(path, READ);
            if (file == HFILE_ERROR)
                return PCD_ERR_OPEN;
            _lclose(file);
            Overview o;
            o.imagesFolder = FolderOf(path) + "IMAGES\\";
            o.names = ImagePacks(o.imagesFolder);
            *overview = g_nextOverview++;
            g_overviews[*overview] = std::move(o);
            return 0;
        },
        [] { return PCD_ERR_MEMORY; });
}

extern "C" WORD PhotoCdCloseOverview(WORD overview)
{
    // `erase` returns the number of entries removed, so a handle that is unknown or already closed
    // gives the error.
    return g_overviews.erase(overview) ? 0 : PCD_ERR_HANDLE;
}

extern "C" WORD PhotoCdCountImages(WORD overview, WORD* count)
{
    const Overview* o = Find(overview);
    if (!o || !count)
        return PCD_ERR_HANDLE;
    *count = static_cast<WORD>(o->names.size());
    return 0;
}

// Images are numbered from 1.
extern "C" WORD PhotoCdSelectImage(WORD overview, WORD image)
{
    Overview* o = Find(overview);
    if (!o)
        return PCD_ERR_HANDLE;
    // Keeps `selected` within the list. The list does not change after opening, so the later calls
    // can index with `selected` - 1 without testing the upper end again.
    if (image < 1 || image > o->names.size())
        return PCD_ERR_ARGUMENT;
    o->selected = image;
    return 0;
}

extern "C" WORD PhotoCdGetImageName(WORD overview, LPSTR name16)
{
    const Overview* o = Find(overview);
    if (!o || !name16)
        return PCD_ERR_HANDLE;
    // The test for no selection must come first, since index 0 - 1 would lie outside the list. A
    // name too long for the buffer is refused, not cut.
    if (o->selected == 0 || o->names[o->selected - 1].size() > 15)
        return PCD_ERR_ARGUMENT;
    // At most 15 characters and the terminator: the caller's buffer holds 16.
    const std::string& name = o->names[o->selected - 1];
    std::memcpy(name16, name.c_str(), name.size() + 1);
    return 0;
}

// Only checks the handle; the work is done in PhotoCdReadThumbnail.
extern "C" WORD PhotoCdBeginThumbnails(WORD overview, WORD)
{
    return Find(overview) ? 0 : PCD_ERR_HANDLE;
}

extern "C" WORD PhotoCdSetThumbnailMode(WORD overview, WORD mode)
{
    Overview* o = Find(overview);
    if (!o)
        return PCD_ERR_HANDLE;
    o->thumbnailMode = mode;
    return 0;
}

extern "C" WORD PhotoCdReadThumbnail(WORD overview, PCDTHUMBNAIL* thumbnail)
{
    return edge::Guarded(
        [&]() -> WORD {
            const Overview* o = Find(overview);
            if (!o || !thumbnail)
                return PCD_ERR_HANDLE;
            if (o->selected == 0)
                return PCD_ERR_ARGUMENT;
            const std::string path = o->imagesFolder + o->names[o->selected - 1];
            WORD image = 0;
            // If the pack cannot be opened, its error is passed on and `thumbnail` stays
            // untouched.
            if (const WORD r = PhotoCdOpenImage(path.c_str(), &image); r != 0)
                return r;
            WORD dib = 0;
            PhotoCdSetResolution(image, 1);
            PhotoCdSetFormat(image, 2);
            const WORD r = PhotoCdReadDIB(image, nullptr, &dib);
            // The DIB is a memory block of its own and outlives the image handle. The caller
            // releases it with PhotoCdFreeDIB.
            PhotoCdCloseImage(image);
            // Filled in even when the read failed; `dib` is then 0, because PhotoCdReadDIB stores
            // a handle only on success.
            thumbnail->image = o->selected;
            thumbnail->dib = dib;
            return r;
        },
        [] { return PCD_ERR_MEMORY; });
}

extern "C" WORD PhotoCdGetDiscInfo(LPCSTR infoPath, BYTE* block38)
{
    return edge::Guarded(
        [&]() -> WORD {
            if (!block38)
                return PCD_ERR_ARGUMENT;
            const HFILE file = _lopen(infoPath, READ);
            if (file == HFILE_ERROR)
                return PCD_ERR_OPEN;
            BYTE head[38] = {};
            const UINT got = _lread(file, head, sizeof head);
            _lclose(file);
            // 30 bytes are enough, as no more are copied from the file. The caller's block is not
            // written when opening or reading fails.
            if (got == static_cast<UINT>(HFILE_ERROR) || got < 30)
                return PCD_ERR_READ;
            std::memset(block38, 0, 38);
            std::memcpy(block38, head, 30);
            const WORD count = static_cast<WORD>(ImagePacks(FolderOf(infoPath) + "IMAGES\\").size());
            // The count follows the copied bytes, low byte first: 300 images give 0x2C and 0x01.
            // Bytes 32 to 37 stay 0.
            block38[30] = static_cast<BYTE>(count);
            block38[31] = static_cast<BYTE>(count >> 8);
            return 0;
        },
        [] { return PCD_ERR_MEMORY; });
}
