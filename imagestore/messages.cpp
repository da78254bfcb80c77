// How the image memory manager reports failures: its own string table, a caption built from the running
// program's title, and its own message box. Block and lock misuse (4099 to 4102) is returned silently.
#include "msgprefix.h"
#include "store.h"
#include "textformat.h"

#include <cstring>

namespace mms {

namespace {

HINSTANCE g_instance{};

constexpr char kModuleName[] = "QIVMMS";

bool IsSilent(WORD id)
{
    return id >= MMS_ERR_LOCKED && id <= MMS_ERR_PARAMETER;
}

void Show(WORD id, LPCSTR name)
{
    char text[256] = "";
    LoadString(g_instance, id, text, sizeof text);
    char formatted[256];
    textformat::FormatV(formatted, sizeof formatted, text, name ? name : "");
    char caption[256];
    msgprefix::BrandCaption(kModuleName, caption, sizeof caption);
    MmsMessageBox(HWND{}, formatted, caption);
}

} // namespace

HINSTANCE Instance()
{
    return g_instance;
}
void SetInstance(HINSTANCE instance)
{
    g_instance = instance;
}

DWORD MmsFail(WORD id)
{
    return MmsFailFile(id, nullptr);
}

DWORD MmsFailFile(WORD id, LPCSTR name)
{
    if (!IsSilent(id))
        Show(id, name);
    return FailureResult(id);
}

DWORD NoMemory() noexcept
{
    return edge::Guarded([] { return MmsFail(ERR_NOMEMORY); }, [] { return FailureResult(ERR_NOMEMORY); });
}

int MmsMessageBox(HWND owner, LPCSTR text, LPCSTR caption)
{
    return msgprefix::Show(owner, text, caption, msgprefix::Modality::ApplUnlessNamed, false);
}

} // namespace mms
