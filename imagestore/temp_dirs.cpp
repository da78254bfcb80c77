// Temporary directories: the primary one found at load, and a second and third that the user names in the
// "Set Drives and Directories" dialog when no directory has room for a new block.
#include "mms_dialog_ids.h"
#include "store.h"
#include "textformat.h"

#include <win/dos.h>

#include <array>
#include <cstring>

namespace mms {

namespace {

constexpr std::size_t kDirChars = 63;

std::array<std::string, 3> g_dirs;

// The record the dialog gets: the three directories, each 146 bytes.
struct DirRecord {
    char* dirs[3];
};

void Upper(std::string& text)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    AnsiUpper(buffer.data());
    text = buffer.data();
}

std::string CurrentDirectoryOf(BYTE drive /* 0 = A: */)
{
    char buffer[146] = "";
    DosGetCurrentDirectory(static_cast<BYTE>(drive + 1), buffer, sizeof buffer);
    std::string path(1, static_cast<char>('A' + drive));
    path += ":\\";
    path += buffer;
    return path;
}

// A typed directory made absolute, upper-case, with a trailing backslash; the text as typed (upper-cased)
// when the result would be 64 characters or more.
std::string NormalizeDir(std::string dir)
{
    if (dir.empty())
        return dir;
    Upper(dir);
    std::string full;
    const bool drive = dir.size() >= 2 && dir[1] == ':' && dir[0] >= 'A' && dir[0] <= 'Z';
    if (drive && dir.size() >= 3 && dir[2] == '\\')
        full = dir;
    else if (drive)
        full = JoinPath(CurrentDirectoryOf(static_cast<BYTE>(dir[0] - 'A')), dir.c_str() + 2);
    else if (dir[0] == '\\')
        full = std::string(1, static_cast<char>('A' + DosGetCurrentDrive())) + ":" + dir;
    else
        full = JoinPath(CurrentDirectoryOf(DosGetCurrentDrive()), dir.c_str());
    if (full.back() != '\\')
        full += '\\';
    return full.size() >= 64 ? dir : full;
}

// A directory in which a file can be made, and that does not begin with a period. An existing file is never
// touched: the probe takes a name that is free. An empty field passes: it leaves its directory unset, so
// whether the current drive's root can be written to does not matter.
bool TestTempDir(const std::string& dir)
{
    if (dir.empty())
        return true;
    if (dir.compare(0, 1, ".") == 0 || (dir.size() > 1 && dir[1] == '.') || (dir.size() > 2 && dir[2] == '.'))
        return false;
    const std::string& base = dir;
    for (int n = 0; n < 100; ++n) {
        char name[16];
        textformat::FormatV(name, sizeof name, n == 0 ? "TESTTEST" : "TESTTE%02d", n);
        const std::string probe = JoinPath(base, name);
        if (DosGetAttributes(probe.c_str()) != DOSATTR_MISSING)
            continue;
        OFSTRUCT of{};
        const HFILE file = OpenFile(probe.c_str(), &of, OF_CREATE);
        if (file == HFILE_ERROR)
            return false;
        _lclose(file);
        DosDelete(probe.c_str());
        return true;
    }
    return false;
}

// The record of the dialog that is open (it is modal, so there is one at a time).
DirRecord* g_record = nullptr;

void SetField(HWND dialog, int id, const char* text)
{
    SetDlgItemText(dialog, id, text ? text : "");
}

BOOL OnInitDialog(HWND dialog, DirRecord* record)
{
    g_record = record;
    SetField(dialog, IDC_TEMP_DIR1, record->dirs[0]);
    SetField(dialog, IDC_TEMP_DIR2, record->dirs[1]);
    SetField(dialog, IDC_TEMP_DIR3, record->dirs[2]);
    SendDlgItemMessage(dialog, IDC_TEMP_DIR2, EM_LIMITTEXT, kDirChars, 0);
    SendDlgItemMessage(dialog, IDC_TEMP_DIR3, EM_LIMITTEXT, kDirChars, 0);
    QIV_MISC_CENTERDIALOG(dialog);
    return TRUE;
}

BOOL OnOk(HWND dialog)
{
    DirRecord* record = g_record;
    if (!record)
        return FALSE;
    char typed[2][128];
    for (int i = 0; i < 2; ++i) {
        GetDlgItemText(dialog, IDC_TEMP_DIR2 + i, typed[i], sizeof typed[i]);
        if (!TestTempDir(typed[i])) {
            MmsFailFile(ERR_PATH, typed[i]);
            return TRUE;
        }
    }
    for (int i = 0; i < 2; ++i) {
        typed[i][kDirChars] = '\0';
        const std::string normal = NormalizeDir(typed[i]);
        std::strncpy(record->dirs[1 + i], normal.c_str(), 145);
        record->dirs[1 + i][145] = '\0';
    }
    EndDialog(dialog, 1);
    return TRUE;
}

// Free bytes of the drive of dir, or 0 for no drive or an invalid one.
std::uint64_t FreeSpaceOf(const std::string& dir)
{
    if (dir.empty())
        return 0;
    const char letter = static_cast<char>(dir[0] >= 'a' && dir[0] <= 'z' ? dir[0] - 'a' + 'A' : dir[0]);
    if (letter < 'A' || letter > 'Z')
        return 0;
    const DWORD free = DosDiskFreeSpace(static_cast<BYTE>(letter - 'A' + 1));
    return free == 0xFFFFFFFF ? 0 : free;
}

} // namespace

std::string JoinPath(const std::string& dir, const char* name)
{
    if (dir.empty())
        return name;
    return dir.back() == '\\' ? dir + name : dir + "\\" + name;
}

std::uint64_t DirFreeSpace(const std::string& dir)
{
    return FreeSpaceOf(dir);
}

const std::string& TempDir(int which)
{
    return g_dirs[which];
}

void InitTempDirs()
{
    char name[146] = "";
    const BYTE drive = GetTempDrive(0);
    if (GetTempFileName(drive, "qiv", 0, name)) {
        DosDelete(name);
        if (char* cut = std::strrchr(name, '\\'))
            *cut = '\0';
        g_dirs[0] = name;
    } else {
        g_dirs[0] = std::string(1, static_cast<char>(drive ? drive : 'C')) + ":";
    }
    g_dirs[1].clear();
    g_dirs[2].clear();
}

DWORD ChooseTempDir(DWORD size, std::string& out)
{
    const std::uint64_t need = std::uint64_t{size} + 200;
    for (;;) {
        for (const std::string& dir : g_dirs) {
            if (!dir.empty() && FreeSpaceOf(dir) >= need) {
                out = dir;
                return 1;
            }
        }
        char buffers[3][146] = {};
        for (int i = 0; i < 3; ++i)
            std::strncpy(buffers[i], g_dirs[i].c_str(), 145);
        DirRecord record{{buffers[0], buffers[1], buffers[2]}};
        const int answer = DialogBoxParam(Instance(), MAKEINTRESOURCE(MMS_DLG_TEMPDRIVE), GetActiveWindow(),
                                          TEMPDRIVEDLGPROC, reinterpret_cast<LPARAM>(&record));
        if (answer != 1)
            return MmsFail(ERR_NOMEMORY);
        for (int i = 1; i < 3; ++i) {
            g_dirs[i] = buffers[i];
            Upper(g_dirs[i]);
        }
        Upper(g_dirs[0]);
    }
}

} // namespace mms

using namespace mms;

extern "C" BOOL TEMPDRIVEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Guarded(
        [&]() -> BOOL {
            switch (message) {
            case WM_INITDIALOG: return OnInitDialog(dialog, reinterpret_cast<DirRecord*>(lParam));
            case WM_COMMAND:
                if (wParam == IDOK)
                    return OnOk(dialog);
                if (wParam == IDCANCEL) {
                    EndDialog(dialog, 0);
                    return TRUE;
                }
                return FALSE;
            default: return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
            }
        },
        BOOL{FALSE});
}
