// The installer's dialogs: the start-up box, options, copy progress, the disk prompt, the three questions
// about an existing copy, the device drivers, the registration notes and the reboot question.
#include <windows.h>

#include "setup_ids.h"

namespace {

using namespace setup;

// Lays out the installer's eleven dialogs from one set of styles and registers each under its id.
// Empty texts with an id are places for names, sizes and paths known only at run time. Where the
// user must choose one of several actions, the choices are radio buttons confirmed by OK, or push
// buttons with ids of their own. Item order sets both the tab order and the extent of each radio
// group.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kText = kChild | SS_LEFT;
constexpr DWORD kCenter = kChild | SS_CENTER;
constexpr DWORD kRight = kChild | SS_RIGHT;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kDefault = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
// Has no tab stop of its own; the first button of each set adds WS_TABSTOP and WS_GROUP.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
constexpr DWORD kEdit = kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
// No WS_SYSMENU, so these dialogs show no close box and are left through their buttons. Esc still
// sends IDCANCEL, even where no button has that id.
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
constexpr WORD kNoId = 0xFFFF;

// The line feed splits the text in two; the height of 20 units has room for both lines at 8 units
// each.
constexpr win::DialogItemTemplate kInitItems[] = {
    {"STATIC", "Initializing Setup\nPlease wait...", kNoId, 8, 10, 124, 20, kCenter},
};
// Without a caption or a button there is nothing to click, so the code that shows this box also
// has to take it down.
constexpr win::DialogTemplate kInit{nullptr, 0, 0, 140, 40, WS_POPUP | WS_BORDER | DS_MODALFRAME, kInitItems};

constexpr win::DialogItemTemplate kRegAppItems[] = {
    {"STATIC", "Registering Application information\nPlease wait...", kNoId, 8, 10, 164, 20, kCenter},
};
// Built like the start-up box but 40 units wider for its longer text: 8 + 164 + 8 = 180.
constexpr win::DialogTemplate kRegApp{nullptr, 0, 0, 180, 40, WS_POPUP | WS_BORDER | DS_MODALFRAME, kRegAppItems};
constexpr win::DialogItemTemplate kRegOleItems[] = {
    {"STATIC", "Registering OLE2 information\nPlease wait...", kNoId, 8, 10, 164, 20, kCenter},
};
constexpr win::DialogTemplate kRegOle{nullptr, 0, 0, 180, 40, WS_POPUP | WS_BORDER | DS_MODALFRAME, kRegOleItems};

// The size texts stand one unit lower than their check boxes, which centre their label in a height
// of 10, so that both appear on one line. All figures are right-aligned and end at 134 + 68 = 202,
// which keeps the digits in a column. The labels of the disk space figures are empty too and have
// to be set along with the numbers.
constexpr win::DialogItemTemplate kOptionsItems[] = {
    {"STATIC", "Install to &directory:", kNoId, 10, 8, 200, 8, kText},
    {"EDIT", "", IDC_DESTINATION, 10, 18, 200, 12, kEdit | WS_GROUP},
    {"BUTTON", "Options", IDC_OPTIONS, 10, 38, 200, 52, kGroup},
    {"BUTTON", "Install &Application", IDC_APPLICATION, 18, 50, 110, 10, kCheck | WS_GROUP},
    {"STATIC", "", IDC_APPSIZE, 134, 51, 68, 8, kRight},
    {"BUTTON", "Install &Sample Files", IDC_SAMPLES, 18, 62, 110, 10, kCheck},
    {"STATIC", "", IDC_SAMPLESIZE, 134, 63, 68, 8, kRight},
    {"BUTTON", "Install &Device Drivers", IDC_DRIVERS, 18, 74, 110, 10, kCheck},
    {"STATIC", "", IDC_DRIVERSIZE, 134, 75, 68, 8, kRight},
    {"BUTTON", "Disk Space", IDC_SPACE, 10, 96, 200, 38, kGroup},
    {"STATIC", "", IDC_REQUIREDLABEL, 18, 108, 110, 8, kText},
    {"STATIC", "", IDC_REQUIRED, 134, 108, 68, 8, kRight},
    {"STATIC", "", IDC_AVAILABLELABEL, 18, 120, 110, 8, kText},
    {"STATIC", "", IDC_AVAILABLE, 134, 120, 68, 8, kRight},
    {"BUTTON", "OK", IDOK, 58, 142, 48, 14, kDefault | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 114, 142, 48, 14, kButton},
};
// The caption is empty here, so the title bar stays blank until code sets it.
constexpr win::DialogTemplate kOptions{"", 0, 0, 220, 164, kModal, kOptionsItems};

// The class qivmtr must be registered before the dialog is created, or the creation fails. Cancel
// is the only button and also the default, so Enter interrupts the copying just as Esc does.
// SS_NOPREFIX on the target keeps an ampersand in a path visible.
constexpr win::DialogItemTemplate kProgressItems[] = {
    {"STATIC", "", IDC_STEP, 10, 8, 200, 8, kText},
    {"STATIC", "", IDC_FILE, 10, 20, 200, 8, kText},
    {"STATIC", "", IDC_TARGET, 10, 32, 200, 8, kText | SS_NOPREFIX},
    {"qivmtr", "", IDC_METER, 10, 46, 200, 12, kChild | WS_BORDER},
    {"BUTTON", "Cancel", IDCANCEL, 86, 66, 48, 14, kDefault},
};
constexpr win::DialogTemplate kProgress{"", 0, 0, 220, 88, kModal, kProgressItems};

// The path box is the first control that can take the focus, so the user can type or press Enter
// at once. Its label has to stay directly before it for Alt+P to reach it.
constexpr win::DialogItemTemplate kChangeDiskItems[] = {
    {"STATIC", "Setup needs the following disk:", kNoId, 10, 8, 200, 8, kText},
    {"STATIC", "", IDC_DISKLABEL, 20, 20, 190, 8, kText | SS_NOPREFIX},
    {"STATIC", "Insert it and enter its &path:", kNoId, 10, 34, 200, 8, kText},
    {"EDIT", "", IDC_SOURCE, 10, 44, 200, 12, kEdit},
    {"BUTTON", "OK", IDOK, 58, 64, 48, 14, kDefault},
    {"BUTTON", "Cancel", IDCANCEL, 114, 64, 48, 14, kButton},
};
constexpr win::DialogTemplate kChangeDisk{"Change Disk", 0, 0, 220, 86, kModal, kChangeDiskItems};

// The five choices form one group, from the first button up to the WS_GROUP on OK. Aborting is one
// of the choices rather than a Cancel button, so OK has to be followed by a look at which button
// is checked. The template itself checks none of them.
constexpr win::DialogItemTemplate kSameNameItems[] = {
    {"STATIC", "Attempted to install the file:", kNoId, 10, 8, 110, 8, kText},
    {"STATIC", "", IDC_SN_NAME, 122, 8, 138, 8, kText | SS_NOPREFIX},
    {"STATIC", "in this directory:", kNoId, 10, 20, 110, 8, kText},
    {"STATIC", "", IDC_SN_DEST, 122, 20, 138, 8, kText | SS_NOPREFIX},
    {"STATIC", "but, it currently exists in:", kNoId, 10, 32, 110, 8, kText},
    {"STATIC", "", IDC_SN_CURRENT, 122, 32, 138, 8, kText | SS_NOPREFIX},
    {"BUTTON", "Install the new file and &delete the existing file", IDC_SN_DELETE, 14, 50, 240, 10,
     kRadio | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "Install the new file and &keep the existing file", IDC_SN_KEEP, 14, 62, 240, 10, kRadio},
    {"BUTTON", "&Replace existing file with new file", IDC_SN_REPLACE, 14, 74, 240, 10, kRadio},
    {"BUTTON", "Do &not install the new file", IDC_SN_SKIP, 14, 86, 240, 10, kRadio},
    {"BUTTON", "&Abort the installation", IDC_SN_ABORT, 14, 98, 240, 10, kRadio},
    {"BUTTON", "OK", IDOK, 106, 116, 48, 14, kDefault | WS_GROUP},
};
constexpr win::DialogTemplate kSameName{"File Exists with Same Name", 0, 0, 270, 138, kModal, kSameNameItems};

// The explanations between the choices have no WS_GROUP, so the three radio buttons still exclude
// one another; setting it on one of these texts would split the group. Task List has its own id
// and doesn't stand for an answer to the question.
constexpr win::DialogItemTemplate kInUseItems[] = {
    {"STATIC", "Setup cannot install the following file because it is in use:", kNoId, 10, 8, 250, 8, kText},
    {"STATIC", "", IDC_IU_PATH, 20, 20, 240, 8, kText | SS_NOPREFIX},
    {"BUTTON", "A&ttempt to install the file again.", IDC_IU_RETRY, 14, 36, 246, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {"STATIC", "Close the program that uses it first, for instance from the Task List.", kNoId, 26, 47, 234, 8, kText},
    {"BUTTON", "&Do not install this file", IDC_IU_SKIP, 14, 60, 246, 10, kRadio},
    {"STATIC", "The copy in use stays; Setup goes on with the next file.", kNoId, 26, 71, 234, 8, kText},
    {"BUTTON", "&Abort Setup.", IDC_IU_ABORT, 14, 84, 246, 10, kRadio},
    {"STATIC", "Setup ends; the files installed so far stay.", kNoId, 26, 95, 234, 8, kText},
    {"BUTTON", "OK", IDOK, 76, 112, 52, 14, kDefault | WS_GROUP},
    {"BUTTON", "Task List ...", IDC_IU_TASKS, 142, 112, 52, 14, kButton},
};
constexpr win::DialogTemplate kInUse{"File with Same Name in Use", 0, 0, 270, 134, kModal, kInUseItems};

// The two lists have the same size and style, so the files can be compared side by side. Without
// LBS_SORT the rows stay in the order they are added, which keeps matching facts level if both
// lists are filled alike. WS_HSCROLL has an effect only once a horizontal extent wider than the
// box is set. The three buttons don't use IDOK or IDCANCEL, so Esc sends an id that belongs to
// none of them.
constexpr win::DialogItemTemplate kConflictItems[] = {
    {"STATIC", "The file", kNoId, 10, 8, 30, 8, kText},
    {"STATIC", "", IDC_CF_NAME, 42, 8, 228, 8, kText | SS_NOPREFIX},
    {"STATIC", "", IDC_CF_REASON, 10, 20, 260, 8, kText},
    {"STATIC", "&Existing file information:", kNoId, 10, 34, 128, 8, kText},
    {"LISTBOX", "", IDC_CF_EXISTING, 10, 44, 128, 110,
     kChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_USETABSTOPS | LBS_NOTIFY | WS_TABSTOP},
    {"STATIC", "&New file information:", kNoId, 146, 34, 128, 8, kText},
    {"LISTBOX", "", IDC_CF_NEW, 146, 44, 128, 110,
     kChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_USETABSTOPS | LBS_NOTIFY | WS_TABSTOP},
    {"BUTTON", "&Install new file", IDC_CF_INSTALL, 22, 162, 70, 14, kDefault},
    {"BUTTON", "&Keep existing file", IDC_CF_KEEP, 106, 162, 70, 14, kButton},
    {"BUTTON", "&Abort Setup", IDC_CF_ABORT, 190, 162, 70, 14, kButton},
};
constexpr win::DialogTemplate kConflict{
    "Existing File Conflicts with New File", 0, 0, 284, 184, kModal, kConflictItems};

// Close has IDOK, while Install is the default button with its own id. Enter therefore starts an
// installation at first, and a handler for IDOK must not be taken for the one that installs.
constexpr win::DialogItemTemplate kDriversItems[] = {
    {"STATIC", "List of &Drivers : ", kNoId, 10, 8, 200, 8, kText},
    {"LISTBOX", "", IDC_DRV_LIST, 10, 18, 200, 80,
     kChild | WS_BORDER | WS_VSCROLL | LBS_USETABSTOPS | LBS_NOTIFY | WS_TABSTOP},
    {"BUTTON", "&Modify CONFIG.SYS file after the driver is installed", IDC_DRV_CONFIG, 10, 104, 200, 10, kCheck},
    {"BUTTON", "&Install", IDC_DRV_INSTALL, 58, 122, 48, 14, kDefault},
    {"BUTTON", "&Close", IDOK, 114, 122, 48, 14, kButton},
};
constexpr win::DialogTemplate kDrivers{"Installing Device Drivers", 0, 0, 220, 144, kModal, kDriversItems};

// The message has about 140 characters; at some 50 to a line it wraps to about three lines, and
// the height of 32 units leaves room for four. Yes is IDOK and the default, No is IDCANCEL, so
// Enter agrees to the reboot and Esc declines it.
constexpr win::DialogItemTemplate kRebootItems[] = {
    {"STATIC",
     "Setup has installed the selected driver successfully. You need to reboot your computer so that the driver "
     "you just installed will take effect.",
     kNoId, 10, 8, 200, 32, kText},
    {"STATIC", "Reboot computer after setup ?", kNoId, 10, 44, 200, 8, kText},
    {"BUTTON", "&Yes", IDOK, 58, 60, 48, 14, kDefault},
    {"BUTTON", "&No", IDCANCEL, 114, 60, 48, 14, kButton},
};
constexpr win::DialogTemplate kReboot{"Reboot Computer", 0, 0, 220, 82, kModal, kRebootItems};

} // namespace

// The order of the pairs differs from the order of the tables above; what counts is that each id
// stands with its own template.
PICTORIX_RESOURCES(win::Dialog(DLG_INIT, kInit), win::Dialog(DLG_OPTIONS, kOptions),
                   win::Dialog(DLG_PROGRESS, kProgress), win::Dialog(DLG_CHANGEDISK, kChangeDisk),
                   win::Dialog(DLG_SAMENAME, kSameName), win::Dialog(DLG_INUSE, kInUse),
                   win::Dialog(DLG_CONFLICT, kConflict), win::Dialog(DLG_DRIVERS, kDrivers),
                   win::Dialog(DLG_REGAPP, kRegApp), win::Dialog(DLG_REGOLE, kRegOle),
                   win::Dialog(DLG_REBOOT, kReboot));
