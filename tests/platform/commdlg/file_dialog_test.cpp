// The Open and Save As dialogs, driven by a hook that plays a script of user actions one message at
// a time while the dialog runs.
#include "../controls/control_fixture.h"
#include "controls/controls.h"

#include "host/host.h"
#include <commdlg.h>
#include <desktop.h>
#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs modal dialogs to their end inside one call, while Hook performs the test's steps from
// within the dialog's own message loop. WM_INITDIALOG posts the first kStep; each kStep runs one
// entry of Script::steps and posts the next until none is left. The call returns only once
// something closes the dialog, so a script has to lead to an accepted OK or a Cancel. Hook finds
// its script through g_script, which the fixture sets and a nested dialog swaps for its own. What
// happened is checked after the call, from captured locals, the caller's record and the recorded
// message boxes.
constexpr UINT kStep = WM_USER + 77;

using Step = std::function<void(HWND)>;

// The script of one dialog run and what the hook noted during it. A test that runs a second dialog
// assigns Script{} first, since next would otherwise still stand behind the last step. Assigning
// in place keeps g_script valid.
struct Script {
    std::vector<Step> steps;
    std::size_t next = 0;
    std::vector<UINT> seen;    // messages the hook saw, of the kinds the tests ask about
    bool vetoOnce = false;     // refuse the first FILEOKSTRING
    std::string rewriteTo;     // a name the hook puts in place of the chosen one
    std::string focusAtChange; // the class of the window with the focus when the name field last changed
    int nameChanges = 0;
};

// Has to point at a live Script whenever a dialog runs with Hook, which dereferences it on entry
// for every message.
Script* g_script = nullptr;

// Returns nonzero for a message it has dealt with, or to refuse a chosen name, and 0 to let the
// dialog carry on.
UINT Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    Script& s = *g_script;
    // Registering the same string gives the same number throughout the session, so this equals the
    // number the dialog uses.
    static const UINT fileOk = RegisterWindowMessage(FILEOKSTRING);
    if (message == WM_INITDIALOG) {
        s.seen.push_back(message);
        // Posted, not sent: the first step then runs from the message loop, after the
        // initialisation has returned.
        PostMessage(dialog, kStep, 0, 0);
        return TRUE;
    }
    if (message == kStep) {
        if (s.next < s.steps.size()) {
            // The index moves on before the step's body starts, and the next kStep is posted only
            // after it returns. A step that pumps messages or runs another dialog is therefore not
            // started twice.
            s.steps[s.next++](dialog);
            PostMessage(dialog, kStep, 0, 0);
        }
        return TRUE;
    }
    // In this message layout wParam is the control's id, and lParam holds its window in the low
    // word and the notification code in the high word.
    if (message == WM_COMMAND && wParam == edt1 && HIWORD(static_cast<DWORD>(lParam)) == EN_CHANGE) {
        char cls[32] = {};
        GetClassName(GetFocus(), cls, sizeof cls);
        s.focusAtChange = cls;
        ++s.nameChanges;
    }
    if (message == fileOk) {
        s.seen.push_back(message);
        if (s.vetoOnce) {
            // Cleared before refusing, so the next OK goes through.
            s.vetoOnce = false;
            return TRUE;
        }
        if (!s.rewriteTo.empty()) {
            auto* ofn = reinterpret_cast<OPENFILENAME*>(lParam);
            // Replaces the name in the caller's own buffer, cut to nMaxFile; the 0 returned below
            // then accepts it.
            std::snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", s.rewriteTo.c_str());
        }
    }
    return 0;
}

// A failed ASSERT leaves only this function; the calling test goes on with the failure recorded.
void MakeFile(const char* path)
{
    const HFILE f = _lcreat(path, 0);
    ASSERT_NE(f, HFILE_ERROR) << path;
    _lclose(f);
}

std::string Current()
{
    char folder[260] = {};
    DosGetCurrentDirectory(0, folder, sizeof folder);
    // Drives count from 0, so 2 becomes 'C'. The folder is reported without drive and leading
    // backslash, which are put in front here.
    return std::string(1, static_cast<char>('A' + DosGetCurrentDrive())) + ":\\" + folder;
}

std::vector<std::string> ListItems(HWND dialog, int id)
{
    std::vector<std::string> items;
    const HWND list = GetDlgItem(dialog, id);
    for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
        char text[260] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

void SetName(HWND dialog, const char* name)
{
    SetDlgItemText(dialog, edt1, name);
}

// Sent, not posted: when it returns, the dialog has dealt with OK, including the hook's verdict
// and any message box. The rest of the same step can rely on that.
void PressOk(HWND dialog)
{
    SendMessage(dialog, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(dialog, IDOK).value(), BN_CLICKED));
}

// Has the signature of a Step, as PressOk does, so both can stand in a script by name.
void PressCancel(HWND dialog)
{
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Gives each test the same files, a valid record with Hook installed and an empty script. TearDown
// leaves the files on the drive, so a test that adds one the others would list has to delete it.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controls::RegisterStandardControls();
        DosMakeDirectory("C:\\PICS");
        DosMakeDirectory("C:\\PICS\\Old");
        MakeFile("C:\\PICS\\Beach.TIF");
        MakeFile("C:\\PICS\\boat.bmp");
        MakeFile("C:\\PICS\\notes.txt");
        MakeFile("C:\\PICS\\Old\\1990.tif");
        // Drives count from 0, so 2 is C:. Set for each test because browsing in a dialog moves
        // the current folder.
        DosSetCurrentDrive(2);
        DosSetCurrentDirectory("C:\\PICS");
        std::memset(file, 0, sizeof file);
        // Pairs of shown text and patterns, each ended by a null. The literal's own terminator
        // follows the last one and forms the empty string that closes the list. nFilterIndex
        // counts the pairs from 1.
        ofn.lpstrFilter = "Images (*.tif *.bmp)\0*.TIF *.bmp\0All files (*.*)\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.Flags = OFN_ENABLEHOOK | OFN_HIDEREADONLY;
        ofn.lpfnHook = Hook;
        g_script = &script;
        win::testing::SetMessageBoxAnswerer({});
        // Throws away boxes recorded earlier, so that a test's counts start at zero.
        win::testing::TakeMessageBoxes();
    }
    void TearDown() override
    {
        // The script is a member and dies with the fixture, so the pointer must not outlast it.
        g_script = nullptr;
        win::testing::SetMessageBoxAnswerer({});
    }

    char file[128];
    OPENFILENAME ofn;
    Script script;
};

} // namespace

TEST_F(FileDialogTest, ListsTheFilesOfTheChosenTypeInAnyCase)
{
    std::vector<std::string> files, folders;
    script.steps = {[&](HWND d) {
                        files = ListItems(d, lst1);
                        folders = ListItems(d, lst2);
                        // Paints what is pending before the screen is saved.
                        UpdateWindow(d);
                        controls_test::Pump();
                        controls_test::SaveScreen("open_dialog");
                    },
                    PressCancel};
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // Cancel also returns FALSE; the code 0 tells it apart from a dialog that failed to run.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(files, (std::vector<std::string>{"Beach.TIF", "boat.bmp"}));
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], "c:\\");
    // Each level below the drive is indented by two more blanks.
    EXPECT_EQ(folders[1], "  PICS");
    EXPECT_EQ(folders[2], "    Old");
}

TEST_F(FileDialogTest, PickingAListedFileFillsTheNameWithoutTakingTheFocus)
{
    script.steps = {[](HWND d) {
                        const HWND list = GetDlgItem(d, lst1);
                        SetFocus(list);
                        // Nothing is selected at first, so one Down picks the first file.
                        SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
                    },
                    PressOk};
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "C:\\PICS\\Beach.TIF");
    // Offsets count from 0: "C:\PICS\" fills 0 to 7, so the name starts at 8, and its extension at
    // 14, behind the dot at 13.
    EXPECT_EQ(ofn.nFileOffset, 8u);
    EXPECT_EQ(ofn.nFileExtension, 14u);
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    // The list still had the focus when the name last changed, so the field was filled without
    // being entered.
    EXPECT_EQ(script.focusAtChange, "LISTBOX");
}

TEST_F(FileDialogTest, EnterInTheNameFieldLetsItLoseTheFocusFirst)
{
    // A hook like the suite's: OK stays disabled until the field has lost the focus with a name in it.
    static bool okEnabledAtKillFocus = false;
    // A local class cannot use the test's automatic variables, which is why the flag it sets is
    // static.
    struct Local {
        static UINT Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_INITDIALOG)
                EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
            if (message == WM_COMMAND && wParam == edt1 && HIWORD(static_cast<DWORD>(lParam)) == EN_KILLFOCUS) {
                EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
                okEnabledAtKillFocus = true;
            }
            // The qualified name reaches the scripted hook; a plain Hook would mean this function
            // and recurse without end.
            return ::Hook(dialog, message, wParam, lParam);
        }
    };
    ofn.lpfnHook = Local::Hook;
    script.steps = {[](HWND d) {
                        const HWND edit = GetDlgItem(d, edt1);
                        SetFocus(edit);
                        SetWindowText(edit, "boat.bmp");
                        // Goes straight to the edit control, while OK is still disabled. The
                        // dialog can end only if handling Enter first moves the focus away, which
                        // lets the hook enable OK.
                        SendMessage(edit, WM_KEYDOWN, VK_RETURN, 0);
                    },
                    [](HWND) {}};
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_TRUE(okEnabledAtKillFocus);
    EXPECT_STREQ(file, "C:\\PICS\\boat.bmp");
}

TEST_F(FileDialogTest, TypedPatternsFilterAndFoldersAreBrowsedIntoWhichMovesTheCurrentFolder)
{
    std::vector<std::string> afterPattern;
    // Each step builds on the one before: a pattern only refilters the list, a folder name opens
    // the folder, and "1990.tif", typed without a path, is found because the dialog is by then
    // inside Old.
    script.steps = {[](HWND d) {
                        SetName(d, "*.TXT");
                        PressOk(d);
                    },
                    [&](HWND d) {
                        afterPattern = ListItems(d, lst1);
                        SetName(d, "Old");
                        PressOk(d);
                    },
                    [](HWND d) {
                        SetName(d, "1990.tif");
                        PressOk(d);
                    }};
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(afterPattern, (std::vector<std::string>{"notes.txt"}));
    EXPECT_STREQ(file, "C:\\PICS\\Old\\1990.tif");
    // The move outlives the dialog: the current folder stays where the user browsed to.
    EXPECT_EQ(Current(), "C:\\PICS\\Old");
}

// A folder too long for the label above the folder list keeps its drive and its last folders, joined by "...".
TEST_F(FileDialogTest, ALongFolderIsShortenedToItsLabelFromTheFront)
{
    const std::string deep = "C:\\PICS\\Old\\a rather long folder name\\another long folder name\\Holiday 2024";
    // Makes the parents one level at a time, since a folder can only be made inside an existing
    // one. Position 12 lies just behind "C:\PICS\Old\", so the first pass names a folder that is
    // already there. The last folder has no backslash after it and is made below the loop.
    for (std::size_t at = 12; at != std::string::npos; at = deep.find('\\', at + 1))
        DosMakeDirectory(deep.substr(0, at).c_str());
    DosMakeDirectory(deep.c_str());
    DosSetCurrentDirectory(deep.c_str());
    std::string shown;
    int width = 0, labelWidth = 0;
    script.steps = {[&](HWND d) {
        char text[260] = {};
        GetDlgItemText(d, stc1, text, sizeof text);
        shown = text;
        const HWND label = GetDlgItem(d, stc1);
        RECT box{};
        GetClientRect(label, &box);
        labelWidth = box.right;
        const HDC dc = GetDC(label);
        // A fresh device context carries the system font, so the label's own font is selected to
        // measure the text as the label draws it. The old one goes back before the context is
        // released.
        const HGDIOBJ old = SelectObject(dc, HFONT{static_cast<WORD>(SendMessage(label, WM_GETFONT, 0, 0))});
        SIZE size{};
        GetTextExtentPoint(dc, text, static_cast<int>(shown.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        width = size.cx;
        PressCancel(d);
    }};
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // rfind with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(shown.rfind("c:\\...\\", 0), 0u) << shown;
    EXPECT_TRUE(shown.ends_with("\\Holiday 2024")) << shown;
    EXPECT_LE(width, labelWidth) << shown;
    DosSetCurrentDirectory("C:\\PICS");
}

TEST_F(FileDialogTest, EnterInTheFolderListOpensTheFolder)
{
    std::vector<std::string> files;
    script.steps = {[](HWND d) {
                        const HWND folders = GetDlgItem(d, lst2);
                        SetFocus(folders);
                        // Row 0 is the drive, row 1 PICS and row 2 Old.
                        SendMessage(folders, LB_SETCURSEL, 2, 0); // "Old", inside the current folder
                        // With the focus in the folder list, OK opens the selected folder and the
                        // dialog stays, so the next step can read the new file list.
                        PressOk(d);
                    },
                    [&](HWND d) {
                        files = ListItems(d, lst1);
                        PressCancel(d);
                    }};
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(files, (std::vector<std::string>{"1990.tif"}));
}

TEST_F(FileDialogTest, TheHookMayRefuseTheNameAndSeesInitialisationFirst)
{
    script.vetoOnce = true;
    script.steps = {[](HWND d) {
                        SetName(d, "boat.bmp");
                        PressOk(d);
                    },
                    PressOk};
    ASSERT_TRUE(GetOpenFileName(&ofn));
    const UINT fileOk = RegisterWindowMessage(FILEOKSTRING);
    // The refused OK leaves the dialog open with its name, so the second PressOk needs no typing.
    // Comparing the whole vector checks the order and that the hook was asked once for each OK.
    EXPECT_EQ(script.seen, (std::vector<UINT>{WM_INITDIALOG, fileOk, fileOk}));
}

TEST_F(FileDialogTest, MissingFilesAreRefusedWhenTheyMustExist)
{
    ofn.Flags |= OFN_FILEMUSTEXIST;
    script.steps = {[](HWND d) {
                        SetName(d, "nothere.tif");
                        PressOk(d);
                    },
                    PressCancel};
    // The refused name keeps the dialog open; the Cancel step is what ends it.
    EXPECT_FALSE(GetOpenFileName(&ofn));
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("nothere.tif"), std::string::npos);
}

TEST_F(FileDialogTest, TheOverwriteQuestionIsAskedOnTheNameTheHookLeft)
{
    // The user names a new file; the hook turns it into an existing one, which must be confirmed.
    ofn.Flags |= OFN_OVERWRITEPROMPT;
    script.rewriteTo = "C:\\PICS\\boat.bmp";
    // Answering No returns to the dialog instead of saving, so the script still needs its Cancel.
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord&) { return IDNO; });
    script.steps = {[](HWND d) {
                        SetName(d, "fresh.bmp");
                        PressOk(d);
                    },
                    PressCancel};
    EXPECT_FALSE(GetSaveFileName(&ofn));
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // "fresh.bmp" does not exist and would raise no question. A box naming boat.bmp shows that the
    // check comes after the hook has changed the name.
    EXPECT_NE(boxes[0].text.find("boat.bmp"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("replace"), std::string::npos);
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAHostPathMayBeTyped)
{
    ofn.lpstrDefExt = "tif";
    script.steps = {[](HWND d) {
        SetName(d, "scan");
        PressOk(d);
    }};
    ASSERT_TRUE(GetSaveFileName(&ofn));
    // The typed "scan" has no extension, so lpstrDefExt supplies one, without a dot of its own.
    EXPECT_STREQ(file, "C:\\PICS\\scan.tif");

    const char* home = std::getenv("PICTORIX_HOME");
    ASSERT_NE(home, nullptr);
    // A path in the host's notation to the same file that the dialog knows as
    // C:\PICS\Old\1990.tif; the caller is expected to get the latter form.
    const std::string typed = std::string(home) + "/C/PICS/Old/1990.tif";
    // The first run used up its steps, so the second dialog needs a fresh script.
    script = Script{};
    script.steps = {[&](HWND d) {
        SetName(d, typed.c_str());
        PressOk(d);
    }};
    ofn.Flags |= OFN_FILEMUSTEXIST;
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "C:\\PICS\\Old\\1990.tif");
}

TEST_F(FileDialogTest, SeveralFilesComeBackAfterTheirFolder)
{
    ofn.Flags |= OFN_ALLOWMULTISELECT;
    script.steps = {[](HWND d) {
                        const HWND list = GetDlgItem(d, lst1);
                        SendMessage(list, LB_SETSEL, TRUE, 0);
                        SendMessage(list, LB_SETSEL, TRUE, 1);
                        // Selecting by message does not notify the parent, so the notification a
                        // click would cause is sent by hand. Without it the dialog would not learn
                        // of the new selection.
                        SendMessage(d, WM_COMMAND, lst1, MAKELPARAM(list.value(), LBN_SELCHANGE));
                    },
                    PressOk};
    ASSERT_TRUE(GetOpenFileName(&ofn));
    // Several names come back as the folder followed by the bare names, all parted by blanks,
    // where a single choice gives one full path.
    EXPECT_STREQ(file, "C:\\PICS Beach.TIF boat.bmp");
}

TEST_F(FileDialogTest, AMissingFolderAPathTooLongForTheBufferOrAFolderThatCannotBeWrittenIsRefused)
{
    struct Case {
        const char* typed;
        DWORD bufferSize;
        const char* said;
    };
    // In the second case "C:\PICS\Beach.TIF" takes 17 characters and a terminator, 18 bytes
    // against a buffer size of 12. The expected texts differ, so each refusal must come from its
    // own check.
    const Case cases[] = {{"nosuch\\photo.tif", sizeof file, "does not exist"},
                          {"Beach.TIF", 12, "too long"},
                          {"Z:\\proc\\new.tif", sizeof file, "cannot be made"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ofn.Flags = OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
        // Set on every pass, or the 12 of the second case would carry over into the third.
        ofn.nMaxFile = c.bufferSize;
        script = Script{};
        script.steps = {[&](HWND d) {
                            SetName(d, c.typed);
                            PressOk(d);
                        },
                        PressCancel};
        EXPECT_FALSE(GetSaveFileName(&ofn));
        const auto boxes = win::testing::TakeMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.said), std::string::npos) << boxes[0].text;
    }
}

TEST_F(FileDialogTest, NamesWithBlanksAreChosenTogetherInQuotes)
{
    // The other tests expect exact file lists, so this file is deleted again at the end.
    MakeFile("C:\\PICS\\my boat.bmp");
    ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    std::string shown;
    script.steps = {[&](HWND d) {
                        // Guards the index used below: sorted without regard to case, the new file
                        // follows Beach.TIF and boat.bmp. A failure here leaves only this step,
                        // and the dialog goes on to PressOk.
                        ASSERT_EQ(ListItems(d, lst1)[2], "my boat.bmp");
                        const HWND list = GetDlgItem(d, lst1);
                        SendMessage(list, LB_SETSEL, TRUE, 0);
                        SendMessage(list, LB_SETSEL, TRUE, 2);
                        SendMessage(d, WM_COMMAND, lst1, MAKELPARAM(list.value(), LBN_SELCHANGE));
                        char text[128] = "";
                        GetDlgItemText(d, edt1, text, sizeof text);
                        shown = text;
                    },
                    PressOk};
    ASSERT_TRUE(GetOpenFileName(&ofn));
    // Only the name that contains a blank is quoted in the field.
    EXPECT_EQ(shown, "Beach.TIF \"my boat.bmp\"");
    EXPECT_STREQ(file, "C:\\PICS Beach.TIF my boat.bmp") << "the caller gets the names parted by blanks";
    // The blank after "C:\PICS" takes the place of the backslash, so the first name starts at 8
    // here too.
    EXPECT_EQ(ofn.nFileOffset, 8u);

    struct Case {
        const char* typed;
        const char* result; // null: refused with a message
    };
    // Two names come back behind their folder, while a single quoted name gives a full path. A
    // list is refused as a whole if one of its files is missing or one of its names carries a
    // folder.
    const Case cases[] = {
        {"\"my boat.bmp\" boat.bmp", "C:\\PICS my boat.bmp boat.bmp"},
        {"\"my boat.bmp\"", "C:\\PICS\\my boat.bmp"},
        {"boat.bmp \"no such.bmp\"", nullptr},
        {"boat.bmp \"Old\\1990.tif\"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied so that the result of the case before can neither prefill the name nor pass for
        // a new result.
        std::memset(file, 0, sizeof file);
        script = Script{};
        script.steps = {[&](HWND d) {
                            SetName(d, c.typed);
                            PressOk(d);
                        },
                        PressCancel};
        // In accepted cases OK already ends the dialog; the Cancel step is there for the refused
        // ones.
        EXPECT_EQ(GetOpenFileName(&ofn), c.result != nullptr);
        const auto boxes = win::testing::TakeMessageBoxes();
        if (c.result)
            EXPECT_STREQ(file, c.result);
        else
            EXPECT_EQ(boxes.size(), 1u);
    }
    DosDelete("C:\\PICS\\my boat.bmp");
}

TEST_F(FileDialogTest, DialogsNest)
{
    char inner[128] = {};
    BOOL innerResult = FALSE;
    script.steps = {[&](HWND) {
                        OPENFILENAME second;
                        second.lpstrFile = inner;
                        second.nMaxFile = sizeof inner;
                        second.Flags = OFN_ENABLEHOOK;
                        second.lpfnHook = Hook;
                        Script nested;
                        nested.steps = {[](HWND d) {
                            SetName(d, "notes.txt");
                            PressOk(d);
                        }};
                        Script* outer = g_script;
                        // The inner dialog's hook reads g_script from its first message on, so the
                        // swap has to come before the call. It is undone before nested goes out of
                        // scope, and the outer dialog's next step then finds its own script again.
                        g_script = &nested;
                        innerResult = GetOpenFileName(&second);
                        g_script = outer;
                    },
                    PressCancel};
    // The outer Cancel and the inner success must not affect each other.
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_TRUE(innerResult);
    EXPECT_STREQ(inner, "C:\\PICS\\notes.txt");
}

TEST_F(FileDialogTest, BadRecordsAreRefusedWithTheirReason)
{
    // Each case starts from a copy of the valid record and spoils one thing, so the error code can
    // have only one cause.
    OPENFILENAME bad = ofn;
    bad.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileName(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    bad = ofn;
    // ofn.Flags still holds OFN_ENABLEHOOK, which is what makes a null hook an error.
    bad.lpfnHook = nullptr;
    EXPECT_FALSE(GetOpenFileName(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_NOHOOK);
    bad = ofn;
    bad.Flags |= OFN_ENABLETEMPLATE;
    bad.hInstance = GetModuleHandle("USER");
    bad.lpTemplateName = "NOSUCHTEMPLATE";
    EXPECT_FALSE(GetOpenFileName(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_FINDRESFAILURE);
}

TEST_F(FileDialogTest, TheColourDialogGivesBackTheColourItWasGivenAndItsCustomColours)
{
    COLORREF custom[16];
    // White everywhere, so that the added colour can be told apart and counted.
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    CHOOSECOLOR cc;
    cc.rgbResult = RGB(10, 200, 30);
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    cc.lpfnHook = Hook;
    std::string red;
    script.steps = {[&](HWND d) {
                        char text[8] = {};
                        GetDlgItemText(d, COLOR_RED, text, sizeof text);
                        red = text;
                        // Stores the current colour among the custom ones; the count of 1 below
                        // checks that exactly one slot took it.
                        SendMessage(d, WM_COMMAND, COLOR_ADD, 0);
                        UpdateWindow(d);
                        controls_test::Pump();
                        controls_test::SaveScreen("color_dialog");
                    },
                    PressOk};
    ASSERT_TRUE(ChooseColor(&cc));
    // CC_RGBINIT starts the dialog from rgbResult, so the red field shows 10 before anything is
    // typed.
    EXPECT_EQ(red, "10");
    EXPECT_EQ(cc.rgbResult, RGB(10, 200, 30));
    EXPECT_EQ(std::count(std::begin(custom), std::end(custom), RGB(10, 200, 30)), 1);
}

TEST_F(FileDialogTest, ACallersTemplateKeepsItsOwnControlsAndTheHookColoursTheDialog)
{
    // The caller's template: the standard controls it needs, and a button of its own.
    static const win::DialogItemTemplate items[] = {
        {"EDIT", "", static_cast<WORD>(edt1), 6, 16, 100, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL},
        {"LISTBOX", "", static_cast<WORD>(lst1), 6, 32, 100, 60,
         WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_SORT | LBS_NOTIFY},
        {"LISTBOX", "", static_cast<WORD>(lst2), 110, 32, 100, 60, WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY},
        {"STATIC", "", static_cast<WORD>(stc1), 110, 16, 100, 9, WS_CHILD | WS_VISIBLE},
        {"COMBOBOX", "", static_cast<WORD>(cmb1), 6, 96, 100, 60, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST},
        {"COMBOBOX", "", static_cast<WORD>(cmb2), 110, 96, 100, 60, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST},
        {"BUTTON", "OK", static_cast<WORD>(IDOK), 216, 6, 50, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON},
        {"BUTTON", "Cancel", static_cast<WORD>(IDCANCEL), 216, 24, 50, 14, WS_CHILD | WS_VISIBLE},
        {"BUTTON", "&Info...", 33, 216, 46, 50, 14, WS_CHILD | WS_VISIBLE},
    };
    static const win::DialogTemplate dialog{
        "Open a Picture", 10, 10, 272, 120, DS_MODALFRAME | WS_POPUP | WS_CAPTION, items};
    // With OFN_ENABLETEMPLATEHANDLE, hInstance carries a memory block holding the template instead
    // of a module. The block is freed only after the dialog has ended.
    const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, sizeof dialog);
    std::memcpy(GlobalLock(handle), &dialog, sizeof dialog);
    GlobalUnlock(handle);

    // Static so that the local hook class can reach it.
    static HBRUSH gray;
    gray = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
    struct Local {
        static UINT Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
        {
            // The value returned for WM_CTLCOLOR is the brush for the background, and the dialog
            // has to pass it on as its own result.
            if (message == WM_CTLCOLOR)
                return gray.value();
            return ::Hook(dialog, message, wParam, lParam);
        }
    };
    ofn.Flags |= OFN_ENABLETEMPLATEHANDLE;
    ofn.hInstance = handle;
    ofn.lpfnHook = Local::Hook;
    bool hasInfo = false;
    std::string caption;
    LRESULT brush = 0;
    script.steps = {[&](HWND d) {
                        hasInfo = GetDlgItem(d, 33) != HWND{};
                        char text[64] = {};
                        GetWindowText(d, text, sizeof text);
                        caption = text;
                        const HDC dc = GetDC(d);
                        // Asks as a control's painting would: the device context in wParam, the
                        // window and the kind of control packed in lParam. The answer must be the
                        // hook's brush.
                        brush = SendMessage(d, WM_CTLCOLOR, dc.value(), MAKELPARAM(d.value(), CTLCOLOR_DLG));
                        ReleaseDC(d, dc);
                    },
                    PressCancel};
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_TRUE(hasInfo);
    EXPECT_EQ(caption, "Open a Picture");
    EXPECT_EQ(brush, static_cast<LRESULT>(gray.value()));
    // Only now, as the dialog paints with this brush while it runs.
    DeleteObject(gray);
    GlobalFree(handle);
}

TEST_F(FileDialogTest, TypingANameAndPressingEnterWorksWithAHookThatWaitsForTheFieldToLoseTheFocus)
{
    // The keys wait in the queue until the dialog reads them, as a user's would.
    struct Local {
        static UINT Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM)
        {
            if (message == WM_INITDIALOG)
                EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
            // Every notification from the name field sets OK afresh: disabled while the field has
            // the focus, enabled once it has gone. Enter must therefore move the focus before it
            // tries OK.
            if (message == WM_COMMAND && wParam == edt1)
                EnableWindow(GetDlgItem(dialog, IDOK), GetFocus() != GetDlgItem(dialog, edt1));
            // Does not hand on to the scripted hook, so no steps run and only the queued keys can
            // end this dialog.
            return 0;
        }
    };
    ofn.lpfnHook = Local::Hook;
    host::EnsureHost(); // the keys go to the host's queue, which the first window would make
    ui::Type("boat.bmp");
    ui::Press("Enter");
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "C:\\PICS\\boat.bmp");
}

TEST_F(FileDialogTest, TheColourHookMaySetTheColourAndRefuseOk)
{
    static int refusals = 0;
    // A static keeps its value between runs in one process, so it is reset for each.
    refusals = 0;
    struct Local {
        static UINT Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
        {
            static const UINT colorOk = RegisterWindowMessage(COLOROKSTRING);
            // The count moves only on the OK message, because && stops before it otherwise. The
            // first OK is refused and the second passes, which makes the 2 expected below.
            if (message == colorOk && refusals++ == 0)
                return TRUE;
            return ::Hook(dialog, message, wParam, lParam);
        }
    };
    CHOOSECOLOR cc;
    cc.Flags = CC_ENABLEHOOK | CC_PREVENTFULLOPEN;
    cc.lpfnHook = Local::Hook;
    bool mixEnabled = true;
    script.steps = {[&](HWND d) {
                        // CC_PREVENTFULLOPEN must leave the button that opens the mixing half
                        // disabled.
                        mixEnabled = IsWindowEnabled(GetDlgItem(d, COLOR_MIX)) != 0;
                        // Sets the dialog's colour through the registered message, with the colour
                        // in lParam; the refused OK must not lose it.
                        SendMessage(d, RegisterWindowMessage(SETRGBSTRING), 0, RGB(1, 2, 3));
                        PressOk(d); // refused by the hook
                    },
                    PressOk};
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(refusals, 2);
    EXPECT_FALSE(mixEnabled);
    EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
}

// A hook that makes a brush for its dialog frees it on the dialog's last message, WM_NCDESTROY: once the
// dialog has ended nothing of it is held.
TEST_F(FileDialogTest, TheHookSeesTheLastMessageAndFreesWhatItMade)
{
    // Static for the local hook class; the brush made on the first message is freed on the last.
    static HBRUSH brush;
    static int lastMessages;
    struct Local {
        static UINT Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_INITDIALOG)
                brush = CreateSolidBrush(RGB(192, 192, 192));
            if (message == WM_NCDESTROY) {
                ++lastMessages;
                DeleteObject(brush);
            }
            return ::Hook(dialog, message, wParam, lParam);
        }
    };
    // std::function gives the two lambdas, which have different types, one element type, so both
    // dialogs pass through the same checks.
    const std::function<BOOL()> dialogs[] = {
        [&] {
            ofn.lpfnHook = Local::Hook;
            return GetOpenFileName(&ofn);
        },
        [] {
            CHOOSECOLOR cc;
            cc.Flags = CC_ENABLEHOOK;
            cc.lpfnHook = Local::Hook;
            return ChooseColor(&cc);
        },
    };
    for (std::size_t i = 0; i < std::size(dialogs); ++i) {
        SCOPED_TRACE(i);
        lastMessages = 0;
        script = Script{};
        script.steps = {PressCancel};
        // Taken before the hook makes its brush. If WM_NCDESTROY did not reach the hook, the brush
        // would remain and the count afterwards would be higher.
        const unsigned before = win::testing::CountObjects().gdiObjects;
        EXPECT_FALSE(dialogs[i]());
        // Exactly one: a second WM_NCDESTROY would delete the brush twice.
        EXPECT_EQ(lastMessages, 1);
        EXPECT_EQ(win::testing::CountObjects().gdiObjects, before);
    }
}
