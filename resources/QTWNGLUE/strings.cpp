// The acquisition glue's strings: the application identity's names, the source manager's file and the messages.
#include <windows.h>

#include "qivtwn.h"

namespace {

// The first four entries are plain names, while the messages after them begin with three capitals
// that belong to the stored text and reach whoever loads the string. IDS_TWN_SOURCEOPEN and
// IDS_TWN_OPENFAILED each take one string, and IDS_TWN_TOOLARGE takes two long values, width
// before height, so an int argument needs a cast where the sizes differ.
constexpr win::StringResource kStrings[] = {
    {IDS_TWN_MANUFACTURER, "Norvane Electronics Corporation, U.S.A."},
    {IDS_TWN_FAMILY, "Qivaro Software"},
    {IDS_TWN_TWAINDLL, "TWAIN.DLL"},
    {IDS_TWN_CAPTION, "Qivaro TWAIN Glue Module"},
    {IDS_TWN_DIBLOCK, "IOAGlobal lock DIB handle error in DIB_To_MHANDLE."},
    {IDS_TWN_DIBINFO, "IOAGlobalAlloc error in DIB_To_MHANDLE."},
    {IDS_TWN_DIBALLOC, "HOAAllocate MHANDLE error in DIB_To_MHANDLE."},
    {IDS_TWN_BADSIZE, "HOAImageWidth or ImageHeight returned from Source = -1."},
    {IDS_TWN_SETUPMEMXFER, "HOASETUPMEMXFER_GET error in DCTransferImage."},
    {IDS_TWN_IMAGEINFO, "HOAIMAGEINFO_GET error in DCTransferImage."},
    {IDS_TWN_ALLOCIMAGE, "HOAAllocate MHANDLE error in DCTransferImage."},
    {IDS_TWN_ALLOCBUFFER, "HOAAllocate Temp buffer error in DCTransferImage."},
    {IDS_TWN_TRANSFER, "HOATransfer image error in GetCompleteImage."},
    {IDS_TWN_SOURCEOPEN, "HOAData Source (%s) has been opened. Close it before selecting other Sources."},
    {IDS_TWN_OPENFAILED, "HOAFail to open Data Source (%s)."},
    {IDS_TWN_BADSTRIP, "HOAError in DC_IMAGEMEMXFER structure returned from Source."},
    {IDS_TWN_WRITERECT, "HOAwrite_rect() of MHANDLE error."},
    {IDS_TWN_PLANELOCK, "HOAGlobalLock buffer error in Write_One_Plane_Buffer."},
    {IDS_TWN_PLANARSTRIP, "HOAThe chunk must be strip position if the data is in planar type."},
    {IDS_TWN_TOOLARGE, "HOAThe image from the Source (%ld x %ld pixels) is too large for a document."},
};

} // namespace

// Passes the complete array, so its entries may stand in any order; each one is known by its id.
PICTORIX_RESOURCES(win::Strings(kStrings));
