// The printing library's start and end, its shared state, its message boxes, the entry check and its version.
#include "prt.h"

#include <cstring>

#include "msgprefix.h"
#include "qivmisc.h"
#include "textformat.h"

#include <cstdarg>
#include <cstdio>

namespace prt {

const Flavour& ThisLibrary()
{
    static constexpr Flavour flavour{IDD_PRINTCONTROL, IDD_HALFTONE, IDD_PRINTERSETUP, false, CALIB_NONE, true, false};
    return flavour;
}

// Being local to the function, the state is built on first use, so LibMain can reach it without
// depending on initialization order.
State& Library()
{
    static State state;
    return state;
}

// A missing string yields an empty result because the buffer starts zeroed; text beyond 255
// characters is cut.
std::string LoadText(WORD id)
{
    char text[256] = {};
    LoadString(Library().instance, id, text, sizeof text);
    return text;
}

namespace {

// Puts the stored string's first three characters back in front of the formatted body, since
// FormatAndShow formats only what msgprefix::Body returns.
int ShowFormatted(WORD id, const char* body)
{
    const std::string stored = LoadText(id);
    char shown[300] = {};
    for (int i = 0; i < 3 && i < static_cast<int>(stored.size()); ++i)
        shown[i] = stored[i];
    lstrcpyn(shown + 3, body, static_cast<int>(sizeof shown) - 3);
    char caption[96] = {};
    msgprefix::BrandCaption("QIVPRT", caption, sizeof caption);
    return msgprefix::Show(GetActiveWindow(), shown, caption, msgprefix::Modality::ApplUnlessNamed, true);
}

// The arguments must match the placeholders of the stored string in number and type; the compiler
// cannot check this.
int FormatAndShow(WORD id, ...)
{
    const std::string stored = LoadText(id);
    char text[256] = {};
    std::va_list args;
    va_start(args, id);
    textformat::Format(text, sizeof text, msgprefix::Body(stored.c_str()), args);
    va_end(args);
    return ShowFormatted(id, text);
}

} // namespace

int Message(WORD id, LPCSTR argument)
{
    return argument ? FormatAndShow(id, argument) : FormatAndShow(id);
}

// The range is passed in two pieces: a bound of 7.99 supplies "[0.01.." and "7.99".
int RangeMessage(LPCSTR field, float bound)
{
    char number[64] = {};
    QIV_MISC_FLOATTOASCII(bound, number, 2);
    return FormatAndShow(MSG_BADFLOAT, field, "[0.01..", static_cast<LPCSTR>(number));
}

bool EntryCheck()
{
    // The library's resources come from its own module, which must be loadable by name.
    const HINSTANCE self = LoadLibrary("QIVPRT.DLL");
    // Values below HINSTANCE_ERROR are error codes, not module handles.
    if (self.value() < HINSTANCE_ERROR) {
        Message(MSG_LOADLIBRARY, "QIVPRT");
        return false;
    }
    Library().instance = self;
    // Only undoes the count added by LoadLibrary; the handle stays valid because this library is
    // itself still loaded.
    FreeLibrary(self);
    return true;
}

BusyScope::BusyScope()
{
    if (Library().busy) {
        Message(MSG_BUSY);
        return;
    }
    Library().busy = true;
    held_ = true;
}

BusyScope::~BusyScope()
{
    // Only the scope that set the flag clears it; otherwise a refused inner call would release the
    // outer one's hold.
    if (held_)
        Library().busy = false;
}

} // namespace prt

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    prt::State& s = prt::Library();
    s.instance = instance;
    s.lastRecord = {};
    s.busy = false;
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}

DWORD QIV_PRT_GETVERSION()
{
    return QIV_MISC_GETINSTANCEVERSION(prt::Library().instance);
}
