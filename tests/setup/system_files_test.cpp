// Edits of AUTOEXEC.BAT, CONFIG.SYS, the profiles, the registration file and the group's commands,
// against hand-written expectations.
#include "pm_group.h"
#include "system_files.h"

#include <gtest/gtest.h>

namespace {

// The dollar sign stands for the installation directory, and exactly one backslash must join it to
// what follows, whether or not the text brings one and even when the directory is a root. "$DATA"
// with "C:\" gives "C:\DATA", not "C:\\DATA" or "C:DATA". Text without a dollar sign passes
// through unchanged.
TEST(SystemFiles, DollarSubstitution)
{
    struct Case {
        const char* text;
        const char* dir;
        // Decides the fate of text before the dollar sign: true keeps "open=" in front of the
        // directory, false drops it, so "x$" yields the directory alone.
        bool keep;
        const char* out;
    };
    const Case cases[] = {
        {"$\\DATA", "C:\\PICTORIX", false, "C:\\PICTORIX\\DATA"},
        {"$\\DATA", "C:\\", false, "C:\\DATA"},
        {"x$", "C:\\PICTORIX", false, "C:\\PICTORIX"},
        {"$DATA", "C:\\PICTORIX", false, "C:\\PICTORIX\\DATA"},
        {"$DATA", "C:\\", false, "C:\\DATA"},
        {"open=$\\TESSPLUS.EXE %1", "C:\\PICTORIX", true, "open=C:\\PICTORIX\\TESSPLUS.EXE %1"},
        {"open=$\\TESSPLUS.EXE", "C:\\PICTORIX", false, "C:\\PICTORIX\\TESSPLUS.EXE"},
        {"plain", "C:\\PICTORIX", false, "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setup::SubstituteDollar(c.text, c.dir, c.keep), c.out) << c.text;
}

TEST(SystemFiles, ProfileRowsAndRegistrationFile)
{
    // The section ends at the comma and the key at the equals sign, and both lose their
    // surrounding blanks. The blank before the dollar sign does not reach the value either.
    const auto entry = setup::SplitProfileRow(" Pictorix , Home = $\\DATA", "C:\\P");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->section, "Pictorix");
    EXPECT_EQ(entry->key, "Home");
    EXPECT_EQ(entry->value, "C:\\P\\DATA");
    // A row needs both separators. Lacking the comma or the equals sign, it yields no entry rather
    // than a partly filled one.
    EXPECT_FALSE(setup::SplitProfileRow("Pictorix Home=1", "C:\\P"));
    EXPECT_FALSE(setup::SplitProfileRow("Pictorix,Home", "C:\\P"));
    // Driver rows carry no section of their own, so the caller supplies it. Unlike a profile row,
    // only the key is trimmed here; the value keeps its blanks.
    const auto driver = setup::SplitDriverRow(" scanner = qrn.drv ", "drivers");
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->key, "scanner");
    EXPECT_EQ(driver->value, " qrn.drv ");
    EXPECT_FALSE(setup::SplitDriverRow("scanner", "drivers"));
    // Each line ends in a lone carriage return, the header included. Text before a dollar sign is
    // kept, because the registry key stands there.
    EXPECT_EQ(
        setup::RegistrationFileText({"HKEY_CLASSES_ROOT\\.qiv = Pictorix", "HKEY_CLASSES_ROOT\\x = $\\T.EXE"}, "C:\\P"),
        "REGEDIT\rHKEY_CLASSES_ROOT\\.qiv = Pictorix\rHKEY_CLASSES_ROOT\\x = C:\\P\\T.EXE\r");
}

// An existing SHARE line is edited in place, put in capitals and raised to at least /L:500 and
// /F:5100. /L:200 becomes /L:500, while /L:600 stays because it is already larger. Other switches
// such as /X survive, and a line behind REM does not count as present.
TEST(SystemFiles, ShareLineInAutoexec)
{
    struct Case {
        const char* before;
        // This path matters only when a new line is added; an existing line keeps its own path.
        // When it is empty, the bare name SHARE.EXE is written.
        const char* found;
        const char* after;
    };
    const Case cases[] = {
        {"@ECHO OFF\r\n  c:\\dos\\share.exe /l:200\r\nPATH C:\\DOS\r\n", "",
         "@ECHO OFF\r\nC:\\DOS\\SHARE.EXE /L:500 /F:5100 \r\nPATH C:\\DOS\r\n"},
        {"share.exe /L:600 /F:6000\r\n", "", "SHARE.EXE /L:600 /F:6000\r\n"},
        {"SHARE.EXE /F:100 /X\n", "", "SHARE.EXE /L:500 /F:5100 /X\n"},
        {"REM SHARE.EXE\r\nPATH C:\\DOS", "C:\\DOS\\SHARE.EXE",
         "REM SHARE.EXE\r\nPATH C:\\DOS\r\nC:\\DOS\\SHARE.EXE /L:500 /F:5100"},
        {"", "", "SHARE.EXE /L:500 /F:5100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setup::AddShareLine(c.before, c.found), c.after) << c.before;

    // Long lines survive whole, and a second run adds nothing.
    const std::string longLine = "SET PICTURES=" + std::string(400, 'p') + "\r\n";
    // The added line ends without a line break, so the second run must also recognise a last line
    // that is not terminated.
    const std::string once = setup::AddShareLine(longLine, "");
    EXPECT_EQ(once, longLine + "SHARE.EXE /L:500 /F:5100");
    EXPECT_EQ(setup::AddShareLine(once, ""), once);
}

TEST(SystemFiles, DeviceLineInConfig)
{
    const char* path = "C:\\PICTORIX\\QRNSCAN.SYS";
    struct Case {
        const char* before;
        const char* after; // nullptr: left unchanged
    };
    // An added line takes the file's own line ending, so a text with bare line feeds gets no
    // carriage returns. In a file with menu blocks, a driver line inside [A] serves that choice
    // alone, so a new [common] block is appended; a driver line already in [common] is enough,
    // whatever the letter case.
    const Case cases[] = {
        {"FILES=30\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\n",
         "FILES=30\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=C:\\PICTORIX\\QRNSCAN.SYS /P:378\r\n"},
        {"device = c:\\pictorix\\qrnscan.sys /P:3BC\r\n", nullptr}, // other parameters still count
        {"REM DEVICE=C:\\PICTORIX\\QRNSCAN.SYS\nFILES=30",
         "REM DEVICE=C:\\PICTORIX\\QRNSCAN.SYS\nFILES=30\nDEVICE=C:\\PICTORIX\\QRNSCAN.SYS /P:378\n"},
        // A longer name that begins with the driver's path is another driver.
        {"DEVICE=C:\\PICTORIX\\QRNSCAN.SYS2\r\n",
         "DEVICE=C:\\PICTORIX\\QRNSCAN.SYS2\r\nDEVICE=C:\\PICTORIX\\QRNSCAN.SYS /P:378\r\n"},
        {"[menu]\r\nmenuitem=A\r\n[A]\r\nDEVICE=C:\\PICTORIX\\QRNSCAN.SYS\r\n[common]\r\nFILES=30\r\n",
         "[menu]\r\nmenuitem=A\r\n[A]\r\nDEVICE=C:\\PICTORIX\\QRNSCAN.SYS\r\n[common]\r\nFILES=30\r\n"
         "[common]\r\nDEVICE=C:\\PICTORIX\\QRNSCAN.SYS /P:378\r\n"},
        {"[menu]\r\nmenuitem=A\r\n[COMMON]\r\nDEVICE=C:\\PICTORIX\\QRNSCAN.SYS\r\n", nullptr},
    };
    for (const Case& c : cases) {
        // The switch is passed in small letters, yet the expected lines hold /P:378, so the added
        // line is put in capitals.
        const auto out = setup::AddDeviceLine(c.before, path, "/p:378");
        if (c.after == nullptr)
            EXPECT_FALSE(out) << c.before;
        else
            EXPECT_EQ(out.value_or("(unchanged)"), c.after) << c.before;
    }
}

TEST(PmGroup, NamesAndCommands)
{
    // The name must stay within the eight characters of a DOS file name: at most five from the
    // original plus a three-digit number. PICTORIX with 1 gives PICTO001, while the shorter PIX is
    // kept whole and gives PIX012.
    EXPECT_EQ(setup::AlternativeGroupFile("PICTORIX.GRP", 1), "PICTO001.GRP");
    EXPECT_EQ(setup::AlternativeGroupFile("PICTORIX.GRP", 2), "PICTO002.GRP");
    EXPECT_EQ(setup::AlternativeGroupFile("PIX.GRP", 12), "PIX012.GRP");
    EXPECT_EQ(setup::CreateGroupCommand("Pictorix", "PICTORIX.GRP"), "[CreateGroup(Pictorix,PICTORIX.GRP)]");
    EXPECT_EQ(setup::CreateGroupCommand("Pictorix", ""), "[CreateGroup(Pictorix)]");
    // Commas and parentheses delimit arguments in a Program Manager command, so a name containing
    // them must be quoted.
    EXPECT_EQ(setup::CreateGroupCommand("Scan, Paint (Pro)", ""), "[CreateGroup(\"Scan, Paint (Pro)\")]");
    EXPECT_EQ(setup::ShowGroupCommand("Pictorix", 1), "[ShowGroup(Pictorix,1)]");

    setup::SETUPINFO info;
    setup::FileRow editor, help;
    editor.dstName = "TESSPLUS.EXE";
    editor.installedDir = "C:\\PICTORIX";
    help.dstName = "TESS.HLP"; // listed but not installed
    info.files = {editor, help};
    // The command's first word is matched against the installed files without regard to case. A
    // match gets that file's directory in front, keeps the row's spelling and loses the /s.
    EXPECT_EQ(setup::AddItemCommand(info, {"tessplus.exe /s", "Pictorix"}, "C:\\PICTORIX"),
              "[AddItem(C:\\PICTORIX\\tessplus.exe,Pictorix)]");
    // WINHELP.EXE is not among the files, so the command stays as written and the directory goes
    // into the last argument as the working directory. The icon fields stay empty, and -1,-1
    // leaves the position to Program Manager.
    EXPECT_EQ(setup::AddItemCommand(info, {"WINHELP.EXE TESS.HLP", "Help"}, "C:\\PICTORIX"),
              "[AddItem(WINHELP.EXE TESS.HLP,Help,,,-1,-1,C:\\PICTORIX)]");
    // The file is listed, but its installedDir is empty, so it is treated like a program that was
    // not installed.
    EXPECT_EQ(setup::AddItemCommand(info, {"TESS.HLP", "Help, read me"}, "C:\\PICTORIX"),
              "[AddItem(TESS.HLP,\"Help, read me\",,,-1,-1,C:\\PICTORIX)]");
}

} // namespace
