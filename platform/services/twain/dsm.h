// The source manager's own state: the applications that opened it, the sources found on disk, the sources open,
// and the notifications that sources leave for their applications.
#pragma once

#include <windows.h>

#include <twain.h>

#include <string>
#include <vector>

extern "C" {
BOOL LibMain(HINSTANCE instance, WORD, LPSTR);
int WEP(int);
TW_UINT16 DSM_ENTRY(pTW_IDENTITY pOrigin, pTW_IDENTITY pDest, TW_UINT32 DG, TW_UINT16 DAT, TW_UINT16 MSG,
                    TW_MEMREF pData);
}

namespace dsm {

extern HINSTANCE g_instance;

// A source file in WINDOWS\TWAIN and the identity it reports.
struct SourceFile {
    std::string path; // DOS path
    TW_IDENTITY identity{};
};

// The sources found now, in name order; each is loaded only as long as it takes to read its identity. A source
// that is open already answers only its application, so its identity is taken from `open`.
std::vector<SourceFile> FindSources(const std::vector<SourceFile>& open = {});
// The file of the source chosen last (kept in TWAIN.INI), empty when none was chosen.
std::string StoredChoice();
void StoreChoice(const std::string& path);

// The Select Source dialog over the sources; the index chosen, or -1 after Cancel.
int SelectSourceDialog(HWND owner, const std::vector<SourceFile>& sources, int current);

// Dialog and control ids.
inline constexpr WORD IDD_SELECTSOURCE = 1;
inline constexpr WORD IDC_SOURCES = 101;

} // namespace dsm
