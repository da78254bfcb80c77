// DOS paths over the host's files, OpenFile and the _l family, safe replacement, listings and profiles.
#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the DOS and Windows file calls against a real folder tree under PICTORIX_HOME and checks
// the outcome from the host's side as well. The fixture makes C:\WORK the current folder before
// each test and removes it afterwards, so relative names in the tests resolve there. Put and
// Contents go round the calls under test by using host streams, while Full and Save go through
// them. Faults such as a failing write or a full disk come from the win::testing hooks, which
// TearDown resets.
fs::path DriveC()
{
    return fs::path(std::getenv("PICTORIX_HOME")) / "C";
}

std::string Contents(const fs::path& path)
{
    // Binary mode, since the profile tests compare line ends exactly.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before the next call opens it.
    std::ofstream(path, std::ios::binary) << text;
}

std::string Full(const char* path)
{
    char buffer[300];
    // Any error code becomes the word "error", so one string comparison covers success and
    // failure.
    return DosFullPath(path, buffer, sizeof buffer) == 0 ? buffer : "error";
}

class Files : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(DriveC() / "WORK");
        // Drives count from 0 here, so 2 is C:. The return value is the number of drives, not an
        // error code.
        ASSERT_EQ(DosSetCurrentDrive(2), 26);
        ASSERT_EQ(DosSetCurrentDirectory("C:\\WORK"), 0);
    }
    void TearDown() override
    {
        // The hooks are global: a write failure still armed would otherwise strike in the next
        // test.
        win::testing::ResetTestHooks();
        fs::permissions(DriveC() / "WORK", fs::perms::owner_all);
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(DriveC() / "WORK", error))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, error);
        fs::remove_all(DriveC() / "WORK", error);
    }
};

TEST_F(Files, PathsResolveAsDesigned)
{
    struct Case {
        const char* path;
        const char* full;
    } cases[] = {
        {"a.txt", "C:\\WORK\\a.txt"},
        {"..\\..\\..\\x", "C:\\x"}, // `..` stops at the root
        {"C:/WORK/./sub/../b", "C:\\WORK\\b"},
        {"\\TOP", "C:\\TOP"},
        {"h:\\", "H:\\"},
        {"z:\\etc\\..\\usr", "Z:\\usr"},
        {"C:name with blanks.bmp", "C:\\WORK\\name with blanks.bmp"},
        {"C:\\WORK\\Bild_ä.tif", "C:\\WORK\\Bild_ä.tif"},
    };
    // Besides the folder steps, the rows show that the drive letter comes back in capitals, while
    // the rest of the name keeps its spelling and does not have to exist.
    for (const Case& c : cases)
        EXPECT_EQ(Full(c.path), c.full) << c.path;
    EXPECT_EQ(Full("Q:\\x"), "error");
    char small[8];
    // The full path takes 12 characters and a zero, and the buffer holds 8.
    EXPECT_EQ(DosFullPath("C:\\WORK\\long", small, sizeof small), DOSERR_NAME_TOO_LONG) << "refused, not cut";
    const std::string tooLong = "C:\\" + std::string(300, 'n');
    char big[600];
    // The buffer has room for these 303 characters, so the refusal comes from a limit on the path
    // itself.
    EXPECT_EQ(DosFullPath(tooLong.c_str(), big, sizeof big), DOSERR_NAME_TOO_LONG);
}

TEST_F(Files, ExactNameFirstThenAnyCase)
{
    // The two names differ only in case and are separate files on the host. For "photo.bmp"
    // neither is exact, and "PHOTO.bmp" sorts first because capital H comes before small h.
    Put(DriveC() / "WORK" / "Photo.BMP", "mixed");
    Put(DriveC() / "WORK" / "PHOTO.bmp", "upper");
    Put(DriveC() / "WORK" / "Sub Dir" / "Ünï.txt", "deep");
    char buffer[16] = {};
    struct Case {
        const char* name;
        const char* contents;
    } cases[] = {
        {"Photo.BMP", "mixed"},
        {"PHOTO.bmp", "upper"},
        {"photo.bmp", "upper"}, // no exact name: the first in sorted order
        {"sub dir\\Ünï.TXT", "deep"},
    };
    for (const Case& c : cases) {
        const HFILE file = _lopen(c.name, READ);
        ASSERT_NE(file, HFILE_ERROR) << c.name;
        const UINT n = _lread(file, buffer, sizeof buffer - 1);
        // The buffer is used again for each row, so the zero has to follow the bytes just read.
        buffer[n] = 0;
        EXPECT_STREQ(buffer, c.contents) << c.name;
        _lclose(file);
    }
}

TEST_F(Files, OpenFileModes)
{
    OFSTRUCT of{};
    const HFILE created = OpenFile("new.dat", &of, OF_CREATE | OF_WRITE);
    ASSERT_NE(created, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "C:\\WORK\\new.dat");
    EXPECT_EQ(_lwrite(created, "0123456789", 10), 10u);
    _lclose(created);

    // Opening for writing does not truncate.
    const HFILE writer = OpenFile("NEW.DAT", &of, OF_WRITE);
    ASSERT_NE(writer, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "C:\\WORK\\new.dat") << "the name as it is on disk";
    // Origin 2 seeks from the end and returns the new position, which shows that all 10 bytes are
    // still there. Origin 0 below seeks from the start.
    EXPECT_EQ(_llseek(writer, 0, 2), 10);
    _llseek(writer, 4, 0);
    EXPECT_EQ(_lwrite(writer, "", 0), 0u) << "a write of nothing ends the file here";
    _lclose(writer);
    EXPECT_EQ(Contents(DriveC() / "WORK" / "new.dat"), "0123");

    EXPECT_EQ(OpenFile("new.dat", &of, OF_EXIST), 1);
    EXPECT_EQ(win::testing::CountKernelObjects().openFiles, 0u) << "OF_EXIST closes again";
    EXPECT_EQ(OpenFile("missing.dat", &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, DOSERR_FILE_NOT_FOUND);
    // OF_PARSE only fills in the structure: neither the folder x nor the file exists.
    EXPECT_EQ(OpenFile("x\\..\\parsed.dat", &of, OF_PARSE), 0);
    EXPECT_STREQ(of.szPathName, "C:\\WORK\\parsed.dat");
    const std::string longName = std::string(130, 'l');
    EXPECT_EQ(OpenFile(longName.c_str(), &of, OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, DOSERR_NAME_TOO_LONG);
    EXPECT_FALSE(fs::exists(DriveC() / "WORK" / longName)) << "refused, not made under a cut name";
    EXPECT_EQ(OpenFile("new.dat", &of, OF_DELETE), 1);
    EXPECT_FALSE(fs::exists(DriveC() / "WORK" / "new.dat"));
}

TEST_F(Files, SharingModesForbidConflictingOpens)
{
    Put(DriveC() / "WORK" / "shared.dat", "data");
    struct Case {
        int held, asked;
        bool opens;
    } cases[] = {
        {READ | OF_SHARE_EXCLUSIVE, READ, false},
        {READ | OF_SHARE_DENY_WRITE, READ, true},
        {READ | OF_SHARE_DENY_WRITE, WRITE, false},
        {READ, READ_WRITE | OF_SHARE_DENY_WRITE, true},
        {WRITE, READ | OF_SHARE_DENY_WRITE, false}, // the new mode would deny what is held
        {READ | OF_SHARE_DENY_READ, WRITE, true},
        {READ | OF_SHARE_DENY_READ, READ, false},
        {READ_WRITE | OF_SHARE_DENY_NONE, READ_WRITE | OF_SHARE_DENY_NONE, true},
        {READ_WRITE, READ_WRITE, true}, // compatibility mode
    };
    // The second open succeeds when neither side denies an access that the other one has. In the
    // fifth row the holder writes and the newcomer denies writing, so it fails; in the fourth the
    // holder only reads, so the same denial does no harm.
    for (const Case& c : cases) {
        const HFILE held = _lopen("shared.dat", c.held);
        ASSERT_NE(held, HFILE_ERROR);
        const HFILE asked = _lopen("shared.dat", c.asked);
        EXPECT_EQ(asked != HFILE_ERROR, c.opens) << std::hex << c.held << " then " << c.asked;
        if (asked != HFILE_ERROR)
            _lclose(asked);
        // The held handle must be closed before the next row, or its mode would count against that
        // row too.
        _lclose(held);
    }
    OFSTRUCT of{};
    const HFILE exclusive = OpenFile("shared.dat", &of, OF_READ | OF_SHARE_EXCLUSIVE);
    EXPECT_EQ(OpenFile("shared.dat", &of, OF_READ), HFILE_ERROR);
    // _lopen can only report HFILE_ERROR; OpenFile also leaves the reason in nErrCode.
    EXPECT_EQ(of.nErrCode, DOSERR_SHARING_VIOLATION);
    _lclose(exclusive);
    EXPECT_NE(OpenFile("shared.dat", &of, OF_EXIST), HFILE_ERROR) << "free again once closed";
}

TEST_F(Files, AReadOnlyFileStaysReadOnly)
{
    Put(DriveC() / "WORK" / "locked.txt", "keep");
    ASSERT_EQ(DosSetAttributes("locked.txt", DOSATTR_READONLY), 0);
    EXPECT_TRUE(DosGetAttributes("locked.txt") & DOSATTR_READONLY);
    OFSTRUCT of{};
    EXPECT_EQ(OpenFile("locked.txt", &of, OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, DOSERR_ACCESS_DENIED);
    EXPECT_EQ(_lcreat("locked.txt", 0), HFILE_ERROR);
    // On the host, removing or replacing a file depends on the rights of its folder, not on those
    // of the file. The DOS layer therefore has to check the attribute itself, here and in
    // DosReplaceFile.
    EXPECT_EQ(DosDelete("locked.txt"), DOSERR_ACCESS_DENIED);
    Put(DriveC() / "WORK" / "other.tmp", "new");
    EXPECT_EQ(DosReplaceFile("other.tmp", "locked.txt"), DOSERR_ACCESS_DENIED);
    EXPECT_EQ(Contents(DriveC() / "WORK" / "locked.txt"), "keep");
    const HFILE reader = _lopen("locked.txt", READ);
    EXPECT_NE(reader, HFILE_ERROR);
    _lclose(reader);
}

TEST_F(Files, CreatingANewFileNeverTouchesOneThatIsThere)
{
    Put(DriveC() / "WORK" / "Taken.tmp", "mine");
    fs::create_directories(DriveC() / "WORK" / "folder.tmp");
    fs::create_symlink(DriveC() / "WORK" / "nowhere", DriveC() / "WORK" / "dangling.tmp");
    // The names stand for an exact match, a match in another case, a folder, and a link whose
    // target does not exist.
    for (const char* name : {"Taken.tmp", "taken.TMP", "folder.tmp", "dangling.tmp"}) {
        // A start value other than HFILE_ERROR shows that the call itself sets the handle on
        // failure.
        HFILE file = 5;
        EXPECT_EQ(DosCreateNew(name, 0, &file), DOSERR_FILE_EXISTS) << name;
        EXPECT_EQ(file, HFILE_ERROR) << name;
    }
    EXPECT_EQ(Contents(DriveC() / "WORK" / "Taken.tmp"), "mine");
    EXPECT_FALSE(fs::exists(DriveC() / "WORK" / "nowhere")) << "a dangling link is not followed";
    HFILE file = HFILE_ERROR;
    ASSERT_EQ(DosCreateNew("free.tmp", 0, &file), 0);
    EXPECT_EQ(_lwrite(file, "abc", 3), 3u);
    // After the write the position is 3, so reading needs a step back to the start.
    _llseek(file, 0, 0);
    char back[3]{};
    EXPECT_EQ(_lread(file, back, 3), 3u) << "open for reading and writing";
    _lclose(file);
    EXPECT_EQ(Contents(DriveC() / "WORK" / "free.tmp"), "abc");
    // Any other failure is told apart from a name that is taken.
    const WORD missing = DosCreateNew("NOFOLDER\\x.tmp", 0, &file);
    EXPECT_NE(missing, 0);
    EXPECT_NE(missing, DOSERR_FILE_EXISTS);
}

// A saver as the suite writes one: a temporary file beside the target, then the replacement.
bool Save(const char* target, const std::string& text)
{
    const HFILE file = _lcreat("save.tmp", 0);
    if (file == HFILE_ERROR)
        return false;
    bool ok = true;
    // Writing four bytes at a time gives FailWrite several places to strike. The 33 characters of
    // the test below take nine writes, the last of a single byte.
    for (std::size_t at = 0; ok && at < text.size(); at += 4)
        ok = _lwrite(file, text.data() + at, static_cast<UINT>(std::min<std::size_t>(4, text.size() - at))) !=
             static_cast<UINT>(HFILE_ERROR);
    _lclose(file);
    // The target is touched only if each write succeeded, and only after the temporary file is
    // closed.
    ok = ok && DosReplaceFile("save.tmp", target) == 0;
    // A failed write and a failed replacement both end here, so no temporary file stays behind.
    if (!ok)
        DosDelete("save.tmp");
    return ok;
}

TEST_F(Files, AReplacementThatFailsAtAnyWriteLeavesTheOldFileWhole)
{
    const fs::path target = DriveC() / "WORK" / "image.gif";
    Put(target, "old contents");
    // Group read is set so that the check further down can tell carried-over permissions from
    // those of a newly made file.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string fresh = "new contents, longer than the old";
    // Writes 1 to 9 are the saver's, write 10 the replacement's flush.
    for (unsigned n = 1; n <= 10; ++n) {
        // The hook is armed anew in each round, so n counts from the first write of this Save.
        win::testing::FailWrite(n);
        EXPECT_FALSE(Save("image.gif", fresh)) << "write " << n;
        EXPECT_EQ(Contents(target), "old contents") << "write " << n;
        EXPECT_FALSE(fs::exists(DriveC() / "WORK" / "save.tmp"));
    }
    win::testing::ResetTestHooks();
    EXPECT_TRUE(Save("image.gif", fresh));
    EXPECT_EQ(Contents(target), fresh);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the old file's permissions";

    // Through a symbolic link the linked file is replaced and the link stays.
    fs::create_directories(DriveC() / "WORK" / "real");
    Put(DriveC() / "WORK" / "real" / "pic.gif", "linked");
    // The link's target is relative to the folder that holds the link, not to the process's
    // current folder.
    fs::create_symlink("real/pic.gif", DriveC() / "WORK" / "link.gif");
    EXPECT_TRUE(Save("link.gif", "through the link"));
    EXPECT_TRUE(fs::is_symlink(DriveC() / "WORK" / "link.gif"));
    EXPECT_EQ(Contents(DriveC() / "WORK" / "real" / "pic.gif"), "through the link");
}

TEST_F(Files, ADiskThatFillsUpFailsTheWrite)
{
    // This call and DosDiskFreeSpace count drives from 1, so 3 is C:, which DosSetCurrentDrive
    // calls 2.
    win::testing::SetFreeDiskSpace(3, 10);
    EXPECT_EQ(DosDiskFreeSpace(3), 10u);
    const HFILE file = _lcreat("full.bin", 0);
    EXPECT_EQ(_lwrite(file, "12345678", 8), 8u);
    // The first write leaves 2 of the 10 bytes. The second needs 8 and is reported as an error,
    // not as a short write of 2.
    EXPECT_EQ(_lwrite(file, "12345678", 8), static_cast<UINT>(HFILE_ERROR));
    _lclose(file);
    EXPECT_EQ(DosDiskFreeSpace(9), 0xFFFFFFFFu) << "no drive I:";
    win::testing::SetFreeDiskSpace(3, 1ull << 40);
    // 2 to the power of 40 does not fit a DWORD. The cap is one below 0xFFFFFFFF, because that
    // value already means that there is no such drive.
    EXPECT_EQ(DosDiskFreeSpace(3), 0xFFFFFFFEu) << "saturates";
}

TEST_F(Files, RenameListingAndTemporaryNames)
{
    Put(DriveC() / "WORK" / "one.bmp", "1");
    Put(DriveC() / "WORK" / "two.BMP", "22");
    Put(DriveC() / "WORK" / "three.gif", "333");
    fs::create_directories(DriveC() / "WORK" / "folder");
    // The existing file is two.BMP, so the check for a taken name ignores case.
    EXPECT_EQ(DosRename("one.bmp", "two.bmp"), DOSERR_ACCESS_DENIED) << "no rename onto an existing name";
    EXPECT_EQ(DosRename("one.bmp", "uno.bmp"), 0);
    // The new name matches the old one when case is ignored, and a file must not count as being in
    // its own way.
    EXPECT_EQ(DosRename("three.gif", "THREE.GIF"), 0) << "a change of case";
    EXPECT_TRUE(fs::exists(DriveC() / "WORK" / "THREE.GIF"));
    EXPECT_FALSE(fs::exists(DriveC() / "WORK" / "three.gif"));
    // The listing below expects the small spelling again.
    EXPECT_EQ(DosRename("THREE.GIF", "three.gif"), 0);
    EXPECT_EQ(DosRename("uno.bmp", "Z:\\tmp\\uno.bmp"), DOSERR_NOT_SAME_DEVICE);

    DOSFINDDATA found{};
    std::vector<std::string> names;
    for (WORD e = DosFindFirst("*.bmp", 0, &found); e == 0; e = DosFindNext(&found))
        names.push_back(found.name);
    EXPECT_EQ(names, (std::vector<std::string>{"two.BMP", "uno.bmp"}));
    names.clear();
    // The directory attribute adds folders to the ordinary files instead of limiting the search to
    // folders. The slash marks them in the expected list.
    for (WORD e = DosFindFirst("C:\\WORK\\*.*", DOSATTR_DIRECTORY, &found); e == 0; e = DosFindNext(&found))
        names.push_back(found.name + std::string(found.attrib & DOSATTR_DIRECTORY ? "/" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"./", "../", "folder/", "three.gif", "two.BMP", "uno.bmp"}));
    EXPECT_EQ(DosFindFirst("*.xyz", 0, &found), DOSERR_FILE_NOT_FOUND);

    char name[144];
    const int number = GetTempFileName(0, "qiv", 0, name);
    EXPECT_NE(number, 0);
    EXPECT_EQ(std::string(name).substr(0, 12), "C:\\TEMP\\~qiv");
    EXPECT_EQ(DosGetAttributes(name) & DOSATTR_DIRECTORY, 0) << "the file is made";
    // A number other than 0 is used as given and appears in the name as hex digits; with 0 the
    // call picks one itself.
    EXPECT_EQ(GetTempFileName(0, "qiv", 0x12AB, name), 0x12AB);
    EXPECT_STREQ(name, "C:\\TEMP\\~qiv12AB.TMP");
    EXPECT_EQ(GetTempDrive(0), 'C');
    // GetDriveType counts from 0 again: 2 is C:, 0 is A:, and 5 is F:, which does not exist here.
    EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(0), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(5), 0u);
}

TEST_F(Files, AFolderPutInTheCdRomDriveIsItsDisc)
{
    const fs::path home = fs::path(std::getenv("PICTORIX_HOME"));
    // Two host folders take turns as D:. The home's own D folder shows while no disc is in, and
    // disc stands for the medium put into the drive.
    Put(home / "D" / "SETUP" / "SETUP.INF", "media");
    Put(home / "disc" / "PHOTO_CD" / "INFO.PCD", "disc");
    EXPECT_EQ(GetDriveType(3), DRIVE_REMOTE);
    struct Check {
        WORD drive;
        bool cdRom;
    };
    for (const Check c : {Check{3, true}, Check{2, false}, Check{0, false}, Check{7, false}, Check{26, false}}) {
        // Cleared for each drive, so that a value left from the round before cannot pass.
        WORD signature = 0;
        EXPECT_EQ(DosCdRomDriveCheck(c.drive, &signature) != 0, c.cdRom) << c.drive;
        EXPECT_EQ(signature, 0xADAD) << "the extension answers for every drive";
    }

    EXPECT_EQ(DosGetAttributes("D:\\SETUP\\SETUP.INF") & DOSATTR_DIRECTORY, 0) << "the media without a disc";
    // The current folder of D: is moved off the root first. Otherwise the drive-relative name
    // below would resolve to the root even if a new disc did not reset it.
    ASSERT_EQ(DosSetCurrentDirectory("D:\\SETUP"), 0);
    // Joining an empty last part leaves a slash at the end of the host path. DosPathFromHost must
    // still find the disc's folder under it further down.
    ASSERT_TRUE(win::testing::InsertCdRom((home / "disc" / "").string()));
    EXPECT_EQ(Full("D:PHOTO_CD"), "D:\\PHOTO_CD") << "a new disc is read from its root";
    const HFILE file = _lopen("D:\\photo_cd\\info.pcd", READ);
    ASSERT_NE(file, HFILE_ERROR);
    char text[8] = {};
    EXPECT_EQ(_lread(file, text, sizeof text), 4u);
    EXPECT_STREQ(text, "disc");
    _lclose(file);
    // 0xFFFF is the error value: the inserted disc hides the folder that was visible before.
    EXPECT_EQ(DosGetAttributes("D:\\SETUP"), 0xFFFF);
    char dos[80];
    ASSERT_EQ(DosPathFromHost((home / "disc" / "PHOTO_CD").c_str(), dos, sizeof dos), 0);
    EXPECT_STREQ(dos, "D:\\PHOTO_CD");

    EXPECT_FALSE(win::testing::InsertCdRom((home / "no such disc").string()));
    EXPECT_NE(DosGetAttributes("D:\\PHOTO_CD"), 0xFFFF) << "a refused folder leaves the disc in";
    ASSERT_TRUE(win::testing::InsertCdRom(""));
    EXPECT_NE(DosGetAttributes("D:\\SETUP\\SETUP.INF"), 0xFFFF);
    ASSERT_EQ(DosSetCurrentDrive(2), 26);
}

TEST_F(Files, FileTimesInDosForm)
{
    const HFILE file = _lcreat("dated.txt", 0);
    // 17 May 1994, 12:34:56 local time.
    const WORD date = ((1994 - 1980) << 9) | (5 << 5) | 17;
    // Seconds are stored halved, so only even ones survive the round trip; 56 is kept as 28.
    const WORD time = (12 << 11) | (34 << 5) | (56 / 2);
    ASSERT_EQ(DosSetFileTime(file, date, time), 0);
    _lclose(file);
    struct stat st {};
    // The time is read from the host as well, so a mistake made alike in setting and listing would
    // still show.
    ASSERT_EQ(::stat((DriveC() / "WORK" / "dated.txt").c_str(), &st), 0);
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    EXPECT_EQ(local.tm_year + 1900, 1994);
    EXPECT_EQ(local.tm_mon + 1, 5);
    EXPECT_EQ(local.tm_mday, 17);
    EXPECT_EQ(local.tm_hour, 12);
    EXPECT_EQ(local.tm_min, 34);
    EXPECT_EQ(local.tm_sec, 56);
    DOSFINDDATA found{};
    ASSERT_EQ(DosFindFirst("dated.txt", 0, &found), 0);
    EXPECT_EQ(found.date, date);
    EXPECT_EQ(found.time, time);
    // The search was not run to its end, so it is closed explicitly.
    DosFindClose(&found);
}

TEST_F(Files, ProfilesAreCaseBlindAndKeepTheRest)
{
    const fs::path ini = DriveC() / "WORK" / "K3500T.INI";
    Put(ini, "; settings\r\n[Scan]\r\nMode = Color  \r\nDPI=300\r\n\r\n[Other]\r\nx=1\r\n");
    char value[64];
    // The section, the key and the file name all differ in case from what is on disk. The result 5
    // is the length of "Color" without the two blanks that follow it in the file.
    EXPECT_EQ(GetPrivateProfileString("scan", "MODE", "", value, sizeof value, "C:\\WORK\\k3500t.ini"), 5);
    EXPECT_STREQ(value, "Color");
    EXPECT_EQ(GetPrivateProfileString("scan", "Mode  ", "", value, sizeof value, "C:\\WORK\\K3500T.INI"), 5)
        << "a key with trailing blanks";
    EXPECT_EQ(GetPrivateProfileInt("Scan", "dpi", 0, "C:\\WORK\\K3500T.INI"), 300u);
    EXPECT_EQ(GetPrivateProfileInt("Scan", "none", 7, "C:\\WORK\\K3500T.INI"), 7u);
    // The default is trimmed at both ends as well: 8 is the length of "fallback".
    EXPECT_EQ(GetPrivateProfileString("Scan", "none", " fallback ", value, sizeof value, "C:\\WORK\\K3500T.INI"), 8);

    // Key listing: each name with its zero, then one more.
    char keys[64];
    const int length = GetPrivateProfileString("Scan", nullptr, "", keys, sizeof keys, "C:\\WORK\\K3500T.INI");
    // "Mode" and "DPI" with a zero each make 5 + 4 = 9; the closing zero is written but not
    // counted.
    EXPECT_EQ(length, 9);
    EXPECT_EQ(std::string(keys, 10), std::string("Mode\0DPI\0\0", 10));
    char small[6];
    EXPECT_EQ(GetPrivateProfileString("Scan", nullptr, "", small, sizeof small, "C:\\WORK\\K3500T.INI"), 4)
        << "too small: size - 2";

    EXPECT_TRUE(WritePrivateProfileString("SCAN", "dpi", "600", "C:\\WORK\\K3500T.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Scan", "New", "yes", "C:\\WORK\\K3500T.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Third", "k", "v", "C:\\WORK\\K3500T.INI"));
    // With neither key nor value the whole section goes, header included.
    EXPECT_TRUE(WritePrivateProfileString("Other", nullptr, nullptr, "C:\\WORK\\K3500T.INI"));
    // The changed line takes the caller's spelling of the key, while the section keeps its own.
    // The new key goes before the blank line that ends the section, and the comment and the
    // untouched line stay byte for byte.
    EXPECT_EQ(Contents(ini), "; settings\r\n[Scan]\r\nMode = Color  \r\ndpi=600\r\nNew=yes\r\n\r\n[Third]\r\nk=v\r\n");

    // A failed write leaves the file as it was.
    win::testing::FailWrite(1);
    EXPECT_FALSE(WritePrivateProfileString("Scan", "Mode", "Gray", "C:\\WORK\\K3500T.INI"));
    // "Gray" would give 4, so 5 shows that the old value is still read.
    EXPECT_EQ(GetPrivateProfileString("Scan", "Mode", "", value, sizeof value, "C:\\WORK\\K3500T.INI"), 5);
}

TEST_F(Files, WinIniIsMadeOnFirstUse)
{
    char value[32];
    // Nothing here writes this entry beforehand, so the value has to come from the WIN.INI that
    // the call sets up.
    EXPECT_EQ(GetProfileString("windows", "NullPort", "", value, sizeof value), 4);
    EXPECT_STREQ(value, "None");
    EXPECT_TRUE(fs::exists(DriveC() / "WINDOWS" / "WIN.INI"));
    EXPECT_TRUE(WriteProfileString("Pictorix", "Test", "1"));
    char read[8];
    EXPECT_EQ(GetProfileString("PICTORIX", "test", "", read, sizeof read), 1) << "sections and keys are case-blind";
    EXPECT_STREQ(read, "1");
}

} // namespace
