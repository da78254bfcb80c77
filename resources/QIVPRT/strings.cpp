// The printing library's messages (their first three letters choose the box) and the texts of its dialogs.
#include <windows.h>

namespace {

constexpr win::StringResource kStrings[] = {
    {16, "HOTOut of memory !"},
    {4102, "HOTInputed parameter error."},
    {8160, "IOTGamma value must be between 0.01 and 7.99."},
    {8182, "EOTIllegal input, it must be a positive integer."},
    {8188, "EOTIllegal input, %s must be a positive floating point within range %s%s]."},
    {8192, "EOTInternal error."},
    {12289, "HOTCan't start print job."},
    {12290, "HOTCan not print."},
    {12291, "IOTNo default printer installed."},
    {12292, "IOTNot a raster printer."},
    {12293, "EOTCan't load library '%s'."},
    {12294, "EOTToo many printers installed.\tList truncated."},
    {12295, "EOTNo printer installed."},
    {12296, "EOTCannot find printer driver."},
    {12297, "EOTInvalid printer driver."},
    {12304, "HOTThe other application is printing, you must wait or cancel it if you want to print."},
    {12305, "Sending image to printer driver..."},
    {12306, "Preprocessing for printing..."},
    {57344, "Cm"},
    {57345, "Inch"},
    {57346, "Pixel"},
    {57349, "Cm [0.."},
    {57350, "Inch [0.."},
    {57351, "Pixels [0.."},
    {57354, "Cm / 2.54"},
    {57355, "Inch"},
    {57360, "Cm [0.01.."},
    {57361, "Inch [0.01.."},
    {57601, " To %s on %s"},
    {57602, "%s on %s"},
    {57603, "Width"},
    {57604, "Height"},
    {57605, "ALL"},
    {57606, "RED"},
    {57607, "GREEN"},
    {57608, "BLUE"},
    {57609, "Piecewise"},
    {57610, "Mouse trace"},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
