// The image memory manager's string table: the suite's common message texts, the image type names and the
// words of the image-information dialog.
#include <windows.h>

#include "qivmms.h"

namespace {

constexpr win::StringResource kStrings[] = {
    {ERR_OPEN, "HOTCan't open the file '%s'."},
    {ERR_READ, "HOTCan't read the file '%s'."},
    {ERR_CREATE, "HOTCan't create the file '%s'."},
    {ERR_WRITE, "HOTCan't write the file '%s'. It might be out of disk space."},
    {ERR_PATH, "HOT Path '%s' doesn't exist."},
    {ERR_NOMEMORY, "HOAOut of memory !"},
    {ERR_REALLOC, "HOAReallocates memory error."},
    {ERR_DISKFULL, "HOTDisk full."},
    {ERR_REGION, "HOTCreate region error."},
    {ERR_NOSCREENIMAGE, "HOTThere is no image in screen."},
    {ERR_GRAYORRGB, "IOAJust support for gray level and true color image."},
    {ERR_NOTSAMECOLORS, "HOANot the same image colors."},
    {ERR_USERABORT, "EOTUser abort."},
    {MMS_ERR_NOFREEMHANDLE, "HOTNo free mhandle."},
    {MMS_ERR_NOFREELOCK, "HOTNo free handle of lock memory."},
    {MMS_ERR_LOCKED, "HOTBefore freeing memory, you must unlock the memory."},
    {MMS_ERR_LOCKHANDLE, "HOTInputed lock handle error."},
    {MMS_ERR_MHANDLE, "HOTInputed mhandle error."},
    {MMS_ERR_PARAMETER, "HOTInputed parameter error."},
    {ERR_INTERNAL, "EOTInternal error."},
    {ERR_NOTPCX, "HOT'%s' is not a PCX file."},
    {ERR_NOTBMP, "HOT'%s' is not a BMP file."},
    {ERR_NOTGIF, "HOT'%s' is not a GIF file."},
    {ERR_NOTTIF, "HOT'%s' is not a TIF file."},
    {ERR_NOTVALID, "HOT'%s' is not a valid file."},
    {ERR_STARTDOC, "HOTCan't start print job."},
    {ERR_CANNOTPRINT, "HOTCan not print."},
    {ERR_NODEFPRINTER, "IOTNo default printer installed."},
    {ERR_NOTRASTER, "IOTNot a raster printer."},
    {ERR_LOADLIBRARY, "EOTCan't load library."},
    {MMS_IDS_TYPE_BW, "Black & White"},
    {MMS_IDS_TYPE_INDEXED4, "Indexed 4-Color"},
    {MMS_IDS_TYPE_INDEXED16, "Indexed 16-Color"},
    {MMS_IDS_TYPE_GRAY16, "Grayscale 16-level"},
    {MMS_IDS_TYPE_INDEXED256, "Indexed 256-Color"},
    {MMS_IDS_TYPE_GRAY256, "Grayscale 256-level"},
    {MMS_IDS_TYPE_RGB24, "24-bit True Color"},
    {MMS_IDS_TYPE_RGB12, "12-bit True Color"},
    {MMS_IDS_TYPE_RGB15, "15-bit True Color"},
    {MMS_IDS_TYPE_RGB16, "16-bit True Color"},
    {MMS_IDS_TYPE_RGB18, "18-bit True Color"},
    {MMS_IDS_UNTITLED, "Untitled"},
    {MMS_IDS_NO, "No"},
    {MMS_IDS_YES, "Yes"},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
