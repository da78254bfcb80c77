// Names and ids of the codec's dialog templates and controls, shared by the templates and their procedures.
#pragma once

#include <windows.h>

namespace jpeg::dlg {

// Numbered templates.
inline constexpr WORD Info = 10500, Result = 10501, Band = 10502, Quant = 10503, Spectral = 10504, About = 10505,
                      FileInfo = 10506;

// The option, open and group dialogs, beside the common file dialog's own controls.
inline constexpr int AboutButton = 341, UserControl = 342, QuantButton = 343, Level = 344, LevelBar = 345,
                     HSampling = 346, VSampling = 347, SpectralButton = 350, InfoButton = 351;

// The result and band dialogs.
inline constexpr int ResultRaw = 290, ResultFile = 291, ResultRatio = 293, View = 294;
inline constexpr int BandStartLabel = 249, BandEnd = 283, BandGroup = 247, BandRawLabel = 246, BandFileLabel = 248;

// The JPEG File Information dialog.
inline constexpr int InfoImageType = 300, InfoCompression = 301, InfoHSampling = 302, InfoVSampling = 303,
                     InfoEntropy = 304, InfoSpectral = 305, InfoWidth = 306, InfoHeight = 307, InfoResolution = 308,
                     InfoRaw = 309, InfoFile = 310, InfoRatio = 311, InfoPath = 312;
inline constexpr int InfoWidthUnit = 246, InfoHeightUnit = 247, InfoResolutionUnit = 248;

// The About box's two lines.
inline constexpr int AboutName = 401, AboutVersion = 402;

// The group dialog's File Information: values and their labels.
inline constexpr int FilePath = 320, FileWidth = 323, FileHeight = 324, FileImageKind = 326, FileResolution = 327,
                     FileCompression = 329, FileFormat = 330, FileSize = 331;
inline constexpr int FileFormatLabel = 103, FileWidthLabel = 105, FileHeightLabel = 106, FileImageKindLabel = 108,
                     FileResolutionLabel = 109, FileCompressionLabel = 111, FileSizeLabel = 112;

// The quantisation-table editor: each half has 64 fields, row by row from its first, a multiplier and an addend
// for Replace, and its four buttons.
inline constexpr int LumaFirst = 101, LumaScale = 165, LumaAddend = 166, LumaDefault = 234, LumaLoad = 235,
                     LumaSave = 236, LumaReplace = 237;
inline constexpr int ChromaFirst = 168, ChromaScale = 232, ChromaAddend = 233, ChromaDefault = 238, ChromaLoad = 239,
                     ChromaSave = 240, ChromaReplace = 241;

// The band-table editor: band k (1..16) has its start field at BandFirst + 2 (k - 1) and its end field after it.
inline constexpr int BandFirst = 250;
inline constexpr int BandDefault = 242, BandClear = 243, BandLoad = 244, BandSave = 245;

} // namespace jpeg::dlg
