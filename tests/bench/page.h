// The benchmarks' page: a 2480 x 3508 true-colour image of our own making (a photograph-like scene with
// grain), made once and kept for the run.
#pragma once

#include "qivmms_guards.h"

#include <win/types.h>

#include <string>

namespace bench {

inline constexpr int kPageWidth = 2480;
inline constexpr int kPageHeight = 3508;

// The page as an image of the image memory manager (owned by the benchmark program).
MHANDLE PageImage();
// A blank true-colour image of the given size, for a worker to write into (owned by the caller).
mms::OwnedImage BlankImage(int width, int height);
// The same page as a binary PPM file.
void WritePagePpm(const std::string& path);

} // namespace bench
