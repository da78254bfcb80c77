// Finding where a file belongs and installing it there: expanding it from the disk into a temporary file
// beside its destination, judging it against the copy it replaces, and putting it in place. A file is "in
// use" while a module is loaded from it; a copy the host will not let us replace or delete is reported
// with the bit that says so, never passed over.
#include "export_guard.h"
#include "kernel/paths.h"
#include "lz_codec.h"
#include "version_compare.h"

#include <lzexpand.h>
#include <ver.h>
#include <win/dos.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Join(std::string_view dir, std::string_view name)
{
    std::string path(dir);
    if (!path.empty() && path.back() != '\\' && path.back() != ':')
        path += '\\';
    return path + std::string(name);
}

std::string Folder(std::string_view dir)
{
    std::string s(dir);
    if (s.size() > 3 && s.back() == '\\')
        s.pop_back();
    return s;
}

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string FullPath(const std::string& path)
{
    char full[260];
    return DosFullPath(path.c_str(), full, sizeof full) == 0 ? std::string(full) : path;
}

bool SameFolder(std::string_view a, std::string_view b)
{
    return Upper(Folder(FullPath(std::string(a)))) == Upper(Folder(FullPath(std::string(b))));
}

bool Exists(const std::string& path)
{
    const WORD attributes = DosGetAttributes(path.c_str());
    return attributes != 0xFFFF && !(attributes & DOSATTR_DIRECTORY);
}

// True while a loaded module was loaded from `path`.
bool IsLoaded(const std::string& path)
{
    std::string stem(path.substr(path.find_last_of("\\:") + 1));
    stem = Upper(stem.substr(0, stem.find('.')));
    const HMODULE module = GetModuleHandle(stem.c_str());
    if (!module)
        return false;
    char loaded[260];
    if (GetModuleFileName(module, loaded, sizeof loaded) <= 0)
        return false;
    return Upper(FullPath(loaded)) == Upper(FullPath(path));
}

// A symbolic link at the destination (a program folder that links to a build, say) is replaced by the
// installed file, never written through.
bool IsLink(const std::string& path)
{
    std::filesystem::path host;
    std::error_code error;
    return win::kernel::HostPathOf(path, host) == 0 && std::filesystem::is_symlink(host, error);
}

bool Copy(LPSTR buffer, UINT* length, const std::string& text)
{
    const UINT needed = UINT(text.size() + 1);
    const bool fits = buffer && length && *length >= needed;
    if (fits)
        std::memcpy(buffer, text.c_str(), needed);
    if (length)
        *length = needed;
    return fits;
}

std::optional<std::vector<BYTE>> ReadFile(const std::string& path)
{
    const HFILE file = _lopen(path.c_str(), OF_READ | OF_SHARE_DENY_NONE);
    if (file == HFILE_ERROR)
        return std::nullopt;
    std::vector<BYTE> bytes;
    BYTE chunk[32768];
    for (;;) {
        const UINT n = _lread(file, chunk, sizeof chunk);
        if (n == UINT(HFILE_ERROR)) {
            _lclose(file);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    _lclose(file);
    return bytes;
}

std::optional<ver::VersionFacts> Facts(const std::string& path)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(path.c_str(), &handle);
    if (size == 0)
        return std::nullopt;
    std::vector<BYTE> info(size);
    if (!GetFileVersionInfo(path.c_str(), handle, size, info.data()))
        return std::nullopt;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValue(info.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    ver::VersionFacts facts;
    std::memcpy(&facts.fixed, value, sizeof facts.fixed);
    if (VerQueryValue(info.data(), "\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
        const BYTE* t = static_cast<const BYTE*>(value);
        facts.language = WORD(t[0] | (t[1] << 8));
        facts.codePage = WORD(t[2] | (t[3] << 8));
    }
    return facts;
}

DWORD ReplaceBits(WORD error)
{
    switch (error) {
    case DOSERR_ACCESS_DENIED: return VIF_ACCESSVIOLATION;
    case DOSERR_SHARING_VIOLATION: return VIF_SHARINGVIOLATION;
    case DOSERR_DISK_FULL: return VIF_OUTOFSPACE;
    default: return VIF_CANNOTRENAME;
    }
}

// A name for the temporary file that no file of `dir` has yet.
std::string FreshTemporaryName(std::string_view dir)
{
    for (unsigned n = 0; n < 10000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "VER%04u.TMP", n);
        if (DosGetAttributes(Join(dir, name).c_str()) == DOSATTR_MISSING)
            return name;
    }
    return {};
}

// Writes the expanded source into the temporary file, with the source's date and time; VIF_ bits of a failure.
DWORD WriteTemporary(const std::string& path, const std::vector<BYTE>& bytes, WORD date, WORD time)
{
    const HFILE file = _lcreat(path.c_str(), 0);
    if (file == HFILE_ERROR)
        return VIF_CANNOTCREATE;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const UINT n = UINT(std::min<std::size_t>(bytes.size() - done, 32768));
        if (_lwrite(file, bytes.data() + done, n) != n) {
            _lclose(file);
            DosDelete(path.c_str());
            return VIF_OUTOFSPACE;
        }
        done += n;
    }
    if (date || time)
        DosSetFileTime(file, date, time);
    _lclose(file);
    return 0;
}

} // namespace

extern "C" UINT VerFindFile(UINT flags, LPCSTR fileName, LPCSTR windowsDir, LPCSTR appDir, LPSTR curDir,
                            UINT* curDirLength, LPSTR destDir, UINT* destDirLength)
{
    return edge::Guarded(
        [&]() -> UINT {
            if (!fileName)
                return 0;
            char system[260] = {}, windows[260] = {};
            GetSystemDirectory(system, sizeof system);
            GetWindowsDirectory(windows, sizeof windows);
            const bool shared = flags & VFFF_ISSHAREDFILE;
            std::string destination;
            if (shared)
                destination = windowsDir && *windowsDir ? windowsDir : system;
            else
                destination = appDir ? appDir : "";
            // The proposed folder first, then the Windows folders and the application's.
            std::string current;
            for (const std::string& dir :
                 {destination, std::string(windows), std::string(system), std::string(appDir ? appDir : "")}) {
                if (!dir.empty() && Exists(Join(dir, fileName))) {
                    current = Folder(dir);
                    break;
                }
            }
            UINT result = 0;
            if (!current.empty() && !SameFolder(current, destination))
                result |= VFF_CURNEDEST;
            if (!current.empty() && IsLoaded(Join(current, fileName)))
                result |= VFF_FILEINUSE;
            const bool curFits = Copy(curDir, curDirLength, current);
            const bool destFits = Copy(destDir, destDirLength, Folder(destination));
            if (!curFits || !destFits)
                result |= VFF_BUFFTOOSMALL;
            return result;
        },
        [] { return VFF_BUFFTOOSMALL; });
}

extern "C" DWORD VerInstallFile(UINT flags, LPCSTR srcFileName, LPCSTR destFileName, LPCSTR srcDir, LPCSTR destDir,
                                LPCSTR curDir, LPSTR tmpFile, UINT* tmpFileLength)
{
    return edge::Guarded(
        [&]() -> DWORD {
            if (!srcFileName || !destFileName || !srcDir || !destDir)
                return VIF_CANNOTREADSRC;
            const std::string source = Join(srcDir, srcFileName);
            std::optional<std::vector<BYTE>> bytes = ReadFile(source);
            if (!bytes)
                return VIF_CANNOTREADSRC;
            if (lz::IsCompressed(*bytes)) {
                std::optional<lz::Expanded> expanded = lz::Expand(*bytes);
                if (!expanded)
                    return VIF_CANNOTREADSRC;
                bytes = std::move(expanded->bytes);
            }
            WORD date = 0, time = 0;
            if (const HFILE file = _lopen(source.c_str(), OF_READ | OF_SHARE_DENY_NONE); file != HFILE_ERROR) {
                DosGetFileTime(file, &date, &time);
                _lclose(file);
            }

            // A temporary file left by an earlier call for this file is written anew.
            if (tmpFile && *tmpFile)
                DosDelete(Join(destDir, tmpFile).c_str());
            const std::string temporaryName = FreshTemporaryName(destDir);
            if (temporaryName.empty())
                return VIF_CANNOTCREATE;
            if (!tmpFileLength || !tmpFile || *tmpFileLength < temporaryName.size() + 1) {
                if (tmpFileLength)
                    *tmpFileLength = UINT(temporaryName.size() + 1);
                return VIF_BUFFTOOSMALL;
            }
            const std::string temporary = Join(destDir, temporaryName);
            if (const DWORD failed = WriteTemporary(temporary, *bytes, date, time))
                return failed;
            Copy(tmpFile, tmpFileLength, temporaryName);

            const bool hasCurrent = curDir && *curDir;
            const std::string existing = Join(hasCurrent ? curDir : destDir, destFileName);
            if (Exists(existing) && !(flags & VIFF_FORCEINSTALL)) {
                const HFILE probe = _lopen(existing.c_str(), OF_READ | OF_SHARE_DENY_NONE);
                if (probe == HFILE_ERROR)
                    return VIF_CANNOTREADDST | VIF_TEMPFILE;
                _lclose(probe);
                if (const DWORD conflict = ver::CompareVersions(Facts(temporary), Facts(existing)))
                    return conflict | VIF_TEMPFILE;
            }

            const std::string target = Join(destDir, destFileName);
            if (Exists(target)) {
                if (DosGetAttributes(target.c_str()) & DOSATTR_READONLY)
                    return VIF_WRITEPROT | VIF_TEMPFILE;
                if (IsLoaded(target))
                    return VIF_FILEINUSE | VIF_TEMPFILE;
                if (IsLink(target)) {
                    if (const WORD error = DosDelete(target.c_str()))
                        return ReplaceBits(error) | VIF_TEMPFILE;
                    if (const WORD error = DosRename(temporary.c_str(), target.c_str()))
                        return ReplaceBits(error) | VIF_TEMPFILE;
                } else if (const WORD error = DosReplaceFile(temporary.c_str(), target.c_str())) {
                    return ReplaceBits(error) | VIF_TEMPFILE;
                }
            } else if (const WORD error = DosRename(temporary.c_str(), target.c_str())) {
                return ReplaceBits(error) | VIF_TEMPFILE;
            }
            if (tmpFile)
                tmpFile[0] = 0;

            DWORD result = 0;
            if (hasCurrent && !SameFolder(curDir, destDir) && !(flags & VIFF_DONTDELETEOLD)) {
                const std::string old = Join(curDir, destFileName);
                if (Exists(old) && (IsLoaded(old) || DosDelete(old.c_str()) != 0))
                    result |= VIF_CANNOTDELETECUR;
            }
            return result;
        },
        [] { return VIF_OUTOFMEMORY; });
}
