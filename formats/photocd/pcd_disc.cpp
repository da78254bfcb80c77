// Photo CD discs: the CD-ROM drives that hold one, the disc's information, its images' names and thumbnails, and
// noticing a change of disc. Messages go through the library's own copy of the prefixed message box.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <win/dos.h>
#include <windows.h>

#include "msgprefix.h"
#include "pcdlib.h"
#include "qivpcd.h"
#include "strings_pcd.h"

namespace photocd {
namespace {

// Finds the CD-ROM drives once, picks the first whose disc opens as a Photo CD, and keeps the
// choice in the caller's PCDDISC. The later disc calls build their paths from anDrive[nCurDrive]
// in that record, so QIV_PCD_INIT has to fill it first. Image names and information open the
// overview and close it again within one call, while thumbnails keep it open from
// QIV_PCD_BEGINREADDIB to QIV_PCD_ENDREADDIB. Results are 0 for success, else a code of the
// PhotoCd calls or a PCDERR value.
HINSTANCE g_instance;
int g_initCalls = 0;
std::vector<WORD> g_drives;
bool g_listed = false;

// The prefixed message box of a string of the library, under its caption, owned by the active window.
int PcdMessage(WORD id)
{
    char text[256] = {};
    LoadString(g_instance, id, text, sizeof text);
    char caption[64] = {};
    LoadString(g_instance, IDS_PCD_CAPTION, caption, sizeof caption);
    return msgprefix::Show(HWND{}, text, caption, msgprefix::Modality::ApplUnlessNamed, true);
}

std::string DrivePath(WORD drive, const char* rest)
{
    std::string path = rest;
    // The first character of rest is only a place for the letter, so rest must not be empty: drive
    // 3 turns "A:\PHOTO_CD\INFO.PCD" into "D:\PHOTO_CD\INFO.PCD".
    path[0] = static_cast<char>('A' + drive);
    return path;
}

// A drive holds a Photo CD when its overview opens and counts its images.
bool HoldsPhotoCd(WORD drive, WORD* images)
{
    WORD overview = 0, count = 0;
    if (PhotoCdOpenOverview(DrivePath(drive, "A:\\PHOTO_CD\\OVERVIEW.PCD").c_str(), &overview) != 0)
        return false;
    const bool ok = PhotoCdCountImages(overview, &count) == 0;
    // Closed even when counting failed, so that no overview stays open; images is written only
    // when both calls succeed.
    const bool closed = PhotoCdCloseOverview(overview) == 0;
    if (ok && closed && images)
        *images = count;
    return ok && closed;
}

WORD ReadDiscInfo(PCDDISC* disc)
{
    const WORD drive = disc->anDrive[disc->nCurDrive];
    const WORD r = PhotoCdGetDiscInfo(DrivePath(drive, "A:\\PHOTO_CD\\INFO.PCD").c_str(), disc->abDiscInfo);
    // The count is held low byte first: bytes 0x2C, 0x01 give 44 + 256 = 300. After a failed read
    // nImages keeps its old value.
    if (r == 0)
        disc->nImages = static_cast<WORD>(disc->abDiscInfo[30] | disc->abDiscInfo[31] << 8);
    return r;
}

bool ValidDrive(const PCDDISC* disc)
{
    // nDrives comes from the caller's record, so the index is also held below 26, the most entries
    // QIV_PCD_INIT fills.
    return disc && disc->nCurDrive < 26 && disc->nCurDrive < disc->nDrives;
}

std::string ImagePath(const PCDDISC* disc, WORD image, WORD& result)
{
    const WORD drive = disc->anDrive[disc->nCurDrive];
    WORD overview = 0;
    result = PhotoCdOpenOverview(DrivePath(drive, "A:\\PHOTO_CD\\OVERVIEW.PCD").c_str(), &overview);
    if (result != 0)
        return {};
    char name[16] = {};
    result = PhotoCdSelectImage(overview, image);
    if (result == 0)
        result = PhotoCdGetImageName(overview, name);
    const WORD closed = PhotoCdCloseOverview(overview);
    // The first error wins; the result of closing counts only when selecting and naming succeeded.
    if (result == 0)
        result = closed;
    return result == 0 ? DrivePath(drive, "A:\\PHOTO_CD\\IMAGES\\") + name : std::string();
}

} // namespace

void SetInstance(HINSTANCE instance)
{
    g_instance = instance;
}

// The CD-ROM drives: the remote drives that the CD-ROM extension confirms.
std::vector<WORD> ListCdRomDrives()
{
    std::vector<WORD> drives;
    for (WORD drive = 0; drive < 26; ++drive) {
        if (GetDriveType(drive) != DRIVE_REMOTE)
            continue;
        WORD signature = 0;
        // Network drives are remote too, so the extension's signature is needed as well as a
        // nonzero answer.
        if (DosCdRomDriveCheck(drive, &signature) != 0 && signature == 0xADAD)
            drives.push_back(drive);
    }
    return drives;
}

} // namespace photocd

using namespace photocd;

extern "C" WORD QIV_PCD_INIT(PCDDISC* disc)
{
    if (!disc)
        return PCDERR_NODRIVE;
    // An empty list is remembered too: later calls do not search the drives again.
    if (!g_listed) {
        g_drives = ListCdRomDrives();
        g_listed = true;
    }
    ++g_initCalls;
    if (g_drives.empty()) {
        PcdMessage(IDS_PCD_NODRIVE);
        return PCDERR_NODRIVE;
    }
    // Each round tries every listed drive in order; only OK in the message box starts another
    // round.
    for (;;) {
        for (std::size_t i = 0; i < g_drives.size(); ++i) {
            WORD images = 0;
            if (HoldsPhotoCd(g_drives[i], &images)) {
                disc->nDrives = static_cast<WORD>(std::min<std::size_t>(g_drives.size(), 26));
                for (std::size_t k = 0; k < disc->nDrives; ++k)
                    disc->anDrive[k] = g_drives[k];
                disc->nCurDrive = static_cast<WORD>(i);
                disc->nImages = images;
                // On success this replaces the overview's image count with the one from the disc
                // information.
                return ReadDiscInfo(disc);
            }
        }
        if (PcdMessage(IDS_PCD_INSERT) != IDOK)
            return PCDERR_CANCELLED;
    }
}

extern "C" WORD QIV_PCD_CHANGEDRIVE(PCDDISC* disc)
{
    // ValidDrive comes first because it guards the null record and the index that the other two
    // checks use.
    if (!ValidDrive(disc) || !HoldsPhotoCd(disc->anDrive[disc->nCurDrive], nullptr) || ReadDiscInfo(disc) != 0)
        return PCDERR_NOPHOTOCD;
    return 0;
}

extern "C" WORD QIV_PCD_LOADCD(PCDDISC* disc)
{
    return ValidDrive(disc) ? ReadDiscInfo(disc) : PCDERR_NOPHOTOCD;
}

extern "C" WORD QIV_PCD_GETFILENAME(PCDDISC* disc, WORD image, LPSTR out)
{
    if (!ValidDrive(disc) || !out)
        return PCDERR_NOPHOTOCD;
    WORD result = 0;
    const std::string path = ImagePath(disc, image, result);
    if (result == 0) {
        // out needs room for 128 bytes even for a short path, since strncpy fills the rest with
        // zeros.
        std::strncpy(out, path.c_str(), 127);
        out[127] = 0;
    }
    return result;
}

extern "C" WORD QIV_PCD_READIMAGEINFO(PCDDISC* disc, WORD image, void* info)
{
    if (!ValidDrive(disc))
        return PCDERR_NOPHOTOCD;
    WORD result = 0;
    const std::string path = ImagePath(disc, image, result);
    if (result != 0)
        return result;
    WORD pack = 0;
    if ((result = PhotoCdOpenImage(path.c_str(), &pack)) != 0)
        return result;
    result = PhotoCdGetImageInfo(pack, static_cast<PCDIMAGEINFO*>(info));
    // The image is closed whether or not its information could be read, and a read error outranks
    // a close error.
    const WORD closed = PhotoCdCloseImage(pack);
    return result != 0 ? result : closed;
}

extern "C" WORD QIV_PCD_BEGINREADDIB(PCDDISC* disc, WORD* overview, WORD flag)
{
    if (!ValidDrive(disc) || !overview)
        return PCDERR_NOPHOTOCD;
    const std::string path = DrivePath(disc->anDrive[disc->nCurDrive], "A:\\PHOTO_CD\\OVERVIEW.PCD");
    WORD r = PhotoCdOpenOverview(path.c_str(), overview);
    if (r != 0) {
        if (PcdMessage(IDS_PCD_INSERT) != IDOK)
            return PCDERR_CANCELLED;
        // The user may have inserted another disc, so the record is read anew before the single
        // retry.
        ReadDiscInfo(disc);
        if ((r = PhotoCdOpenOverview(path.c_str(), overview)) != 0)
            return r;
    }
    if ((r = PhotoCdBeginThumbnails(*overview, 0)) != 0)
        return r;
    return PhotoCdSetThumbnailMode(*overview, flag != 0 ? 1 : 0);
}

extern "C" WORD QIV_PCD_READTHUMBNAILDIB(WORD overview, WORD image, void* thumbnail)
{
    const WORD r = PhotoCdSelectImage(overview, image);
    return r != 0 ? r : PhotoCdReadThumbnail(overview, static_cast<PCDTHUMBNAIL*>(thumbnail));
}

extern "C" WORD QIV_PCD_ENDREADDIB(WORD overview)
{
    return PhotoCdCloseOverview(overview);
}

extern "C" WORD QIV_PCD_CHECKCDCHANGE(PCDDISC* disc)
{
    if (!ValidDrive(disc))
        return PCDERR_NOPHOTOCD;
    BYTE before[38];
    // ReadDiscInfo overwrites abDiscInfo, so the old bytes must be saved before it runs.
    std::memcpy(before, disc->abDiscInfo, sizeof before);
    while (ReadDiscInfo(disc) != 0)
        if (PcdMessage(IDS_PCD_INSERT) != IDOK)
            return PCDERR_CANCELLED;
    // Only bytes 10 to 29 decide; the image count in bytes 30 and 31 is not compared. After a
    // change the record already describes the new disc, so the next call with the same disc
    // returns 0.
    if (std::memcmp(before + 10, disc->abDiscInfo + 10, 20) == 0)
        return 0;
    return PCDERR_DISCCHANGED;
}

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    SetInstance(instance);
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}
