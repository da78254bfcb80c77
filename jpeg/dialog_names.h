// Names and ids of the codec's dialog templates and controls, shared by the templates and their procedures.
#pragma once

#include <windows.h>

namespace jpeg::dlg {

inline constexpr WORD Info = 10500, Result = 10501, Band = 10502, Quant = 10503, Spectral = 10504, About = 10505,
                      FileInfo = 10506;

inline constexpr int About_ = 341, UserControl = 342, QuantButton = 343, Level = 344, LevelBar = 345, HSampling = 346,
                     VSampling = 347, SpectralButton = 350, InfoButton = 351;
inline constexpr int View = 294, BandEnd = 283;
inline constexpr int ResultRaw = 290, ResultFile = 291, ResultRatio = 293;

} // namespace jpeg::dlg
