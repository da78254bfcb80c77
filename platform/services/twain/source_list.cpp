// Finding the data sources: every *.DS file of WINDOWS\TWAIN that loads and answers its identity. The choice of
// Select Source is kept in WINDOWS\TWAIN.INI, so it outlives the program.
#include "dsm.h"

#include <win/dos.h>

#include <algorithm>
#include <cstring>

namespace dsm {

namespace {

// Scans the source folder and asks each module for its identity through DS_ENTRY, except those the
// caller passes as open, then sorts the result by product name. The stored choice is a file path,
// so it can be compared with SourceFile::path from a later scan.
constexpr char kIni[] = "TWAIN.INI";
constexpr char kSection[] = "TWAIN";
constexpr char kKey[] = "Default Source";

std::string SourceFolder()
{
    char dir[260] = {};
    const UINT n = GetWindowsDirectory(dir, sizeof dir);
    std::string folder(dir, n);
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + "TWAIN\\";
}

} // namespace

std::vector<SourceFile> FindSources(const std::vector<SourceFile>& open)
{
    std::vector<SourceFile> found;
    const std::string folder = SourceFolder();
    DOSFINDDATA data{};
    for (WORD rc = DosFindFirst((folder + "*.DS").c_str(), 0, &data); rc == 0; rc = DosFindNext(&data)) {
        SourceFile file;
        file.path = folder + data.name;
        const auto known = std::find_if(open.begin(), open.end(), [&](const SourceFile& o) {
            return lstrcmpi(o.path.c_str(), file.path.c_str()) == 0;
        });
        if (known != open.end()) {
            // The identity is reused without calling the module; its Id belongs to the open
            // session, so the listed copy gets 0.
            file.identity = known->identity;
            file.identity.Id = 0;
            found.push_back(file);
            continue;
        }
        const HINSTANCE module = LoadLibrary(file.path.c_str());
        // LoadLibrary reports failure as a value below HINSTANCE_ERROR; there is no module to free
        // then, and the scan goes on with the next file.
        if (module.value() < HINSTANCE_ERROR)
            continue;
        if (auto entry = reinterpret_cast<DSENTRYPROC>(GetProcAddress(module, "DS_ENTRY"))) {
            TW_IDENTITY self{};
            if (entry(&self, DG_CONTROL, DAT_IDENTITY, MSG_GET, &file.identity) == TWRC_SUCCESS)
                found.push_back(file);
        }
        // Reached also when DS_ENTRY is missing or refuses, so each successful load is paired with
        // one release.
        FreeLibrary(module);
    }
    // strcmp compares by character code, so "Zeta" comes before "alpha".
    std::sort(found.begin(), found.end(), [](const SourceFile& a, const SourceFile& b) {
        return std::strcmp(a.identity.ProductName, b.identity.ProductName) < 0;
    });
    return found;
}

std::string StoredChoice()
{
    char path[260] = {};
    GetPrivateProfileString(kSection, kKey, "", path, sizeof path, kIni);
    return path;
}

void StoreChoice(const std::string& path)
{
    WritePrivateProfileString(kSection, kKey, path.c_str(), kIni);
}

} // namespace dsm
