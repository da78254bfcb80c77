// Reading SETUP.INF and resolving its folders.
#include "setup_inf.h"

#include <gtest/gtest.h>

namespace {

using setup::InfResult;

// Several rows are here to be ignored: text before the first section, an unknown key, a second
// label for disk 1, a section name inside a comment, and a whole [Files] section after [End]. The
// tests below count rows, so adding one here changes the expected sizes.
constexpr const char* kInf = "; Pictorix distribution\r\n"
                             "ignored before the first section\r\n"
                             "[App]\r\n"
                             "AppName = Pictorix\r\n"
                             "SetupCaption=Pictorix @ Suite\r\n"
                             "DefDir=C:\\PICTORIX\r\n"
                             "AppSize=2048K\r\n"
                             "SampleSize=300\r\n"
                             "DefPMGroup= PICTORIX.GRP , Pictorix \r\n"
                             "ShowSubDirCreateStats=y\r\n"
                             "Unknown=whatever\r\n"
                             "[disks]\r\n"
                             "1=Pictorix Disk 1\r\n"
                             "1=Shadowed label\r\n"
                             "[SrcDirs]\r\n"
                             "1=.\r\n"
                             "2=SAMPLES\r\n"
                             "[DstDirs]\r\n"
                             "1=.\r\n"
                             "2=$\\K3500\r\n"
                             "[Files]\r\n"
                             "Editor, 1-1:TESSPLUS.EX_, 1:TESSPLUS.EXE, N, Y, N\r\n"
                             "Version library,1-1:VER.DL_,3:VER.DLL,Y,Y,N,extra\r\n"
                             "; [Bogus]\r\n"
                             "[Samples]\r\n"
                             "Photo,1-2:PHOTO.BM_,4:PHOTO.BMP,N,N,N\r\n"
                             "[Drivers]\r\n"
                             "Scanner, 1-1:QRNSCAN.SY_, 1:QRNSCAN.SYS, N, Y, N, Y, /P:378\r\n"
                             "Scanner, 1-1:K3500T.DS_, 2:K3500T.DS, N, Y, N, N\r\n"
                             "[PM Info]\r\n"
                             "TESSPLUS.EXE /s, Pictorix, 3\r\n"
                             "[Joins]\r\n"
                             "1:PART1.DAT, 1:PART2.DAT, 1:WHOLE.DAT\r\n"
                             "[SysDrivers]\r\n"
                             "scanner = qrn.drv \r\n"
                             "[WIN.INI]\r\n"
                             "Pictorix,Home=$\r\n"
                             "[RegEntries]\r\n"
                             "HKEY_CLASSES_ROOT\\.qiv = $\\TESSPLUS.EXE\r\n"
                             "[End]\r\n"
                             "[Files]\r\n"
                             "After the end,1-1:X,1:X,N,N,N\r\n";

setup::InfOutcome Parse(std::string_view text, setup::SETUPINFO& info)
{
    return setup::ParseSetupInf(text, info);
}

TEST(SetupInf, ReadsEverySection)
{
    setup::SETUPINFO info;
    const auto outcome = Parse(kInf, info);
    ASSERT_EQ(outcome.result, InfResult::Read);
    EXPECT_FALSE(info.malformed);
    EXPECT_EQ(info.appName, " Pictorix"); // the value is everything after "=", only the line is trimmed
    // The caption is split at "@" and the blanks beside it are dropped: "Pictorix @ Suite" gives
    // "Pictorix" and "Suite".
    EXPECT_EQ(info.caption1, "Pictorix");
    EXPECT_EQ(info.caption2, "Suite");
    EXPECT_EQ(info.defDir, "C:\\PICTORIX");
    // The number ends at the first non-digit, so "2048K" reads as 2048 and the plain "300" below
    // as 300.
    EXPECT_EQ(info.spaceNeeded, 2048u);
    EXPECT_EQ(info.sampleSize, 300u);
    // Unlike AppName, both halves of DefPMGroup lose their outer blanks once split at the comma.
    EXPECT_EQ(info.groupFile, "PICTORIX.GRP");
    EXPECT_EQ(info.groupTitle, "Pictorix");
    EXPECT_TRUE(info.showSubDirCreateStats);
    // The text has no EnableDriverSetup key, so this is the default.
    EXPECT_TRUE(info.enableDriverSetup);
    // With two rows numbered 1, the first wins. The section is written "[disks]" in the text, so
    // section names match in any case. FindRow gives null for a number that is not listed, as
    // checked below for 9.
    EXPECT_EQ(setup::FindRow(info.disks, 1)->text, "Pictorix Disk 1");
    EXPECT_EQ(setup::FindRow(info.srcDirs, 2)->text, "SAMPLES");
    EXPECT_EQ(setup::FindRow(info.srcDirs, 9), nullptr);

    // Two rows, not three: reading stops at [End], so the later [Files] section adds nothing. The
    // commented "[Bogus]" line must also be skipped before section names are checked, or the file
    // would be malformed.
    ASSERT_EQ(info.files.size(), 2u);
    const setup::FileRow& ver = info.files[1];
    EXPECT_EQ(ver.displayName, "Version library");
    // "1-1:VER.DL_" splits into disk, source folder and name. Both numbers are 1 here, so their
    // order is proved by the sample row further down, where "1-2:PHOTO.BM_" gives source folder 2.
    EXPECT_EQ(ver.disk, 1u);
    EXPECT_EQ(ver.srcDir, 1u);
    EXPECT_EQ(ver.srcName, "VER.DL_");
    // Folder 3 has no row in [DstDirs], which lists only 1 and 2; the parser stores the number
    // without looking it up.
    EXPECT_EQ(ver.dstDir, 3u);
    EXPECT_EQ(ver.dstName, "VER.DLL");
    // The flags follow the destination: the first is shared, the second versionCheck. This row
    // also carries a seventh field, "extra", which is accepted.
    EXPECT_TRUE(ver.shared);
    EXPECT_TRUE(ver.versionCheck);
    EXPECT_FALSE(info.files[0].shared);
    ASSERT_EQ(info.samples.size(), 1u);
    EXPECT_EQ(info.samples[0].srcDir, 2u);

    ASSERT_EQ(info.drivers.size(), 2u);
    // Driver rows add a seventh field, the configSys flag, and an optional eighth with the
    // parameters. The second driver stops after the seventh and is still valid.
    EXPECT_TRUE(info.drivers[0].configSys);
    EXPECT_EQ(info.drivers[0].parameters, "/P:378");
    EXPECT_FALSE(info.drivers[1].configSys);
    ASSERT_EQ(info.pmInfo.size(), 1u);
    EXPECT_EQ(info.pmInfo[0].command, "TESSPLUS.EXE /s");
    EXPECT_EQ(info.pmInfo[0].title, "Pictorix");
    EXPECT_EQ(info.pmInfo[0].number, 3u);
    ASSERT_EQ(info.joins.size(), 1u);
    EXPECT_EQ(info.joins[0].part2.name, "PART2.DAT");
    EXPECT_EQ(info.joins[0].result.number, 1u);
    // These rows are kept as whole lines: the trailing blank is trimmed, but the blanks around "="
    // stay and nothing is split.
    EXPECT_EQ(info.sysDrivers, std::vector<std::string>{"scanner = qrn.drv"});
    EXPECT_EQ(info.winIni, std::vector<std::string>{"Pictorix,Home=$"});
    EXPECT_EQ(info.regEntries.size(), 1u);
}

TEST(SetupInf, AppValuesAndRowLimits)
{
    struct Case {
        const char* app;
        std::string caption1, caption2, groupFile, groupTitle;
        bool drivers;
    };
    // An "@" with nothing after it gives a second caption of one blank, while no "@" at all leaves
    // it empty. The last two rows show that the key and its Y or N are read in any case.
    const Case cases[] = {
        {"SetupCaption=Pictorix@\r\n", "Pictorix", " ", "", "", true},
        {"SetupCaption=Pictorix\r\n", "Pictorix", "", "", "", true},
        {"DefPMGroup=PICTORIX.GRP\r\n", "", "", "PICTORIX.GRP", "", true},
        {"EnableDriverSetup=N\r\n", "", "", "", "", false},
        {"enabledriversetup=y\r\n", "", "", "", "", true},
    };
    for (const Case& c : cases) {
        // A new SETUPINFO for each case keeps values of an earlier one from passing as results of
        // this one.
        setup::SETUPINFO info;
        ASSERT_EQ(Parse(std::string("[App]\r\n") + c.app + "[End]\r\n", info).result, InfResult::Read) << c.app;
        EXPECT_EQ(info.caption1, c.caption1) << c.app;
        EXPECT_EQ(info.caption2, c.caption2) << c.app;
        EXPECT_EQ(info.groupFile, c.groupFile) << c.app;
        EXPECT_EQ(info.groupTitle, c.groupTitle) << c.app;
        EXPECT_EQ(info.enableDriverSetup, c.drivers) << c.app;
    }

    std::string many = "[Files]\r\n";
    // Rows F0 to F200 make one more than the section holds. The last is dropped without an error:
    // the result is still Read, and F199 is the final row. The closing "[End]\n" also shows that a
    // bare newline ends a line.
    for (int i = 0; i < 201; ++i)
        many += "F" + std::to_string(i) + ",1-1:A,1:A,N,N,N\r\n";
    setup::SETUPINFO info;
    ASSERT_EQ(Parse(many + "[End]\n", info).result, InfResult::Read);
    ASSERT_EQ(info.files.size(), 200u);
    EXPECT_EQ(info.files.back().displayName, "F199");
}

TEST(SetupInf, MalformedFiles)
{
    struct Case {
        std::string text;
        // True when a row or value has the wrong shape, false when the file as a whole fails: no
        // [End], an unknown section or an over-long line. Either way the result is Malformed.
        bool formatError; // the row-shape message comes first
    };
    const std::string longLine(200, 'x');
    // The same six fields that suffice in [Files] fail in [Drivers], which needs a seventh. An
    // over-long value, such as the 40-character AppName, is a format error, whereas the
    // 200-character line is not.
    const Case cases[] = {
        {"[App]\r\nAppName=P\r\n", false},                                  // no [End]
        {"[Apps]\r\n[End]\r\n", false},                                     // unknown section
        {"[App]\r\n" + longLine + "\r\n[End]\r\n", false},                  // over-long line
        {"[Files]\r\nA,1-1:B,1:B,N,N\r\n[End]\r\n", true},                  // five fields
        {"[Files]\r\nA,11:B,1:B,N,N,N\r\n[End]\r\n", true},                 // no "-"
        {"[Files]\r\nA,1-1:B,1B,N,N,N\r\n[End]\r\n", true},                 // no ":" in the destination
        {"[Files]\r\nA,1-1:LONGFILENAME.EXE,1:B,N,N,N\r\n[End]\r\n", true}, // name beyond 13
        {"[Drivers]\r\nA,1-1:B,1:B,N,N,N\r\n[End]\r\n", true},              // six fields only
        {"[Disks]\r\n1 Disk one\r\n[End]\r\n", true},                       // no "="
        {"[PM Info]\r\nTESSPLUS.EXE\r\n[End]\r\n", true},                   // no ","
        {"[Joins]\r\n1:A,1:B\r\n[End]\r\n", true},                          // two parts
        {"[Joins]\r\n1:A,1B,1:C\r\n[End]\r\n", true},                       // part without ":"
        {"[App]\r\nAppName\r\n[End]\r\n", true},                            // key without "="
        {"[App]\r\nAppName=" + std::string(40, 'P') + "\r\n[End]\r\n", true},
    };
    for (const Case& c : cases) {
        setup::SETUPINFO info;
        const auto outcome = Parse(c.text, info);
        EXPECT_EQ(outcome.result, InfResult::Malformed) << c.text;
        EXPECT_EQ(outcome.formatError, c.formatError) << c.text;
        EXPECT_TRUE(info.malformed);
    }
    // Rows beyond a section's limit are not even read.
    std::string disks = "[Disks]\r\n";
    // Rows 0 to 14 fill the section, so the next line, which has no "=" and would otherwise be a
    // format error, is passed over and [End] is still found.
    for (int i = 0; i < 15; ++i)
        disks += std::to_string(i) + "=D\r\n";
    setup::SETUPINFO info;
    EXPECT_EQ(Parse(disks + "no equals sign here\r\n[End]\r\n", info).result, InfResult::Read);
}

TEST(SetupInf, OnlyTheFirst32767BytesCount)
{
    std::string text = "[App]\r\n";
    while (text.size() < 32767)
        text += "; padding line of the file\r\n";
    setup::SETUPINFO info;
    EXPECT_EQ(Parse(text + "[End]\r\n", info).result, InfResult::Malformed);
}

TEST(SetupInf, ResolvesFolders)
{
    const setup::Directories dirs{"C:\\PICTORIX", "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM"};
    // A "$" may be followed by a further path, which is appended to the TWAIN folder. A plain name
    // goes below the application folder, the first member of dirs.
    const std::pair<const char*, const char*> cases[] = {
        {".", "C:\\PICTORIX"},
        {"#", "C:\\WINDOWS"},
        {"##", "C:\\WINDOWS\\SYSTEM"},
        {"###", "C:\\"},
        {"$", "C:\\WINDOWS\\TWAIN"},
        {"$\\K3500\\DATA", "C:\\WINDOWS\\TWAIN\\K3500\\DATA"},
        {"SAMPLES", "C:\\PICTORIX\\SAMPLES"},
    };
    for (const auto& [code, dir] : cases)
        EXPECT_EQ(setup::ResolveDestination(code, dirs), dir) << code;
    // A root folder already ends in a backslash, so joining must not add a second one;
    // "C:\\PICTORIX" above does need one. The source cases below check the same for "A:\\" and
    // "A:\\DISK1".
    EXPECT_EQ(setup::ResolveDestination("SAMPLES", {"C:\\", "", ""}), "C:\\SAMPLES");
    EXPECT_EQ(setup::ResolveSource(".", "A:\\"), "A:\\");
    EXPECT_EQ(setup::ResolveSource("SAMPLES", "A:\\"), "A:\\SAMPLES");
    EXPECT_EQ(setup::ResolveSource("SAMPLES", "A:\\DISK1"), "A:\\DISK1\\SAMPLES");
}

} // namespace
