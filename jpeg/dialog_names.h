// Names and ids of the codec's dialog templates and controls, shared by the templates and their procedures.
#pragma once

#include <windows.h>

namespace jpeg::dlg {

inline constexpr WORD Info = 10500, Result = 10501, Band = 10502, Quant = 10503, Spectral = 10504, About = 10505,
                      FileInfo = 10506;

// The option, open and group dialogs built on the common file dialogs.
inline constexpr int About_ = 341, UserControl = 342, QuantButton = 343, Level = 344, LevelBar = 345, HSampling = 346,
                     VSampling = 347, SpectralButton = 350, InfoButton = 351;

// The result and band dialogs.
inline constexpr int View = 294, BandEnd = 283;
inline constexpr int ResultRaw = 290, ResultFile = 291, ResultRatio = 293;

// JPEG File Information.
inline constexpr int InfoPath = 312, InfoImageType = 300, InfoCompression = 301, InfoHSampling = 302,
                     InfoVSampling = 303, InfoEntropy = 304, InfoSpectral = 305, InfoWidth = 306, InfoHeight = 307,
                     InfoResolution = 308, InfoRaw = 309, InfoFile = 310, InfoRatio = 311;

// File Information of a group's source image.
inline constexpr int FilePath = 320, FileWidth = 323, FileHeight = 324, FileImageKind = 326, FileResolution = 327,
                     FileCompression = 329, FileFormat = 330, FileSize = 331;

// The quantisation-table editor: each half has 64 fields, row by row from its first, and its own buttons.
inline constexpr int LumaFirst = 101, LumaScale = 165, LumaAddend = 166, LumaDefault = 234, LumaLoad = 235,
                     LumaSave = 236, LumaReplace = 237;
inline constexpr int ChromaFirst = 168, ChromaScale = 232, ChromaAddend = 233, ChromaDefault = 238, ChromaLoad = 239,
                     ChromaSave = 240, ChromaReplace = 241;

// The band-table editor: band k (1..16) has its start in field BandFirst + 2(k - 1) and its end in the next.
inline constexpr int BandFirst = 250, BandDefault = 242, BandClear = 243, BandLoad = 244, BandSave = 245;

} // namespace jpeg::dlg
