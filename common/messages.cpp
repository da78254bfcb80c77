// The common services' message boxes: texts of this library's table or of a caller's, formatted within
// their buffers, under captions built from the running program's title.
#include "misc.h"
#include "msgprefix.h"
#include "textformat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kTitleChars = 64;

int MiscMessageBox(HWND owner, LPCSTR text, LPCSTR caption)
{
    return msgprefix::Show(owner, text, caption, msgprefix::Modality::TaskUnlessSystem, true);
}

// Loads string id of module (an empty text when it is missing).
void Load(HINSTANCE module, WORD id, char* out, int size)
{
    out[0] = '\0';
    if (LoadString(module, id, out, size) <= 0)
        out[0] = '\0';
}

// The running program's title, or false when it has none.
bool ProgramTitle(char* out, int size)
{
    out[0] = '\0';
    const HINSTANCE task = GetTaskDS();
    return task && LoadString(task, IDS_APPTITLE, out, size) > 0;
}

int ShowFormatted(HINSTANCE textModule, WORD id, LPCSTR caption, std::va_list args)
{
    char text[256];
    Load(textModule, id, text, sizeof text);
    char formatted[512];
    textformat::Format(formatted, sizeof formatted, text, args);
    return MiscMessageBox(HWND{}, formatted, caption);
}

int ShowWithProgramTitle(HINSTANCE textModule, WORD id, std::va_list args)
{
    char title[kTitleChars + 1];
    const bool titled = ProgramTitle(title, sizeof title);
    return ShowFormatted(textModule, id, titled ? title : nullptr, args);
}

void MonoPrint(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

} // namespace

extern "C" int QIV_MISC_PERROR(WORD id, LPCSTR arg, LPCSTR caption)
{
    char text[256];
    Load(misc::Instance(), id, text, sizeof text);
    char formatted[256];
    textformat::FormatV(formatted, sizeof formatted, text, arg ? arg : "");
    char title[256];
    if (caption) {
        msgprefix::BrandCaption(caption, title, sizeof title);
    } else {
        char whole[256];
        ProgramTitle(whole, sizeof whole);
        msgprefix::TitleBehindBrand(whole, title, sizeof title);
    }
    return MiscMessageBox(HWND{}, formatted, title);
}

extern "C" int _QIV_MISC_MPERROR(WORD id, ...)
{
    const HINSTANCE task = GetTaskDS();
    if (!task)
        return -1;
    std::va_list args;
    va_start(args, id);
    const int answer = ShowWithProgramTitle(task, id, args);
    va_end(args);
    return answer;
}

extern "C" int _QIV_MISC_MSGERROR(WORD id, ...)
{
    std::va_list args;
    va_start(args, id);
    const int answer = ShowWithProgramTitle(misc::Instance(), id, args);
    va_end(args);
    return answer;
}

extern "C" int _QIV_MISC_TMSGERROR(LPCSTR caption, WORD id, ...)
{
    std::va_list args;
    va_start(args, id);
    const int answer = ShowFormatted(misc::Instance(), id, caption, args);
    va_end(args);
    return answer;
}

extern "C" int _QIV_MISC_TMPERROR(HINSTANCE module, LPCSTR caption, WORD id, ...)
{
    std::va_list args;
    va_start(args, id);
    const int answer = ShowFormatted(module, id, caption, args);
    va_end(args);
    return answer;
}

extern "C" int _QIV_MISC_APPERROR(HINSTANCE module, WORD captionId, WORD textId, ...)
{
    char caption[256];
    Load(module, captionId, caption, sizeof caption);
    std::va_list args;
    va_start(args, textId);
    const int answer = ShowFormatted(module, textId, caption, args);
    va_end(args);
    return answer;
}

extern "C" int _QIV_MISC_APPMSGERROR(HINSTANCE module, WORD captionId, WORD textId, ...)
{
    char caption[256];
    Load(module, captionId, caption, sizeof caption);
    std::va_list args;
    va_start(args, textId);
    const int answer = ShowFormatted(misc::Instance(), textId, caption, args);
    va_end(args);
    return answer;
}

extern "C" int _QIV_MISC_SHOWERROR(LPCSTR caption, LPCSTR text)
{
    return MiscMessageBox(HWND{}, text, caption);
}

extern "C" int QIV_MISC_DEBUGMSG(LPCSTR message, LPCSTR file, WORD line)
{
    char text[128];
    textformat::FormatV(text, sizeof text, "Fatal on line %d, in file %s\n%s", line, file ? file : "",
                        message ? message : "");
    MessageBeep(MB_ICONHAND);
    const int answer = MessageBox(HWND{}, text, nullptr, MB_OKCANCEL | MB_ICONHAND);
    if (answer == 0)
        FatalExit(-1); // no box could be shown
    return answer;
}

extern "C" void QIV_MISC_DUMPWORD(LPCSTR name, LPCSTR file, WORD line, WORD value)
{
    char text[256];
    textformat::FormatV(text, sizeof text, "File %s,line %d , %s = %d or %#04x", file ? file : "", line,
                        name ? name : "", value, value);
    MonoPrint(text);
}

extern "C" void QIV_MISC_DUMPLONG(LPCSTR name, LPCSTR file, WORD line, DWORD value)
{
    char text[256];
    textformat::FormatV(text, sizeof text, "File %s,line %d , %s = %ld or %#08lx", file ? file : "", line,
                        name ? name : "", value, value);
    MonoPrint(text);
}

extern "C" void QIV_MISC_DUMPSTRING(LPCSTR name, LPCSTR file, WORD line, LPCSTR text)
{
    char out[512];
    textformat::FormatV(out, sizeof out, "File %s,line %d , %s = %s", file ? file : "", line, name ? name : "",
                        text ? text : "");
    MonoPrint(out);
}
