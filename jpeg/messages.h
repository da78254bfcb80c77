// Ids of the library's strings: messages (whose first three letters give the box's style), status texts and
// the texts of its dialogs.
#pragma once

#include <win/types.h>

namespace jpeg::msg {

// Numbers that select the library's string resources, grouped here by use: message boxes, status
// texts and dialog texts. Code passes them to JpegMessage or LoadText, which take the id in place
// of the text, so a number changed here must change in the string table too. The groups overlap in
// range: 10260 to 10262 are status texts while 10265 is a message, so a new id has to be checked
// against all groups.
inline constexpr WORD OutOfMemory = 10000;
inline constexpr WORD GlobalAlloc = 10001;
inline constexpr WORD GlobalLock = 10002;
inline constexpr WORD LocalAlloc = 10003;
// Shown with the path, both when a table file cannot be opened and when it cannot be created.
inline constexpr WORD CantOpen = 10005;
inline constexpr WORD ReadError = 10006;
// Also shown when fewer bytes of a table file were written than asked for.
inline constexpr WORD WriteError = 10007;
// The header parser's general answer to a broken marker sequence, a bad length or a missing frame.
inline constexpr WORD InvalidFile = 10008;
// Raised for SOF0 with any precision but 8.
inline constexpr WORD BaselinePrecision = 10009;
// Raised when a frame has neither one nor three components; the file's path goes with it.
inline constexpr WORD NotGrayOrTrueColor = 10010;
// Covers both a field that holds no number and a value outside 1 to 255.
inline constexpr WORD QuantValue = 10011;
// Shown at most once per parsed header. With 16-bit tables the parse goes on after it.
inline constexpr WORD QuantPrecision = 10012;
inline constexpr WORD QuantNumber = 10013;
inline constexpr WORD HuffmanTables = 10014;
inline constexpr WORD OutOfDisk = 10016;
inline constexpr WORD StripLock = 10017;
inline constexpr WORD SwapOpen = 10018;
inline constexpr WORD SwapSeek = 10019;
inline constexpr WORD SwapAlloc = 10020;
inline constexpr WORD ArithInit = 10021;
// The open dialog's information button shows this with the full path it looked for.
inline constexpr WORD NotExist = 10022;
inline constexpr WORD LosslessEncodeLock = 10023;
inline constexpr WORD LosslessDecodeLock = 10024;
inline constexpr WORD NotJif = 10025;
inline constexpr WORD DibTooLarge = 10026;
inline constexpr WORD TooWide = 10027;
inline constexpr WORD CantFind = 10069;
inline constexpr WORD Overwrite = 10070;
inline constexpr WORD NotIn = 10071;
inline constexpr WORD UnexpectedEnd = 10250;
inline constexpr WORD MarkWarning = 10252;
inline constexpr WORD RestartError = 10253;
inline constexpr WORD Arithmetic = 10265;
inline constexpr WORD GroupLock = 10268;
inline constexpr WORD GroupAlloc = 10269;
inline constexpr WORD GroupContinue = 10270;
// The band editor shows whichever id the rule check returns, with the number of the band as its
// text.
inline constexpr WORD BandRange = 10294;
inline constexpr WORD BandOrder = 10295;
inline constexpr WORD BandPair = 10296;
inline constexpr WORD BandOverlap = 10297;
// The quality level must be 1 to 100.
inline constexpr WORD LevelRange = 10298;

// Status texts.
inline constexpr WORD Caption = 10050;
inline constexpr WORD NextStep = 10051;
inline constexpr WORD SequentialCompressing = 10052;
inline constexpr WORD ProgressiveCompressing = 10053;
inline constexpr WORD LosslessCompressing = 10054;
inline constexpr WORD SequentialDecompressing = 10055;
inline constexpr WORD ProgressiveDecoding = 10056;
inline constexpr WORD LosslessDecompressing = 10057;
inline constexpr WORD RgbToYuv = 10058;
inline constexpr WORD YuvToRgb = 10059;
inline constexpr WORD SplitRgb = 10260;
inline constexpr WORD JoinRgb = 10261;
inline constexpr WORD ProgressiveIdct = 10293;
inline constexpr WORD CloseView = 10292;
inline constexpr WORD ProgressiveViewTitle = 10262;
inline constexpr WORD DecompressingCaption = 10264;
inline constexpr WORD ComText = 10266;
inline constexpr WORD GroupCaption = 10267;

// Texts of the dialogs and of the swap files' names.
inline constexpr WORD GrayscaleColor = 10061;
inline constexpr WORD TrueColor = 10062;
inline constexpr WORD NoSubsampling = 10063;
inline constexpr WORD FullSpectrum = 10064; // "0 - 63"
inline constexpr WORD NoSpectralSelection = 10065;
inline constexpr WORD SwapPrefix = 10066;
// The first of four consecutive ids. The sampling lists add them in order, so list index 2 is id
// 10102.
inline constexpr WORD Sampling0 = 10100;     // "YUV-1:1:1" .. "YUV-4:1:1", by sampling factor 1..4
inline constexpr WORD Method0 = 10120;       // the three processes, by method 1..3
inline constexpr WORD HuffmanCoding = 10130; // then arithmetic coding
inline constexpr WORD ArithmeticCoding = 10131;
inline constexpr WORD Pattern0 = 10140; // "*.tif", "*.tga", "*.bmp", "*.pcx", "*.gif"
inline constexpr WORD TiffNone = 10150;
inline constexpr WORD TiffLzw = 10151;
inline constexpr WORD TiffCcitt = 10152;
inline constexpr WORD TiffRle = 10153;
inline constexpr WORD TargaNone = 10158;
inline constexpr WORD TargaRle = 10159;
inline constexpr WORD ImageKind0 = 10190; // by image kind 0..11, the last "Unknown"
inline constexpr WORD TiffName = 10210;
inline constexpr WORD TargaName = 10211;
inline constexpr WORD BmpName = 10212;
inline constexpr WORD PcxName = 10213;
inline constexpr WORD GifName = 10214;
inline constexpr WORD SupportedTypes = 10271;
inline constexpr WORD QuotedTiffName = 10272;
inline constexpr WORD QuotedTargaName = 10273;
inline constexpr WORD QuotedBmpName = 10274;
inline constexpr WORD QuotedPcxName = 10275;
inline constexpr WORD QuotedGifName = 10276;
inline constexpr WORD GifPacking = 10277;
inline constexpr WORD PcxPacking = 10278;
// The table-file dialog picks one of these four titles by load or save and by table kind.
inline constexpr WORD LoadQuantTitle = 10279;
inline constexpr WORD LoadSpectralTitle = 10280;
inline constexpr WORD SaveQuantTitle = 10281;
inline constexpr WORD SaveSpectralTitle = 10282;

} // namespace jpeg::msg
