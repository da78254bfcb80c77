// The installer's messages and labels.
#include <windows.h>

#include "setup_ids.h"

namespace {

using namespace setup;

// The placeholders are a contract with the code that formats each text, so rewording must keep
// their kind and order. IDS_NOSPACE takes a character and then two strings: for C, 500 and 2000 it
// reads "Drive C: contains 500K of free disk space. Setup requires a minimum of 2000K." The sizes
// are therefore passed as text already converted, not as numbers. Long texts are split into
// adjacent literals, which the language joins with nothing between them, so the space at the end
// of each first piece has to stay.
constexpr win::StringResource kStrings[] = {
    {IDS_TITLE, "Setup"},
    {IDS_CANNOTINIT, "Cannot initialize Setup. Error format in SETUP.INF file"},
    {IDS_NOMEMORY, "Insufficient memory to run Setup. Close some applications and try again."},
    {IDS_NOINF, "The %s file cannot be found. Please verify the distribution diskette."},
    {IDS_NOSPACE, "Drive %c: contains %sK of free disk space. Setup requires a minimum of %sK. Please select another "
                  "drive."},
    {IDS_FAILED, "The software has not been successfully installed. You must run Setup again before using the "
                 "software."},
    {IDS_DONE, "Setup has installed the software successfully and added the application(s) to the Program Manager."},
    {IDS_DONENOGROUP, "Setup has installed the software successfully but could not add the application(s) to the "
                      "Program Manager."},
    {IDS_NODIR, "The %s directory cannot be created. Enter another directory or try another drive."},
    {IDS_CANCEL, "Setup has not completed its installation. Are you sure you want to cancel?"},
    {IDS_OUTOFSPACE, "Insufficient space on destination drive."},
    {IDS_CANNOTCREATE, "The new file could not be created on the destination drive."},
    {IDS_CANNOTDELETE, "The existing file or temporary file could not be deleted."},
    {IDS_CANNOTRENAME, "The temporary file cannot be renamed."},
    {IDS_OUTOFMEMORY, "Insufficient memory to install file."},
    {IDS_CANNOTREADDST, "The existing file cannot be read."},
    {IDS_WRITEPROT, "The existing file is write protected."},
    {IDS_MISMATCH, "Existing file and new file mismatch."},
    {IDS_SRCOLD, "The new file is older than the existing file."},
    {IDS_DIFFLANG, "Existing and new files are different languages."},
    {IDS_DIFFCODEPG, "Existing and new files are different code pages."},
    {IDS_DIFFTYPE, "Existing and new files are different types."},
    {IDS_FORMAT, "Format error in SETUP.INF file."},
    {IDS_BADDIR, "%s  is an invalid directory name. Please input a valid directory name and try again."},
    {IDS_ISFILE, "%s  is an existing file. Please specify a directory name."},
    {IDS_COPYPROGRAM, "Copying Program Files..."},
    {IDS_COPYSAMPLES, "Copying Sample Files..."},
    {IDS_MAKINGDIRS, "Creating destination directory tree..."},
    {IDS_TO, "To: "},
    {IDS_DRIVERFAILED, "The driver has not been successfully installed."},
    {IDS_REQUIRED, "Space Required on %c:"},
    {IDS_AVAILABLE, "Space Available on %c:"},
};

} // namespace

// The table has internal linkage through the unnamed namespace, so this line is its only way out
// of the file. An entry added above needs no change here, because the whole array is passed.
PICTORIX_RESOURCES(win::Strings(kStrings));
