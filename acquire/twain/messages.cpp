// The glue's message box: a text of its own string table, formatted with the caller's arguments and shown by the
// prefix convention, under the caption "Qivaro TWAIN Glue Module", owned by the active window.
#include "glue.h"

#include "msgprefix.h"

#include <cstdarg>

namespace glue {

int Message(WORD id, ...)
{
    char text[512] = {}, format[256] = {}, caption[80] = {};
    LoadString(g_instance, id, format, sizeof format);
    LoadString(g_instance, IDS_TWN_CAPTION, caption, sizeof caption);
    va_list args;
    va_start(args, id);
    wvsprintf(text, format, args);
    va_end(args);
    return msgprefix::Show(GetActiveWindow(), text, caption, msgprefix::Modality::ApplUnlessNamed, false);
}

} // namespace glue
