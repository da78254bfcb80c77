// Save As through its dialog in every type it offers, each file opened again as a document of its own.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"

#include <commdlg.h>
#include <win/dos.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

using docfiles::Model;
using editor::Editor;

std::vector<std::string> Types(HWND dialog)
{
    std::vector<std::string> types;
    const LRESULT count = SendDlgItemMessage(dialog, cmb1, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[128] = {};
        SendDlgItemMessage(dialog, cmb1, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        types.push_back(text);
    }
    return types;
}

// "TIFF File (*.tif)" gives ".tif"; "JPEG File (*.jif;*.jpg)" gives ".jif".
std::string Extension(const std::string& type)
{
    const std::size_t star = type.find("*.");
    const std::size_t end = type.find_first_of(";)", star);
    return type.substr(star + 1, end - star - 1);
}

struct SaveCase {
    int bits;
    const char* name;
};

class SaveAs : public Editor, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveAs, WritesEveryOfferedTypeAndEachOpensAgain)
{
    const Model m = docfiles::Pattern(37, 21, GetParam().bits);
    docfiles::WriteBmp(editor::DriveC() / GetParam().name, m);
    const HWND frame = editor::Start(std::string("C:\\") + GetParam().name);
    ASSERT_TRUE(frame);
    const HWND doc = docfiles::Documents(frame).at(0);

    editor::Command(frame, IDM_SAVEAS);
    HWND dialog = ui::TopWindow();
    ASSERT_EQ(docfiles::Title(dialog), "Save As");
    const std::vector<std::string> types = Types(dialog);
    ASSERT_GE(types.size(), 5u);
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    editor::Settle();

    for (std::size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(types[i]);
        editor::Command(frame, IDM_SAVEAS);
        dialog = ui::TopWindow();
        ASSERT_EQ(docfiles::Title(dialog), "Save As");
        SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, i, 0);
        SendMessage(dialog, WM_COMMAND, cmb1, MAKELONG(GetDlgItem(dialog, cmb1).value(), CBN_SELCHANGE));
        const std::string name = "C:\\saved" + std::to_string(i) + Extension(types[i]);
        SetDlgItemText(dialog, edt1, name.c_str());
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
        editor::Settle();
        ASSERT_TRUE(std::filesystem::exists(editor::DriveC() / ("saved" + std::to_string(i) + Extension(types[i]))));
        const bool jpeg = Extension(types[i]) == ".jif";
        std::string title = name + " [1:1]";
        std::transform(title.begin(), title.end(), title.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!jpeg) { // a JPEG copy leaves the document as it was
            EXPECT_EQ(docfiles::Title(doc), title);
        }

        if (!jpeg) {
            // The document now holds the new file: Restore reads it back in place of the image.
            editor::Command(frame, IDM_RESTORE);
            const Model back = docfiles::Pixels(docfiles::DocImage(doc));
            EXPECT_EQ(back.width, m.width);
            EXPECT_EQ(back.pixels, m.pixels);
            continue;
        }
        // A JPEG copy is another file: it opens as a document of its own.
        char path[128];
        lstrcpyn(path, name.c_str(), sizeof path);
        SendMessage(frame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(path));
        editor::Settle();
        const std::vector<HWND> docs = docfiles::Documents(frame);
        ASSERT_EQ(docs.size(), 2u);
        const HWND copy = docs[0] == doc ? docs[1] : docs[0];
        EXPECT_EQ(docfiles::Pixels(docfiles::DocImage(copy)).width, m.width);
        SendMessage(copy, WM_CLOSE, 0, 0);
        editor::Settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveAs, testing::Values(SaveCase{24, "colour.bmp"}, SaveCase{4, "sixteen.bmp"}),
                         [](const auto& info) { return std::to_string(info.param.bits) + "bits"; });

} // namespace

namespace {

// The folder that a file dialog shows: the current one while it is up.
std::string DialogFolder()
{
    char folder[128] = "";
    DosGetCurrentDirectory(0, folder, sizeof folder);
    return folder;
}

using FileDialogs = Editor;

TEST_F(FileDialogs, SaveAsStartsBesideTheDocumentAndOpenInTheFolderLastOpenedFrom)
{
    std::filesystem::create_directories(editor::DriveC() / "photos");
    docfiles::WriteBmp(editor::DriveC() / "photos" / "cat.bmp", docfiles::Pattern(8, 8, 24));
    const HWND frame = editor::Start("C:\\photos\\cat.bmp");
    ASSERT_TRUE(frame);
    // Away from the document's folder, as a dialog elsewhere would leave it.
    DosSetCurrentDirectory("C:\\");

    editor::Command(frame, IDM_SAVEAS);
    ASSERT_EQ(docfiles::Title(ui::TopWindow()), "Save As");
    EXPECT_EQ(DialogFolder(), "photos");
    SendMessage(ui::TopWindow(), WM_COMMAND, IDCANCEL, 0);
    editor::Settle();

    DosSetCurrentDirectory("C:\\");
    editor::Command(frame, IDM_OPEN);
    ASSERT_EQ(docfiles::Title(ui::TopWindow()), "Open");
    EXPECT_EQ(DialogFolder(), "photos");
    SendMessage(ui::TopWindow(), WM_COMMAND, IDCANCEL, 0);
    editor::Settle();
}

} // namespace
