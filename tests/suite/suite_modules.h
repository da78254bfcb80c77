// Every library and program of the suite, by file name, for the checks that look across all of them.
#pragma once

inline constexpr const char* kSuiteModules[] = {
    "QIVMISC.DLL",  "QIVMMS.DLL",   "QFORMAT.DLL",  "QFORMAT1.DLL", "QIVPCD.DLL",  "QIVJPEG.DLL",
    "QIVSEL.DLL",   "QIVCVT.DLL",   "QIVDMONO.DLL", "QIVD16.DLL",   "QIVD256.DLL", "QIVD16M.DLL",
    "QIVDSPMS.DLL", "QIVDLG.DLL",   "QIVPRT.DLL",   "QTWNGLUE.DLL", "QIVCAP.DLL",  "QIVKH31.DLL",
    "K3500T.DS",    "TESSPLUS.EXE", "SETUP.EXE",    "QIVSETUP.EXE"};
