// The image information of a document: the image memory manager's dialog with the document's title as name.
#include "library.h"

#include "docwindow.h"
#include "qivmms.h"

#include <cstdint>

extern "C" int DLG_IMAGE_INFO(HWND hwndDoc)
{
    const MHANDLE image = static_cast<MHANDLE>(GetWindowLong(hwndDoc, DOCWL_IMAGE));
    const WORD modified = (GetWindowWord(hwndDoc, DOCWW_FLAGS) & DOCF_MODIFIED) ? 1 : 0;
    // A name whose segment is 0 and whose offset is a window shows that window's title.
    const LPCSTR name = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(hwndDoc.value()));
    return QIV_MMS_DLGIMGINFO(hwndDoc, image, name, modified);
}
