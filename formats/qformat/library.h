// What QFORMAT's entry points share: its instance, its strings, its messages and the software name it writes.
#pragma once

#include <string>

#include <windows.h>

#include "qformat.h"

namespace formats {

HINSTANCE QformatInstance();
std::string QformatString(UINT id);

// Shows the message of a QFORMAT error code (or, for any other code, "Out of memory !") with the file name.
void FmtReportError(WORD code, LPCSTR path);

// Shows the message of a load or save failure once: QFORMAT's own codes through FmtReportError, nothing for the
// Escape result or for failures whose message the image memory manager has shown.
void ReportFailure(DWORD result, LPCSTR path);
// What a save gives its caller: 1 when the result is kOk, else 0, its failure reported as above.
WORD SaveOutcome(DWORD result, LPCSTR path);

// The calling application's title without the brand prefix, or "Qivaro": the name the suite writes into files.
std::string SuiteSoftwareName();

} // namespace formats
