// The installer's writes on drive C: of a private home: start-up files, profiles and SETUP.INF on disk.
#include "system_writes.h"

#include <win/dos.h>

#include <gtest/gtest.h>

namespace {

// Creates the file or empties an existing one before writing. The fatal assertions need a void
// function and end only this helper, not the test that calls it.
void Put(LPCSTR path, std::string_view text)
{
    const HFILE file = _lcreat(path, 0);
    ASSERT_NE(file, HFILE_ERROR) << path;
    ASSERT_EQ(_hwrite(file, text.data(), long(text.size())), long(text.size()));
    _lclose(file);
}

// Turns an absent file into the text "(missing)", so that tests can check absence and content with
// the same comparison.
std::string Get(LPCSTR path)
{
    return setup::ReadWholeFile(path).value_or("(missing)");
}

class SystemWrites : public ::testing::Test {
protected:
    // The tests share one drive C:, so start-up files and backups left by one would change the
    // result of the next. A file that is not there is no error here.
    void SetUp() override
    {
        for (LPCSTR path : {setup::kAutoexec, setup::kAutoexecBackup, setup::kConfig, setup::kConfigBackup})
            DosDelete(path);
    }
};

TEST_F(SystemWrites, AutoexecGainsShareFoundOnDriveC)
{
    // No AUTOEXEC.BAT exists yet, and the edit reports that instead of creating one.
    EXPECT_EQ(setup::AddShareToAutoexec(), setup::EditResult::Missing);
    DosMakeDirectory("C:\\UTILS");
    Put("C:\\UTILS\\SHARE.EXE", "x");
    Put(setup::kAutoexec, "@ECHO OFF\r\nPATH C:\\UTILS");
    ASSERT_EQ(setup::AddShareToAutoexec(), setup::EditResult::Changed);
    EXPECT_EQ(Get(setup::kAutoexec), "@ECHO OFF\r\nPATH C:\\UTILS\r\nC:\\UTILS\\SHARE.EXE /L:500 /F:5100");
    EXPECT_EQ(Get(setup::kAutoexecBackup), "@ECHO OFF\r\nPATH C:\\UTILS");
    EXPECT_EQ(Get(setup::kScratch), "(missing)");
    // Again: the line is there and stays single.
    ASSERT_EQ(setup::AddShareToAutoexec(), setup::EditResult::Changed);
    // The text is the same as after the first run although the result was again Changed.
    // AddDeviceToConfig differs: it reports Unchanged when its line is already there.
    EXPECT_EQ(Get(setup::kAutoexec), "@ECHO OFF\r\nPATH C:\\UTILS\r\nC:\\UTILS\\SHARE.EXE /L:500 /F:5100");
    // The file must go first, since DOS removes only empty directories. SetUp does not clear this
    // folder.
    DosDelete("C:\\UTILS\\SHARE.EXE");
    DosRemoveDirectory("C:\\UTILS");
}

TEST_F(SystemWrites, FailedWritesLeaveTheFilesAsTheyWere)
{
    const std::string config = "FILES=30\r\n";
    Put(setup::kConfig, config);
    // The backup gets its own text so that the test can tell whether a failed edit has already
    // overwritten it.
    Put(setup::kConfigBackup, "older backup");
    // The scratch name is taken by a folder, so the new text cannot be written.
    ASSERT_EQ(DosMakeDirectory(setup::kScratch), 0);
    EXPECT_EQ(setup::AddDeviceToConfig("C:\\P\\QRNSCAN.SYS", ""), setup::EditResult::Failed);
    EXPECT_EQ(Get(setup::kConfig), config);
    EXPECT_EQ(Get(setup::kConfigBackup), "older backup");
    DosRemoveDirectory(setup::kScratch);

    // A read-only CONFIG.SYS is refused and kept; the scratch file does not stay behind.
    ASSERT_EQ(DosSetAttributes(setup::kConfig, 0x01), 0);
    EXPECT_EQ(setup::AddDeviceToConfig("C:\\P\\QRNSCAN.SYS", ""), setup::EditResult::Failed);
    EXPECT_EQ(Get(setup::kConfig), config);
    EXPECT_EQ(Get(setup::kScratch), "(missing)");
    // The attribute must be cleared again, or the edit below would be refused too.
    DosSetAttributes(setup::kConfig, 0);

    ASSERT_EQ(setup::AddDeviceToConfig("C:\\P\\QRNSCAN.SYS", "/P:378"), setup::EditResult::Changed);
    EXPECT_EQ(Get(setup::kConfig), "FILES=30\r\nDEVICE=C:\\P\\QRNSCAN.SYS /P:378\r\n");
    // Only now is the older backup replaced, by the text that stood in CONFIG.SYS just before the
    // edit.
    EXPECT_EQ(Get(setup::kConfigBackup), config);
    // The driver's path is compared without regard to case and its switches are ignored, so /P:1
    // does not replace /P:378.
    EXPECT_EQ(setup::AddDeviceToConfig("c:\\p\\qrnscan.sys", "/P:1"), setup::EditResult::Unchanged);
}

TEST_F(SystemWrites, ProfilesRegistrationFileAndSetupInf)
{
    // The row "noequals" has no key and value to write; the valid scanner row must still arrive.
    Put("C:\\SETUP.INF", "[App]\r\nAppName=Pictorix\r\n[SysDrivers]\r\nscanner=qrn.drv\r\n[MciDrivers]\r\nnoequals\r\n"
                         "[SYSTEM.INI]\r\nboot, shell = $\\SHELL.EXE\r\n[WIN.INI]\r\nPictorix,Home=$\r\n"
                         "[RegEntries]\r\nHKEY_CLASSES_ROOT\\.qiv = $\\T.EXE\r\n[End]\r\n");
    setup::SETUPINFO info;
    ASSERT_EQ(setup::ReadSetupInf("C:\\SETUP.INF", info).result, setup::InfResult::Read);
    EXPECT_EQ(info.appName, "Pictorix");
    EXPECT_EQ(setup::ReadSetupInf("C:\\NOWHERE\\SETUP.INF", info).result, setup::InfResult::CannotOpen);
    // Reads the file once more, so the steps below do not depend on what the failed read left in
    // info.
    ASSERT_EQ(setup::ReadSetupInf("C:\\SETUP.INF", info).result, setup::InfResult::Read);

    const char* ini = "C:\\TESTSYS.INI";
    // Without this, values from an earlier run could satisfy the checks below.
    DosDelete(ini);
    setup::WriteSystemIniDrivers(info, ini);
    // One call serves two targets: the [SYSTEM.INI] rows go to the file named here, the [WIN.INI]
    // rows to the Windows profile that GetProfileString reads.
    setup::WriteProfileRows(info, ini, "C:\\PICTORIX");
    char value[128];
    // The empty default makes a missing entry fail the comparison. Rows of [SysDrivers] end up in
    // the section "drivers".
    GetPrivateProfileString("drivers", "scanner", "", value, sizeof value, ini);
    EXPECT_STREQ(value, "qrn.drv");
    GetPrivateProfileString("boot", "shell", "", value, sizeof value, ini);
    EXPECT_STREQ(value, "C:\\PICTORIX\\SHELL.EXE");
    GetProfileString("Pictorix", "Home", "", value, sizeof value);
    EXPECT_STREQ(value, "C:\\PICTORIX");

    ASSERT_TRUE(setup::WriteRegistrationFile("C:\\SETUP.REG", info, "C:\\PICTORIX"));
    EXPECT_EQ(Get("C:\\SETUP.REG"), "REGEDIT\rHKEY_CLASSES_ROOT\\.qiv = C:\\PICTORIX\\T.EXE\r");
}

} // namespace
