// The version library VER: finding and installing files by their version resources. The library is a file
// that may be absent; programs load it by name and take its entries with GetProcAddress.
#pragma once

#include <win/types.h>

// VerFindFile flags and results.
inline constexpr UINT VFFF_ISSHAREDFILE = 0x0001;
inline constexpr UINT VFF_CURNEDEST = 0x0001;
inline constexpr UINT VFF_FILEINUSE = 0x0002;
inline constexpr UINT VFF_BUFFTOOSMALL = 0x0004;

// VerInstallFile flags and result bits.
inline constexpr UINT VIFF_FORCEINSTALL = 0x0001;
inline constexpr UINT VIFF_DONTDELETEOLD = 0x0002;
inline constexpr DWORD VIF_TEMPFILE = 0x00000001;
inline constexpr DWORD VIF_MISMATCH = 0x00000002;
inline constexpr DWORD VIF_SRCOLD = 0x00000004;
inline constexpr DWORD VIF_DIFFLANG = 0x00000008;
inline constexpr DWORD VIF_DIFFCODEPG = 0x00000010;
inline constexpr DWORD VIF_DIFFTYPE = 0x00000020;
inline constexpr DWORD VIF_WRITEPROT = 0x00000040;
inline constexpr DWORD VIF_FILEINUSE = 0x00000080;
inline constexpr DWORD VIF_OUTOFSPACE = 0x00000100;
inline constexpr DWORD VIF_ACCESSVIOLATION = 0x00000200;
inline constexpr DWORD VIF_SHARINGVIOLATION = 0x00000400;
inline constexpr DWORD VIF_CANNOTCREATE = 0x00000800;
inline constexpr DWORD VIF_CANNOTDELETE = 0x00001000;
inline constexpr DWORD VIF_CANNOTRENAME = 0x00002000;
inline constexpr DWORD VIF_CANNOTDELETECUR = 0x00004000;
inline constexpr DWORD VIF_OUTOFMEMORY = 0x00008000;
inline constexpr DWORD VIF_CANNOTREADSRC = 0x00010000;
inline constexpr DWORD VIF_CANNOTREADDST = 0x00020000;
inline constexpr DWORD VIF_BUFFTOOSMALL = 0x00040000;

// Fixed version information.
inline constexpr DWORD VS_FF_DEBUG = 0x01;
inline constexpr DWORD VS_FF_PRERELEASE = 0x02;
inline constexpr DWORD VS_FF_PATCHED = 0x04;
inline constexpr DWORD VS_FF_PRIVATEBUILD = 0x08;
inline constexpr DWORD VS_FF_INFOINFERRED = 0x10;
inline constexpr DWORD VS_FF_SPECIALBUILD = 0x20;

inline constexpr DWORD VOS_DOS = 0x00010000;
inline constexpr DWORD VOS_OS216 = 0x00020000;
inline constexpr DWORD VOS_OS232 = 0x00030000;
inline constexpr DWORD VOS_NT = 0x00040000;
inline constexpr DWORD VOS_DOS_WINDOWS16 = 0x00010001;
inline constexpr DWORD VOS_DOS_WINDOWS32 = 0x00010004;
inline constexpr DWORD VOS_OS216_PM16 = 0x00020002;
inline constexpr DWORD VOS_OS232_PM32 = 0x00030003;
inline constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;

inline constexpr DWORD VFT_APP = 1;
inline constexpr DWORD VFT_DLL = 2;
inline constexpr DWORD VFT_DRV = 3;
inline constexpr DWORD VFT_FONT = 4;
inline constexpr DWORD VFT_VXD = 5;
inline constexpr DWORD VFT_STATIC_LIB = 7;

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

extern "C" {

// The size of the version information of the file at `path` (a module file of the suite), 0 when it has
// none; `handle` is set to 0.
DWORD GetFileVersionInfoSize(LPCSTR path, DWORD* handle);
// Copies at most `size` bytes of that information into `data`; FALSE when the file has none.
BOOL GetFileVersionInfo(LPCSTR path, DWORD handle, DWORD size, void* data);
// Finds a value in version information: "\" the fixed information, "\VarFileInfo\Translation" the
// translations, "\StringFileInfo\LLLLCCCC\Key" a string. `buffer` points into `block`; FALSE when absent.
BOOL VerQueryValue(const void* block, LPCSTR subBlock, void** buffer, UINT* length);
// The English name of a language id ("Unknown language" for one it does not know); the length copied.
UINT VerLanguageName(UINT language, LPSTR buffer, UINT size);
// Where `fileName` should go and where a copy of it lies now. A shared file belongs in the system
// directory (`windowsDir` when given, else the system's), any other file in `appDir`. `curDir` gets the
// folder of an existing copy (empty when none), `destDir` the proposed folder. The result has
// VFF_CURNEDEST when the copy is elsewhere than proposed, VFF_FILEINUSE when that copy is loaded as a
// module, VFF_BUFFTOOSMALL when a buffer was too short (its length then tells the size needed).
UINT VerFindFile(UINT flags, LPCSTR fileName, LPCSTR windowsDir, LPCSTR appDir, LPSTR curDir, UINT* curDirLength,
                 LPSTR destDir, UINT* destDirLength);
// Expands `srcFileName` of `srcDir` into a temporary file of `destDir`, compares its version with the
// copy in `curDir` (or `destDir`), and unless they conflict (or VIFF_FORCEINSTALL) puts it in place as
// `destFileName`, removing the copy in `curDir` unless VIFF_DONTDELETEOLD. The VIF_ bits of what
// happened; with VIF_TEMPFILE the temporary file is left and `tmpFile` names it.
DWORD VerInstallFile(UINT flags, LPCSTR srcFileName, LPCSTR destFileName, LPCSTR srcDir, LPCSTR destDir, LPCSTR curDir,
                     LPSTR tmpFile, UINT* tmpFileLength);
}
