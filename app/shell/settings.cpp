// PICTORIX.INI, beside the program: the dialog library's settings record followed by five recent file names,
// read once after the frame was made and written once when it is destroyed. The recent names appear at the end
// of the File popup, most recent first.
#include "settings.h"

#include "commands.h"
#include "frame.h"
#include "neighbours.h"
#include "program.h"
#include "settings_record.h"

#include "qivmisc.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

// Keeps the settings record and the recent-file list in memory and moves them between the settings
// file, the dialog library and the File popup. ReadSettings works out the program folder first,
// because the path for reading and later for writing is built from szProgramDir, then applies the
// stored record or the defaults. UpdateRecentFiles changes only the list and the menu;
// WriteSettings takes the list to disk. The first nRecent slots of szRecent are the ones in use,
// newest first.
char szRecent[kRecentSlots][kRecentNameSize];
int nRecent;

namespace {

DLGENVI record;

// Owns one open handle and closes it on every return path, so a handle must belong to one File
// only. A short transfer counts as failure, as does HFILE_ERROR, which never equals the byte
// counts asked for here.
struct File {
    HFILE handle = HFILE_ERROR;
    ~File()
    {
        if (handle != HFILE_ERROR)
            _lclose(handle);
    }
    explicit operator bool() const { return handle != HFILE_ERROR; }
    bool read(void* buffer, UINT bytes) { return _lread(handle, buffer, bytes) == bytes; }
    bool write(const void* buffer, UINT bytes) { return _lwrite(handle, buffer, bytes) == bytes; }
};

void SettingsPath(char* path, std::size_t size)
{
    lstrcpyn(path, szProgramDir, static_cast<int>(size));
    if (std::strlen(path) + std::strlen(SETTINGS_FILE) < size)
        lstrcat(path, SETTINGS_FILE);
}

void ProgramFolder()
{
    char path[260];
    const int length = GetModuleFileName(hInstance, path, sizeof path);
    int cut = 0;
    for (int i = 0; i < length; ++i)
        if (path[i] == '\\')
            cut = i + 1;
    if (cut >= static_cast<int>(sizeof szProgramDir))
        cut = 0; // a folder too long for the name: the settings then live in the current directory
    std::memcpy(szProgramDir, path, cut);
    szProgramDir[cut] = '\0';
}

// A name slot is usable when it ends within its 128 bytes.
bool Terminated(const char* slot)
{
    return std::memchr(slot, '\0', kRecentNameSize) != nullptr;
}

// Reads the record and the names; false for a missing, short or damaged file.
bool ReadFile()
{
    char path[160];
    SettingsPath(path, sizeof path);
    OFSTRUCT of{};
    File file{OpenFile(path, &of, OF_READWRITE)};
    if (!file)
        return false;
    DLGENVI read{};
    if (!file.read(&read, sizeof read))
        return false;
    const int count = read.bRecentCount;
    if (count > kRecentSlots)
        return false;
    // Names are collected locally and the globals are set only after every check has passed, so a
    // damaged file leaves no half-loaded list.
    char names[kRecentSlots][kRecentNameSize]{};
    for (int i = 0; i < count; ++i)
        if (!file.read(names[i], kRecentNameSize) || !Terminated(names[i]))
            return false;
    record = read;
    std::memcpy(szRecent, names, sizeof names);
    nRecent = count;
    return true;
}

HMENU FilePopup()
{
    // The popup is looked up by the Open command it holds; when that is not found, the null handle
    // makes both menu functions below do nothing.
    const int position = QIV_MISC_FINDMENUOFFSET(hMenuFrame, IDM_OPEN);
    return position < 0 ? HMENU{} : GetSubMenu(hMenuFrame, position);
}

void AppendRecentItems(HMENU file)
{
    if (!file || nRecent == 0)
        return;
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    for (int i = 0; i < nRecent; ++i) {
        char shown[kRecentNameSize];
        lstrcpy(shown, szRecent[i]);
        AnsiLower(shown);
        // The prefix takes 4 characters, as in "&1. ", so the longest name of 127 still fits with
        // its terminator. The digit is the item's keyboard mnemonic.
        char text[kRecentNameSize + 8];
        wsprintf(text, "&%1d. %s", i + 1, shown);
        AppendMenu(file, MF_STRING, IDM_RECENT_FIRST + i, text);
    }
}

// Must run before nRecent changes, since the old count tells which items exist. Once they are gone
// the separator is the last entry, so nothing else may be appended to this popup after the recent
// items.
void RemoveRecentItems(HMENU file)
{
    if (!file)
        return;
    for (int i = 0; i < nRecent; ++i)
        DeleteMenu(file, IDM_RECENT_FIRST + i, MF_BYCOMMAND);
    if (nRecent > 0)
        DeleteMenu(file, GetMenuItemCount(file) - 1, MF_BYPOSITION);
}

} // namespace

HBITMAP ReadSettings(HWND frame)
{
    ProgramFolder();
    HBITMAP airbrush;
    if (ReadFile()) {
        AppendRecentItems(FilePopup());
        airbrush = LoadDialogSettings(frame, record);
    } else {
        nRecent = 0;
        std::memset(szRecent, 0, sizeof szRecent);
        airbrush = DefaultDialogSettings(frame, record);
    }
    ApplySettings(record);
    return airbrush;
}

void WriteSettings(HWND /*frame*/)
{
    char path[160];
    SettingsPath(path, sizeof path);
    OFSTRUCT of{};
    File file{OpenFile(path, &of, OF_READWRITE)};
    bool created = false;
    if (!file) {
        file.handle = OpenFile(path, &of, OF_CREATE);
        created = true;
    }
    if (!file) {
        _QIV_MISC_MPERROR(IDS_SAVEINIFAILED);
        return;
    }
    record.bRecentCount = static_cast<BYTE>(nRecent);
    SAVE_DIALOG(&record);
    bool written = true;
    if (created || record.wSaveEnvironment != 0)
        written = file.write(&record, sizeof record);
    else
        written = _llseek(file.handle, kSettingsRecordSize, 0) == static_cast<LONG>(kSettingsRecordSize);
    written = written && file.write(szRecent, sizeof szRecent);
    if (!written) {
        // Closes the file before the message is shown; the handle is then reset so that the
        // destructor does not close it a second time.
        _lclose(file.handle);
        file.handle = HFILE_ERROR;
        _QIV_MISC_MPERROR(IDS_SAVEINIFAILED);
    }
}

void UpdateRecentFiles(LPSTR name, BOOL remove)
{
    if (!name)
        return;
    const HMENU file = FilePopup();
    RemoveRecentItems(file);
    int i = 0;
    while (i < nRecent && lstrcmpi(szRecent[i], name) != 0)
        ++i;
    if (i == nRecent) {
        if (!remove) {
            if (nRecent < kRecentSlots)
                ++nRecent;
            // With a full list a b c d e, adding f moves four slots down and drops e, giving f a b
            // c d.
            std::memmove(szRecent[1], szRecent[0], (kRecentSlots - 1) * kRecentNameSize);
            lstrcpyn(szRecent[0], name, kRecentNameSize);
        }
    } else if (remove) {
        std::memmove(szRecent[i], szRecent[i + 1], (kRecentSlots - 1 - i) * kRecentNameSize);
        --nRecent;
    } else {
        // Only the slots above the match move: opening c in a b c d shifts a and b over it, giving
        // c a b d.
        std::memmove(szRecent[1], szRecent[0], i * kRecentNameSize);
        lstrcpyn(szRecent[0], name, kRecentNameSize);
    }
    AppendRecentItems(file);
}
