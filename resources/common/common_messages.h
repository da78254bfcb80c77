// The texts of the suite's common message ids, held with the same wording in the string tables of the common
// services and of the image memory manager.
#pragma once

#include <windows.h>

#include "qivmisc.h"

// As an inline constexpr variable the table can be included by several source files of one module
// without a duplicate definition. The texts with '%s', which are the open, read, create, write,
// path and file format errors, need one string argument, the file or path; the others take none.
// The three capitals at the front are part of each text and have to be kept when it is reworded,
// and a changed wording reaches a module only when that module is built again.
inline constexpr win::StringResource kCommonMessages[] = {
    {ERR_OPEN, "HOTCan't open the file '%s'."},
    {ERR_READ, "HOTCan't read the file '%s'."},
    {ERR_CREATE, "HOTCan't create the file '%s'."},
    {ERR_WRITE, "HOTCan't write the file '%s'. It might be out of disk space."},
    {ERR_PATH, "HOT Path '%s' doesn't exist."},
    {ERR_NOMEMORY, "HOAOut of memory !"},
    {ERR_REALLOC, "HOAReallocates memory error."},
    {ERR_DISKFULL, "HOTDisk full."},
    {ERR_REGION, "HOTCreate region error."},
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
};
