// The driver's use of the optional mask library; see mask_library.h.
#include "mask_library.h"

#include "driver.h"

namespace dsp {

HINSTANCE TakeMaskLibrary()
{
    if (!GetModuleHandle("QIVMS"))
        return HINSTANCE(HINSTANCE_ERROR);
    // Adds a reference that ReleaseMaskLibrary gives back; a failed load becomes HINSTANCE_ERROR,
    // the value the other functions test for.
    const HINSTANCE library = LoadLibrary("qivms.dll");
    return library.value() > HINSTANCE_ERROR ? library : HINSTANCE(HINSTANCE_ERROR);
}

void ReleaseMaskLibrary(HINSTANCE library)
{
    if (library.value() > HINSTANCE_ERROR)
        FreeLibrary(library);
}

MaskAnswers AskAboutMask(MHANDLE mask, WORD layerFlags)
{
    const HINSTANCE library = Driver().maskLibrary;
    if (library.value() <= HINSTANCE_ERROR)
        return {};
    using Question = WORD (*)(MHANDLE);
    const auto isRect = reinterpret_cast<Question>(GetProcAddress(library, "QIV_MS_MaskIsRect"));
    const auto isSoft = reinterpret_cast<Question>(GetProcAddress(library, "QIV_MS_MaskIsSoft"));
    // The header's bits are a start that the answers can only add to: with bit 0 set, a zero from
    // isRect still leaves rectangle true.
    MaskAnswers a{(layerFlags & 1) != 0, (layerFlags & 2) != 0};
    if (!isRect || isRect(mask) != 0)
        a.rectangle = true;
    // This question is put the other way round, so a zero answer is what sets hard.
    if (!isSoft || isSoft(mask) == 0)
        a.hard = true;
    return a;
}

} // namespace dsp
