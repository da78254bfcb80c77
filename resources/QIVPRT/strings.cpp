// The printing library's messages (their first three letters choose the box) and the texts of its dialogs.
#include <windows.h>

#include "../../print/prt.h"

namespace {

using namespace prt;

// Maps ids to the library's texts, some of which are joined at run time. Ids written as a base
// plus a number form runs, so an index can pick the text: IDS_ALL + 2 is GREEN. Such runs must
// keep their order and stay free of other ids. MSG_BADFLOAT takes three strings and supplies the
// closing bracket itself: Width, "Inch [0.01.." and 8.5 end as "within range Inch [0.01..8.5]."
constexpr win::StringResource kStrings[] = {
    {MSG_NOMEMORY, "HOTOut of memory !"},
    {MSG_PARAMETER, "HOTInputed parameter error."},
    {MSG_GAMMA, "IOTGamma value must be between 0.01 and 7.99."},
    {MSG_NOTINTEGER, "EOTIllegal input, it must be a positive integer."},
    {MSG_BADFLOAT, "EOTIllegal input, %s must be a positive floating point within range %s%s]."},
    {MSG_INTERNAL, "EOTInternal error."},
    {MSG_STARTDOC, "HOTCan't start print job."},
    {MSG_CANNOTPRINT, "HOTCan not print."},
    {MSG_NODEFAULT, "IOTNo default printer installed."},
    {MSG_NOTRASTER, "IOTNot a raster printer."},
    {MSG_LOADLIBRARY, "EOTCan't load library '%s'."},
    {MSG_TOOMANY, "EOTToo many printers installed.\tList truncated."},
    {MSG_NOPRINTER, "EOTNo printer installed."},
    {MSG_NODRIVER, "EOTCannot find printer driver."},
    {MSG_BADDRIVER, "EOTInvalid printer driver."},
    {MSG_BUSY, "HOTThe other application is printing, you must wait or cancel it if you want to print."},
    {IDS_SENDING, "Sending image to printer driver..."},
    {IDS_PREPROCESSING, "Preprocessing for printing..."},
    {IDS_CM, "Cm"},
    {IDS_INCH, "Inch"},
    {IDS_PIXEL, "Pixel"},
    {IDS_RANGE_CM, "Cm [0.."},
    {IDS_RANGE_CM + 1, "Inch [0.."},
    {IDS_RANGE_CM + 2, "Pixels [0.."},
    {IDS_UNITLABEL_CM, "Cm / 2.54"},
    {IDS_UNITLABEL_CM + 1, "Inch"},
    {IDS_CM_RANGE, "Cm [0.01.."},
    {IDS_INCH_RANGE, "Inch [0.01.."},
    {IDS_TO_ON, " To %s on %s"},
    {IDS_ON, "%s on %s"},
    {IDS_WIDTH, "Width"},
    {IDS_HEIGHT, "Height"},
    {IDS_ALL, "ALL"},
    {IDS_ALL + 1, "RED"},
    {IDS_ALL + 2, "GREEN"},
    {IDS_ALL + 3, "BLUE"},
    {IDS_PIECEWISE, "Piecewise"},
    {IDS_PIECEWISE + 1, "Mouse trace"},
};

} // namespace

// Only this table is registered here; the common messages that some other libraries add to theirs
// are not part of it.
PICTORIX_RESOURCES(win::Strings(kStrings));
