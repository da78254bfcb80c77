// What the printing library's parts share: its state, its messages, the records' helpers and the dialog ids.
#pragma once

#include "qivprt.h"

#include <windows.h>

#include <string>

namespace prt {

// The length of a fixed-size text field, which need not end in a zero.
inline std::size_t FieldLength(const char* text, std::size_t size)
{
    std::size_t n = 0;
    while (n < size && text[n])
        ++n;
    return n;
}

// Strings and messages of the library.
inline constexpr WORD MSG_NOMEMORY = 16;
inline constexpr WORD MSG_PARAMETER = 4102;
inline constexpr WORD MSG_GAMMA = 8160;
inline constexpr WORD MSG_NOTINTEGER = 8182;
inline constexpr WORD MSG_BADFLOAT = 8188;
inline constexpr WORD MSG_INTERNAL = 8192;
inline constexpr WORD MSG_STARTDOC = 12289;
inline constexpr WORD MSG_CANNOTPRINT = 12290;
inline constexpr WORD MSG_NODEFAULT = 12291;
inline constexpr WORD MSG_NOTRASTER = 12292;
inline constexpr WORD MSG_LOADLIBRARY = 12293;
inline constexpr WORD MSG_TOOMANY = 12294;
inline constexpr WORD MSG_NOPRINTER = 12295;
inline constexpr WORD MSG_NODRIVER = 12296;
inline constexpr WORD MSG_BADDRIVER = 12297;
inline constexpr WORD MSG_BUSY = 12304;
inline constexpr WORD IDS_SENDING = 12305;
inline constexpr WORD IDS_PREPROCESSING = 12306;
inline constexpr WORD IDS_CM = 57344;
inline constexpr WORD IDS_INCH = 57345;
inline constexpr WORD IDS_PIXEL = 57346;
inline constexpr WORD IDS_RANGE_CM = 57349;     // "Cm [0..", "Inch [0..", "Pixels [0.."
inline constexpr WORD IDS_UNITLABEL_CM = 57354; // "Cm / 2.54", "Inch"
inline constexpr WORD IDS_CM_RANGE = 57360;
inline constexpr WORD IDS_INCH_RANGE = 57361;
inline constexpr WORD IDS_TO_ON = 57601;
inline constexpr WORD IDS_ON = 57602;
inline constexpr WORD IDS_WIDTH = 57603;
inline constexpr WORD IDS_HEIGHT = 57604;
inline constexpr WORD IDS_ALL = 57605;       // the channels: all, red, green, blue
inline constexpr WORD IDS_PIECEWISE = 57609; // the curve modes: piecewise, mouse trace

// Buffers for WIN.INI: a printer's entry ("device" of [windows], or a value of [devices]) is at most 108
// characters; the key names of [devices] are read into 545 bytes, NullPort into 25.
inline constexpr int kPrinterEntryBytes = 109;
inline constexpr int kDeviceNamesBytes = 545;
inline constexpr int kNullPortBytes = 25;

// Dialogs and controls.
inline constexpr WORD IDD_PRINTCONTROL = 1000;
inline constexpr WORD IDD_HALFTONE = 1001;
inline constexpr WORD IDD_PRINTERSETUP = 1002;
inline constexpr WORD IDD_CALIBRATION = 1003;
inline constexpr WORD IDD_GAMMA = 1004;
inline constexpr WORD IDD_PRTPARAM = 1005;
inline constexpr char IDD_ABORT[] = "PRTDLG";

inline constexpr WORD IDC_ABORT_TITLE = 16;
inline constexpr WORD IDC_ABORT_PRINTER = 17;
inline constexpr WORD IDC_THRESHOLD = 77;
inline constexpr WORD IDC_THRESHOLD_SPIN = 78;
inline constexpr WORD IDC_WIDTH = 83;
inline constexpr WORD IDC_HEIGHT = 84;
inline constexpr WORD IDC_CENTER = 85;
inline constexpr WORD IDC_HEIGHT_RANGE = 86;
inline constexpr WORD IDC_UNIT = 87;
inline constexpr WORD IDC_PATTERN = 88;
inline constexpr WORD IDC_CALIBRATE = 89;
inline constexpr WORD IDC_PRINTER = 90;
inline constexpr WORD IDC_ASPECT = 91;
inline constexpr WORD IDC_WIDTH_RANGE = 95;
inline constexpr WORD IDC_CURRENT = 96;
inline constexpr WORD IDC_LIST = 97;
inline constexpr WORD IDC_SETUP = 98;
inline constexpr WORD IDC_SIZE_GROUP = 212;
inline constexpr WORD IDC_PATTERN_GROUP = 311;
inline constexpr WORD IDC_THRESHOLD_LABEL = 308;
// Calibration and Gamma.
inline constexpr WORD IDC_CAL_GAMMA = 101;
inline constexpr WORD IDC_CAL_DEFAULT = 102;
inline constexpr WORD IDC_CAL_CURVE = 103;
inline constexpr WORD IDC_CAL_INPUT = 104;
inline constexpr WORD IDC_CAL_OUTPUT = 105;
inline constexpr WORD IDC_GAMMA_EDIT = 113;
inline constexpr WORD IDC_CAL_SCALE = 114;
inline constexpr WORD IDC_CAL_CHANNEL = 301;
inline constexpr WORD IDC_CAL_MODE = 302;

// What differs between the libraries that carry the print dialogs: their templates and a few rules.
struct Flavour {
    WORD printControl, halftone, printerSetup;
    bool patternNeedsFewerBits; // Pattern only for printers of 1, 3, 4 or 8 bits below the image's depth
    WORD newCalibration;        // the channel word of a calibration block made by Printer Setup
    bool setupProperty;         // Printer Setup keeps "HasBeenSetUp"
    bool remembersCalibration;  // a block made by Printer Setup stays with the remembered settings
};
const Flavour& ThisLibrary();

// The dialogs' remembered settings (they seed records made from nothing and outlive the dialogs).
struct Remembered {
    WORD sizeMode = PRT_SIZE_ACTUAL;
    WORD unit = 1; // 0 cm, 1 inch
    WORD center = 0;
    WORD fixedAspect = 1;
    WORD halftone = PRT_HT_DEFAULT;
    WORD threshold = 50;
    WORD reserved = 0;
    HGLOBAL calibration{};
    float gamma = 1.0f;
};

struct State {
    HINSTANCE instance{};
    HGLOBAL lastRecord{}; // the record handed out last
    bool busy = false;
    Remembered remembered;
};
State& Library();

// Shows message id of the library's table, formatted with one text argument (none: nullptr).
int Message(WORD id, LPCSTR argument = nullptr);
// Message 8188 for a field name and its upper bound.
int RangeMessage(LPCSTR field, float bound);
std::string LoadText(WORD id);

// The library's own instance; false (message 12293 shown) when it cannot be had.
bool EntryCheck();
// Holds the busy flag for a dialog or print; false (message 12304 shown) when another holds it.
class BusyScope {
public:
    BusyScope();
    // Not defaulted here: the printing library's releases the flag, only the dialog library's copy is empty.
    ~BusyScope(); // NOLINT(performance-trivially-destructible)
    explicit operator bool() const { return held_; }

private:
    bool held_ = false;
};

// Records.
HGLOBAL NewCalibration(WORD channel);
void IdentityCurves(PRTCALIB& calib);
// Splits "device,driver,port" or "device=driver,port"; adds ".DRV" to a driver without one when asked.
struct PrinterEntry {
    std::string device, driver, port;
};
PrinterEntry SplitEntry(const std::string& text, bool addExtension);
// A printer context (or information context) for the record; 0 with message 12290 shown when it fails.
HDC PrinterDC(const PRTPARAM& record, bool information);
std::string DeviceName(const PRTPARAM& record);
void CopyBounded(char* out, std::size_t size, const std::string& text);

// Placement (printer metrics and the image).
struct PrinterMetrics {
    int horzRes = 0, vertRes = 0, dpiX = 0, dpiY = 0, bits = 0;
};
bool ReadMetrics(const PRTPARAM& record, PrinterMetrics& out);
struct ImageSize {
    int width = 0, height = 0, dpiX = 100, dpiY = 100;
};
ImageSize SizeOf(const IMGHEADEREXT& header);
// Inches: actual, fit to page and pixel to dot.
struct Sizes {
    float actualW, actualH, fitW, fitH, dotW, dotH;
};
Sizes ComputeSizes(const PrinterMetrics& printer, const ImageSize& image);
// Places the image: the printed size in inches (or pixel to dot) into rcDest and rcSource; false when the
// placement does not fit the record's 16-bit rectangles.
bool Place(PRTPARAM& record, const PrinterMetrics& printer, const ImageSize& image, WORD mode, float widthInches,
           float heightInches, bool center);

// Dialogs.
int RunPrintControl(HWND owner, PRTPARAM& record, MHANDLE image);
int RunPrintParameter(HWND owner, PRTPARAM& record);
int RunHalftone(HWND owner, WORD& halftone, WORD& threshold);
int RunCalibration(HWND owner, PRTCALIB* calib, float& gamma, MHANDLE image);
HGLOBAL RunPrinterSetup(HWND owner, DWORD init);

// Prints one page; the record is locked by the caller.
void PrintPage(HINSTANCE program, HWND owner, HWND status, PRTPARAM& record, MHANDLE image, LPCSTR title,
               bool computePlacement);

} // namespace prt
