// The program's side of the settings record: loading it into the dialog library and taking the program's own
// options from it.
#include "settings_record.h"

#include "program.h"
#include "tools.h"

#include <windows.h>

BOOL fRepaintAll;
float fMonitorGamma;

HBITMAP LoadDialogSettings(HWND /*frame*/, DLGENVI& record)
{
    const BYTE recent = record.bRecentCount;
    const HBITMAP airbrush = INITIALIZE_DIALOG(&record);
    SAVE_DIALOG(&record);
    record.bRecentCount = recent;
    return airbrush;
}

HBITMAP DefaultDialogSettings(HWND frame, DLGENVI& record)
{
    return SET_DEFAULT_ENVI(frame, &record);
}

void ApplySettings(const DLGENVI& record)
{
    LoadToolSettings(record);
    fRepaintAll = record.bNoRepaint == 0;
    fMonitorGamma = record.fMonitorGamma;
    SetDriverGamma(fMonitorGamma);
    DLG_ERASERSHAPE(HWND{}, &toolState.hbmEraser);
    DLG_PENSHAPE(HWND{}, &toolState.hbmPen);
}
