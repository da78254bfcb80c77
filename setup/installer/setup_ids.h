// Ids shared by the installer's resources and its code.
#pragma once

#include <win/types.h>

namespace setup {

// Dialogs.
inline constexpr WORD DLG_INIT = 11, DLG_OPTIONS = 12, DLG_CHANGEDISK = 13, DLG_PROGRESS = 14, DLG_SAMENAME = 15,
                      DLG_INUSE = 16, DLG_CONFLICT = 17, DLG_DRIVERS = 18, DLG_REGAPP = 19, DLG_REGOLE = 20,
                      DLG_REBOOT = 21;
// Pictures.
inline constexpr WORD IDI_SETUP = 30, IDI_QUESTION = 31, IDB_LOGO = 40;

// Options dialog.
inline constexpr WORD IDC_DESTINATION = 101;
// The size ids follow the choices in the same order, each three higher: IDC_APPLICATION 601 goes
// with IDC_APPSIZE 604, IDC_DRIVERS 602 with IDC_DRIVERSIZE 605, and IDC_SAMPLES 603 with
// IDC_SAMPLESIZE 606. Keep the two runs in step when an id is added. The numbers are shared with
// the dialog resources, so a change here must be made for both.
inline constexpr WORD IDC_OPTIONS = 600, IDC_APPLICATION = 601, IDC_DRIVERS = 602, IDC_SAMPLES = 603, IDC_APPSIZE = 604,
                      IDC_DRIVERSIZE = 605, IDC_SAMPLESIZE = 606;
// Each figure's id is two above the id of its label: 621 goes with 623 and 622 with 624. Ids need
// to differ just within one dialog, which is why other groups below can share a number, as
// IDC_IU_ABORT and IDC_CF_ABORT do with 3.
inline constexpr WORD IDC_SPACE = 620, IDC_REQUIREDLABEL = 621, IDC_AVAILABLELABEL = 622, IDC_REQUIRED = 623,
                      IDC_AVAILABLE = 624;
// Progress box.
inline constexpr WORD IDC_METER = 100, IDC_STEP = 103, IDC_FILE = 104, IDC_TARGET = 105;
// Change Disk.
inline constexpr WORD IDC_DISKLABEL = 102, IDC_SOURCE = 106;
// File Exists with Same Name.
inline constexpr WORD IDC_SN_NAME = 200, IDC_SN_DEST = 201, IDC_SN_CURRENT = 202, IDC_SN_DELETE = 203,
                      IDC_SN_KEEP = 204, IDC_SN_REPLACE = 205, IDC_SN_SKIP = 206, IDC_SN_ABORT = 207;
// File with Same Name in Use.
inline constexpr WORD IDC_IU_ABORT = 3, IDC_IU_RETRY = 4, IDC_IU_SKIP = 5, IDC_IU_PATH = 300, IDC_IU_TASKS = 301;
// Existing File Conflicts with New File.
inline constexpr WORD IDC_CF_ABORT = 3, IDC_CF_INSTALL = 6, IDC_CF_KEEP = 7, IDC_CF_REASON = 400, IDC_CF_EXISTING = 401,
                      IDC_CF_NEW = 402, IDC_CF_NAME = 403;
// Device drivers.
inline constexpr WORD IDC_DRV_LIST = 500, IDC_DRV_CONFIG = 503, IDC_DRV_INSTALL = 504;

// Strings.
inline constexpr WORD IDS_TITLE = 1000, IDS_CANNOTINIT = 1001, IDS_NOMEMORY = 1002, IDS_NOINF = 1003,
                      IDS_NOSPACE = 1004, IDS_FAILED = 1005, IDS_DONE = 1006, IDS_DONENOGROUP = 1007, IDS_NODIR = 1008,
                      IDS_CANCEL = 1009, IDS_OUTOFSPACE = 1012, IDS_CANNOTCREATE = 1015, IDS_CANNOTDELETE = 1016,
                      IDS_CANNOTRENAME = 1017, IDS_OUTOFMEMORY = 1018, IDS_CANNOTREADDST = 1020, IDS_WRITEPROT = 1021,
                      IDS_MISMATCH = 1022, IDS_SRCOLD = 1023, IDS_DIFFLANG = 1024, IDS_DIFFCODEPG = 1025,
                      IDS_DIFFTYPE = 1026, IDS_FORMAT = 1028, IDS_BADDIR = 1032, IDS_ISFILE = 1034,
                      IDS_COPYPROGRAM = 1035, IDS_COPYSAMPLES = 1036, IDS_MAKINGDIRS = 1037, IDS_TO = 1038,
                      IDS_DRIVERFAILED = 1039, IDS_REQUIRED = 1040, IDS_AVAILABLE = 1041;

} // namespace setup
