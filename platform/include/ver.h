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

inline constexpr DWORD VFT_UNKNOWN = 0;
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
