// The real editor in a test: its files are linked into C:\PICTORIX of the test's private home, as the
// launcher does, and it runs as a task of its own beside the test.
#pragma once

#include "desktop.h"
#include "kernel/tasks.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace editor {

namespace fs = std::filesystem;

// The host folder that holds drive C:.
inline fs::path DriveC()
{
    return fs::path(std::getenv("PICTORIX_HOME")) / "C";
}

inline fs::path ProgramFolder()
{
    return DriveC() / "PICTORIX";
}

// Links every file the build put beside the editor into C:\PICTORIX.
inline void InstallProgram()
{
    fs::create_directories(ProgramFolder());
    for (const auto& entry : fs::directory_iterator(PICTORIX_BIN_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "pictorix" || name.rfind("libpictorix", 0) == 0)
            continue;
        std::error_code error;
        fs::create_symlink(entry.path(), ProgramFolder() / name, error);
    }
}

// Lets the editor's task work until it waits for input again. Its frame's task is woken first, so that it
// reads input that the test queued.
inline void Settle()
{
    if (const HWND frame = FindWindow("qivframe", nullptr))
        win::kernel::WakeTask(GetWindowTask(frame));
    for (int round = 0; round < 200; ++round) {
        ui::Pump();
        if (!win::kernel::OtherTaskReady())
            return;
        win::kernel::YieldTask();
    }
}

// Whether the screen stays the same through a full repaint, with the editor's task let paint its windows.
inline bool ScreenMatchesFullRepaint(std::string* difference = nullptr)
{
    return ui::ScreenMatchesFullRepaint(difference, Settle);
}

// The start-up picture, while it waits for a key or a click.
inline HWND Splash()
{
    const HWND frame = FindWindow("qivframe", nullptr);
    const HWND client = frame ? GetDlgItem(frame, 3245) : HWND{};
    for (HWND child = client ? GetWindow(client, GW_CHILD) : HWND{}; child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = "";
        GetClassName(child, name, sizeof name);
        if (lstrcmpi(name, "QIVLOGO") == 0)
            return child;
    }
    return {};
}

// Starts the editor with a command line; returns its frame, 0 when it ended or made none. The start-up
// picture is sent away with a key unless the test wants to see it.
inline HWND Start(const std::string& commandLine = "", bool keepSplash = false)
{
    std::string line = "C:\\PICTORIX\\TESSPLUS.EXE";
    if (!commandLine.empty())
        line += " " + commandLine;
    if (WinExec(line.c_str(), SW_SHOWNORMAL) < 32)
        return {};
    Settle();
    if (!keepSplash && Splash()) {
        ui::Press("Esc");
        Settle();
    }
    return FindWindow("qivframe", nullptr);
}

// Sends a command as its menu item or accelerator would.
inline void Command(HWND frame, WORD id)
{
    PostMessage(frame, WM_COMMAND, id, 0);
    Settle();
}

// Closes the editor (answering its questions with `answer`) and waits until its task has ended.
inline void Close(HWND frame)
{
    if (IsWindow(frame))
        PostMessage(frame, WM_CLOSE, 0, 0);
    Settle();
}

// What one test leaves in the process that the next would see: the program folder with its settings and
// recent files, the clipboard's contents and the recorded message boxes. Each test starts without them,
// as after a fresh installation.
inline void ForgetEarlierTests()
{
    std::error_code error;
    fs::remove_all(ProgramFolder(), error);
    if (OpenClipboard(HWND{})) {
        EmptyClipboard();
        CloseClipboard();
    }
    win::testing::TakeMessageBoxes();
}

class Editor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForgetEarlierTests();
        InstallProgram();
    }
    void TearDown() override
    {
        // What a test left changed is thrown away, so that no save dialog outlives the test.
        win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord& box) {
            return (box.style & MB_TYPEMASK) == MB_YESNOCANCEL || (box.style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
        });
        if (HWND frame = FindWindow("qivframe", nullptr))
            Close(frame);
        win::testing::SetMessageBoxAnswerer(nullptr);
    }
};

} // namespace editor
