// The random user: one action at a time, chosen by a seeded generator from what is on the screen.
#include "monkey.h"

#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"
#include "docwindow.h"

#include <commdlg.h>
#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace monkey {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "C:\\MONKEY";
// The sample images: every depth the editor keeps, small enough that a filter is quick.
constexpr struct {
    const char* name;
    int width, height, bits;
} kSamples[] = {
    {"mono.bmp", 61, 40, 1},
    {"sixteen.bmp", 48, 33, 4},
    {"indexed.bmp", 70, 52, 8},
    {"rgb.bmp", 64, 48, 24},
};
// Names typed into file dialogs: every saver and the long, odd and impossible names.
constexpr const char* kFileNames[] = {
    "C:\\MONKEY\\out.bmp", "C:\\MONKEY\\out.tif",        "C:\\MONKEY\\out.gif", "C:\\MONKEY\\out.pcx",
    "C:\\MONKEY\\out.jpg", "C:\\MONKEY\\out.tga",        "C:\\MONKEY\\rgb.bmp", "C:\\MONKEY\\with blank.bmp",
    "C:\\MONKEY\\none",    "C:\\MONKEY\\missing\\x.bmp", "C:\\MONKEY\\*.bmp",   "C:\\MONKEY\\mono.bmp",
};
// Text typed into the other dialogs' fields.
constexpr const char* kTexts[] = {"0", "1", "7", "50", "100", "255", "-3", "99999", "2.5", "abc", "", "12x", " "};
constexpr const char* kDialogKeys[] = {"Enter", "Esc",   "Tab",  "Shift+Tab", "Space", "Up",        "Down",
                                       "Left",  "Right", "Home", "End",       "Alt+O", "Backspace", "Delete"};
constexpr const char* kFrameKeys[] = {"Esc",  "Delete", "Ctrl+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V",  "Ctrl+A",
                                      "Left", "Right",  "Up",     "Down",   "Enter",  "Space",   "F2",
                                      "F3",   "F5",     "F7",     "F8",     "Tab",    "Ctrl+F4", "Shift+Delete"};
constexpr char kMenuLetters[] = "FEILSVWH";
// Escape and then Enter are given this many times to a dialog that the random input left open.
constexpr int kDialogPatience = 25;
constexpr int kMaxDocuments = 5;
// More message boxes than this for one action is a message repeated without end: a closing asks once a
// document and reports a failure or two.
constexpr int kMaxBoxesPerAction = 50;
// Actions in a row that only wait for a busy editor; then it is given input again, as the Escape that a long
// operation polls for.
constexpr int kBusyPatience = 20;

class Driver {
public:
    explicit Driver(const Options& options) : options_(options), random_(options.seed) {}

    Report Run();

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool Chance(int percent) { return Pick(100) < percent; }
    template <typename T, std::size_t N>
    const T& Any(const T (&items)[N])
    {
        return items[Pick(static_cast<int>(N))];
    }

    void Note(const std::string& what);
    void Fault(const std::string& what);
    void Watch();

    HWND Frame() const { return FindWindow("qivframe", nullptr); }
    std::vector<HWND> Documents(HWND frame) const;
    HWND Pane(HWND document) const;

    void Start();
    void CheckEnded();
    void Step();
    void Arm();

    void MenuCommand(HWND window);
    void KeyboardMenu();
    void OpenSample(HWND frame);
    void ToolsBox(HWND frame);
    void InDocument(HWND frame);
    void DialogInput(HWND dialog);
    void FileDialogInput(HWND dialog);

    Options options_;
    std::mt19937 random_;
    Report report_;
    win::testing::ObjectCounts baseline_;
    bool running_ = false;
    bool closing_ = false; // the run is over: message boxes get the answer that lets the editor end
    HWND dialog_{};
    int dialogInputs_ = 0;
    int boxesThisAction_ = 0;
    int busySteps_ = 0;

    std::mutex mutex_;
    std::deque<std::string> recent_;
    std::atomic<long> progress_{0};
    std::atomic<bool> done_{false};
    std::condition_variable finished_;
};

// Normal working again, keeping the message box answerer.
void Disarm()
{
    win::testing::FailAllocation(0);
    win::testing::FailWrite(0);
    win::testing::SetMemoryBudget(0);
}

void Driver::Note(const std::string& what)
{
    std::ostringstream line;
    line << '#' << report_.actions << ' ' << what;
    if (options_.log)
        std::fprintf(stderr, "monkey %s\n", line.str().c_str());
    std::lock_guard lock(mutex_);
    recent_.push_back(line.str());
    if (recent_.size() > 30)
        recent_.pop_front();
}

void Driver::Fault(const std::string& what)
{
    std::ostringstream text;
    text << what << " (seed " << options_.seed << ", " << ModeName(options_.mode) << ", action " << report_.actions
         << "); the last actions:";
    std::lock_guard lock(mutex_);
    for (const std::string& line : recent_)
        text << "\n  " << line;
    report_.faults.push_back(text.str());
}

// Ends the process when one action takes longer than the limit: the editor hangs.
void Driver::Watch()
{
    std::unique_lock lock(mutex_);
    long seen = -1;
    while (!done_) {
        const long now = progress_;
        if (now == seen) {
            std::fprintf(stderr, "monkey: no progress for %d s (seed %u, %s, action %ld); the last actions:\n",
                         options_.hangSeconds, options_.seed, ModeName(options_.mode), now);
            for (const std::string& line : recent_)
                std::fprintf(stderr, "  %s\n", line.c_str());
            std::abort();
        }
        seen = now;
        finished_.wait_for(lock, std::chrono::seconds(options_.hangSeconds), [this] { return done_.load(); });
    }
}

bool IsOwnedBy(HWND window, HWND owner)
{
    for (HWND up = GetWindow(window, GW_OWNER); up; up = GetWindow(up, GW_OWNER))
        if (up == owner)
            return true;
    return false;
}

std::vector<HWND> Driver::Documents(HWND frame) const
{
    std::vector<HWND> documents;
    const HWND client = GetDlgItem(frame, IDW_MDICLIENT);
    for (HWND child = client ? GetWindow(client, GW_CHILD) : HWND{}; child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && GetWindow(child, GW_OWNER) == HWND{})
            documents.push_back(child);
    return documents;
}

HWND Driver::Pane(HWND document) const
{
    for (int id : {PANE1_ID, PANE2_ID})
        if (const HWND pane = GetDlgItem(document, id); pane && IsWindowVisible(pane))
            return pane;
    return {};
}

void Driver::Start()
{
    std::string line;
    if (Chance(60))
        line = std::string(kFolder) + "\\" + Any(kSamples).name;
    Note("start the editor " + line);
    ++report_.starts;
    editor::Start(line);
    running_ = Frame() != HWND{};
    // Only an injected failure may keep the editor from coming up; a start that fails otherwise would
    // repeat unseen for the rest of the run.
    if (!running_ && options_.mode != Mode::Faults)
        Fault("the editor does not start");
    if (running_ && options_.mode == Mode::ShortMemory) {
        // Room for little beyond what the editor holds now, so that images go to temporary files.
        constexpr unsigned long long kLarge = 1ull << 30;
        win::testing::SetMemoryBudget(kLarge);
        win::testing::SetMemoryBudget(kLarge - GetFreeSpace(0) + 0x50000);
    }
}

// The clipboard keeps what the editor put there after it ended; the test empties it, so that only what
// nobody holds is counted.
win::testing::ObjectCounts CountWithoutClipboard()
{
    if (OpenClipboard({})) {
        EmptyClipboard();
        CloseClipboard();
    }
    return win::testing::CountObjects();
}

// After the editor ended, nothing it held may remain.
void Driver::CheckEnded()
{
    Disarm();
    running_ = false;
    dialog_ = {};
    const win::testing::ObjectCounts now = CountWithoutClipboard();
    const auto compare = [&](const char* what, unsigned before, unsigned after) {
        if (after != before)
            Fault("the ended editor left " + std::to_string(static_cast<long>(after) - static_cast<long>(before)) +
                  " " + what);
    };
    compare("global blocks", baseline_.kernel.globalBlocks, now.kernel.globalBlocks);
    compare("open files", baseline_.kernel.openFiles, now.kernel.openFiles);
    compare("windows", baseline_.windows, now.windows);
    compare("drawing objects", baseline_.gdiObjects, now.gdiObjects);
    compare("device contexts", baseline_.deviceContexts, now.deviceContexts);
    baseline_ = now; // one leak is reported once
}

// Injected failures: now and then the next allocations or writes fail, and then work again.
void Driver::Arm()
{
    if (options_.mode != Mode::Faults || !Chance(12))
        return;
    if (Chance(50)) {
        const unsigned n = Chance(25) ? 0 : static_cast<unsigned>(1 + Pick(60));
        win::testing::FailAllocation(n);
        Note("allocation " + std::to_string(n) + " fails");
    } else {
        const unsigned n = Chance(25) ? 0 : static_cast<unsigned>(1 + Pick(8));
        win::testing::FailWrite(n);
        Note("write " + std::to_string(n) + " fails");
    }
}

// While a window holds the mouse (a window moved or sized from the keyboard, a scroll bar held), a click on a
// menu bar or a file dropped goes to that window: no command is posted then, since the loop that holds the
// mouse would leave it queued for whatever the main loop meets next.
bool MouseHeld()
{
    return GetCapture() != HWND{};
}

void Driver::MenuCommand(HWND window)
{
    if (MouseHeld())
        return;
    // The items are greyed as the window does when a popup opens; a user can pick only what is not.
    HMENU menu = GetMenu(window);
    const int bar = menu ? GetMenuItemCount(menu) : 0;
    if (bar <= 0)
        return;
    const int index = Pick(bar);
    HMENU popup = GetSubMenu(menu, index);
    if (!popup || (GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
        return;
    std::string path;
    Note("open menu " + std::to_string(index));
    // A click on the menu bar makes its window the active one, which the command then finds as the owner of
    // what it shows.
    if (GetActiveWindow() != window)
        SetActiveWindow(window);
    for (int depth = 0; depth < 3 && popup; ++depth) {
        SendMessage(window, WM_INITMENUPOPUP, popup.value(), MAKELONG(index, FALSE));
        const int count = GetMenuItemCount(popup);
        if (count <= 0)
            return;
        const UINT item = static_cast<UINT>(Pick(count));
        const UINT state = GetMenuState(popup, item, MF_BYPOSITION);
        if (state & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED))
            return;
        char text[128] = "";
        GetMenuString(popup, item, text, sizeof text, MF_BYPOSITION);
        path += std::string(path.empty() ? "" : " > ") + text;
        if (HMENU deeper = GetSubMenu(popup, static_cast<int>(item))) {
            popup = deeper;
            continue;
        }
        const UINT id = GetMenuItemID(popup, static_cast<int>(item));
        if (id >= 0xF000) // the system menu of a maximised document
            return;
        Note("menu " + path + " (" + std::to_string(id) + ")");
        ++report_.commands;
        // A click on its menu bar activates the window first, over a source's window that was in front.
        SetActiveWindow(window);
        PostMessage(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
        editor::Settle();
        return;
    }
}

// A menu opened with Alt and walked with the arrow keys.
void Driver::KeyboardMenu()
{
    std::string keys = std::string("Alt+") + kMenuLetters[Pick(static_cast<int>(sizeof kMenuLetters) - 1)];
    Note("keys " + keys + " then arrows");
    ui::Press(keys);
    for (int i = Pick(5); i > 0; --i)
        ui::Press(Chance(70) ? "Down" : (Chance(50) ? "Right" : "Left"));
    ui::Press(Chance(70) ? "Enter" : "Esc");
    editor::Settle();
}

void Driver::OpenSample(HWND frame)
{
    if (Documents(frame).size() >= kMaxDocuments || MouseHeld())
        return;
    // Posted, so that a dialog the opening shows is answered by the next actions; the text stays put.
    static char name[260];
    const std::string path = std::string(kFolder) + "\\" + Any(kSamples).name;
    lstrcpy(name, path.c_str());
    Note("open " + path);
    PostMessage(frame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(name));
    editor::Settle();
}

void Driver::ToolsBox(HWND frame)
{
    const HWND box = GetDlgItem(frame, IDW_TOOLSBOX);
    if (!box || !IsWindowVisible(box)) {
        if (MouseHeld())
            return;
        Note("show the tools box");
        editor::Command(frame, IDM_TOOLSBOX);
        return;
    }
    RECT r{};
    GetClientRect(box, &r);
    const int rows = std::max(1, static_cast<int>((r.bottom - 2) / 27));
    const int tool = Pick(2 * rows);
    const POINT at = ui::ScreenPoint(box, {1 + 27 * (tool % 2) + 12, 1 + 27 * (tool / 2) + 12});
    const bool twice = Chance(15);
    Note(std::string(twice ? "double-click" : "click") + " tool " + std::to_string(tool));
    if (twice)
        ui::DoubleClick(at);
    else
        ui::Click(at);
    editor::Settle();
}

void Driver::InDocument(HWND frame)
{
    const std::vector<HWND> documents = Documents(frame);
    if (documents.empty())
        return OpenSample(frame);
    const HWND document = documents[static_cast<std::size_t>(Pick(static_cast<int>(documents.size())))];
    const HWND pane = Pane(document);
    if (!pane)
        return;
    RECT r{};
    GetClientRect(pane, &r);
    // Mostly inside the pane, sometimes a little beyond its edges.
    const auto point = [&] {
        const int x = static_cast<int>(r.left) - 6 + Pick(std::max(1, static_cast<int>(r.right - r.left) + 12));
        const int y = static_cast<int>(r.top) - 6 + Pick(std::max(1, static_cast<int>(r.bottom - r.top) + 12));
        return ui::ScreenPoint(pane, {x, y});
    };
    const POINT from = point();
    const int kind = Pick(10);
    if (kind < 6) {
        const POINT to = point();
        Note("drag " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " + std::to_string(to.x) + "," +
             std::to_string(to.y));
        ui::Drag(from, to, 2 + Pick(6));
    } else if (kind < 8) {
        Note("click " + std::to_string(from.x) + "," + std::to_string(from.y));
        ui::Click(from, Chance(20) ? 1 : 0);
    } else if (kind < 9) {
        Note("double-click " + std::to_string(from.x) + "," + std::to_string(from.y));
        ui::DoubleClick(from);
    } else {
        Note("wheel");
        ui::Wheel(from, Chance(50) ? 1 : -2);
    }
    editor::Settle();
}

// The visible, enabled controls of a dialog, nested ones too.
void Controls(HWND parent, std::vector<HWND>& out)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child) || !IsWindowEnabled(child))
            continue;
        out.push_back(child);
        Controls(child, out);
    }
}

bool IsFileDialog(HWND dialog)
{
    return GetDlgItem(dialog, cmb2) || GetDlgItem(dialog, lst2);
}

// A file dialog is given only names on C:, so that nothing is written outside the private home: its
// lists and the drive box could reach the host's folders.
void Driver::FileDialogInput(HWND dialog)
{
    const int kind = Pick(10);
    if (kind < 6) {
        const char* name = Any(kFileNames);
        Note(std::string("file name ") + name);
        SetDlgItemText(dialog, edt1, name);
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
    } else if (kind < 9) {
        Note("Esc");
        ui::Press("Esc");
    } else {
        Note("cancel");
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    editor::Settle();
}

void Driver::DialogInput(HWND dialog)
{
    ++report_.dialogs;
    if (dialog != dialog_) {
        dialog_ = dialog;
        dialogInputs_ = 0;
    }
    ++dialogInputs_;
    char title[128] = "";
    GetWindowText(dialog, title, sizeof title);
    if (dialogInputs_ > kDialogPatience + 10) {
        Fault(std::string("the dialog \"") + title + "\" stays open after Escape, Enter, Cancel, OK and Close");
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        editor::Settle();
        return;
    }
    if (dialogInputs_ > kDialogPatience) {
        // As a user would: Escape, the Cancel button, Enter, the OK button (a text field may take the keys),
        // and the system menu's Close.
        static constexpr const char* kWays[] = {"Esc", "Cancel", "Enter", "OK", "Alt+F4"};
        const char* way = kWays[(dialogInputs_ - kDialogPatience - 1) % 5];
        Note(std::string("close \"") + title + "\": " + way);
        const HWND button = ui::FindChild(dialog, way);
        if (button && IsWindowEnabled(button))
            ui::Click(button);
        else
            ui::Press(way[0] == 'E' || way[0] == 'A' ? way : "Esc");
        editor::Settle();
        return;
    }
    if (dialog != ui::TopWindow()) {
        // As a user would: a click on what shows of it, or the window above it moved aside.
        Note(std::string("bring \"") + title + "\" to the top");
        BringWindowToTop(dialog);
        editor::Settle();
        return;
    }
    if (IsFileDialog(dialog))
        return FileDialogInput(dialog);
    // A window of its own, such as the stitch window, is worked through its menu too.
    if (GetMenu(dialog) && Chance(30))
        return MenuCommand(dialog);

    const int kind = Pick(10);
    if (kind < 4) {
        const char* key = Any(kDialogKeys);
        Note(std::string("\"") + title + "\": " + key);
        ui::Press(key);
    } else if (kind < 6) {
        const char* text = Any(kTexts);
        Note(std::string("\"") + title + "\": type \"" + text + "\"");
        ui::Press("Ctrl+A");
        ui::Type(text);
    } else {
        std::vector<HWND> controls;
        Controls(dialog, controls);
        if (controls.empty()) {
            Note(std::string("\"") + title + "\": Esc");
            ui::Press("Esc");
        } else {
            const HWND control = controls[static_cast<std::size_t>(Pick(static_cast<int>(controls.size())))];
            RECT r{};
            GetClientRect(control, &r);
            const POINT at = ui::ScreenPoint(
                control, {Pick(std::max(1, static_cast<int>(r.right))), Pick(std::max(1, static_cast<int>(r.bottom)))});
            char name[64] = "";
            GetClassName(control, name, sizeof name);
            Note(std::string("\"") + title + "\": click " + name + " " + std::to_string(GetDlgCtrlID(control)));
            if (kind < 9)
                ui::Click(at);
            else
                ui::Drag(at, ui::ScreenPoint(control, {Pick(40) - 10, Pick(30) - 10}), 3);
        }
    }
    editor::Settle();
}

void Driver::Step()
{
    ++report_.actions;
    ++progress_;
    boxesThisAction_ = 0;
    Arm();
    HWND frame = Frame();
    if (!frame) {
        if (running_)
            CheckEnded();
        if (report_.faults.empty())
            Start();
        return;
    }
    // A user waits for the editor to finish the last command before giving the next: a command posted to
    // a busy editor would reach whatever dialog the last one opens, through that dialog's loop.
    if (!win::kernel::OtherTaskReady()) {
        busySteps_ = 0;
    } else if (++busySteps_ <= kBusyPatience) {
        Note("wait for the busy editor");
        editor::Settle();
        return;
    }
    if (const HWND dialog = WaitingDialog(frame)) {
        DialogInput(dialog);
        return;
    }
    dialog_ = {};
    const int kind = Pick(100);
    if (kind < 30) {
        MenuCommand(frame);
    } else if (kind < 36) {
        KeyboardMenu();
    } else if (kind < 42) {
        OpenSample(frame);
    } else if (kind < 54) {
        ToolsBox(frame);
    } else if (kind < 84) {
        InDocument(frame);
    } else if (kind < 96) {
        const char* key = Any(kFrameKeys);
        Note(std::string("key ") + key);
        ui::Press(key);
        editor::Settle();
    } else if (kind < 99) {
        Note("Esc");
        ui::Press("Esc");
        editor::Settle();
    } else {
        Note("close the editor");
        PostMessage(frame, WM_CLOSE, 0, 0);
        editor::Settle();
    }
}

Report Driver::Run()
{
    editor::InstallProgram();
    const fs::path folder = editor::DriveC() / "MONKEY";
    fs::create_directories(folder);
    for (const auto& sample : kSamples)
        docfiles::WriteBmp(folder / sample.name, docfiles::Pattern(sample.width, sample.height, sample.bits));
    // Relative names the editor makes land in the sample folder.
    DosSetCurrentDrive(2);
    DosSetCurrentDirectory(kFolder);

    // Message boxes get any of their buttons.
    win::testing::SetMessageBoxAnswerer([this](const win::testing::MessageBoxRecord& box) {
        static constexpr int kButtons[][3] = {
            {IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
            {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
        };
        // When closing: OK, Cancel, Abort, No, No, Cancel.
        const UINT type = box.style & MB_TYPEMASK;
        const int answer = type >= 6  ? IDOK
                           : closing_ ? kButtons[type][type == MB_YESNOCANCEL        ? 1
                                                       : type == MB_ABORTRETRYIGNORE ? 0
                                                                                     : 2]
                                      : kButtons[type][Pick(3)];
        Note("message box \"" + box.text + "\" answered " + std::to_string(answer));
        ++report_.dialogs;
        if (++boxesThisAction_ == kMaxBoxesPerAction + 1)
            Fault("the message box \"" + box.text + "\" comes back again and again");
        return answer;
    });

    baseline_ = CountWithoutClipboard();
    std::thread watchdog([this] { Watch(); });
    while (report_.actions < options_.actions && report_.faults.empty())
        Step();
    // The end: dialogs are left, the editor is closed, and what it held is checked.
    closing_ = true;
    int plainRounds = 0; // rounds without a dialog, which close the editor and press Escape in turn
    for (int round = 0; round < 40 && Frame(); ++round) {
        Disarm();
        boxesThisAction_ = 0;
        if (const HWND dialog = WaitingDialog(Frame())) {
            char title[128] = "", name[64] = "";
            GetWindowText(dialog, title, sizeof title);
            GetClassName(dialog, name, sizeof name);
            // Cancel, and as a user would: Escape, the system menu's Close.
            static constexpr const char* kWays[] = {"Cancel", "Esc", "Alt+F4"};
            const char* way = kWays[round % 3];
            Note(std::string("at the end, ") + way + " to " + name + " \"" + title + "\"");
            if (round % 3 == 0)
                PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            else
                ui::Press(way);
        } else if (++plainRounds % 2 == 0) {
            // A move or a menu begun from the keyboard takes only keys until Escape ends it.
            Note("at the end, Esc");
            ui::Press("Esc");
        } else {
            Note("at the end, close the editor");
            PostMessage(Frame(), WM_CLOSE, 0, 0);
        }
        editor::Settle();
    }
    if (Frame())
        Fault("the editor does not close");
    else if (running_)
        CheckEnded();
    win::testing::SetMessageBoxAnswerer(nullptr);
    win::testing::ResetTestHooks();
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    finished_.notify_all();
    watchdog.join();
    return report_;
}

} // namespace

// First the highest visible dialog that a DialogBox runs, whatever its owner: one of no owner leaves the frame
// enabled. Else, while the frame is disabled (the stitch window runs a loop of its own), the highest visible
// window that the frame owns. A window of no owner that is not modal, such as the scanner's dialog, may lie
// above it; it is not what the editor waits for, and it cannot end the wait.
HWND WaitingDialog(HWND frame)
{
    if (!frame)
        return {};
    for (HWND window = GetTopWindow({}); window; window = GetWindow(window, GW_HWNDNEXT))
        if (IsWindowVisible(window) && win::testing::IsModalDialog(window))
            return window;
    if (IsWindowEnabled(frame))
        return {};
    for (HWND window = GetTopWindow({}); window; window = GetWindow(window, GW_HWNDNEXT))
        if (IsWindowVisible(window) && IsOwnedBy(window, frame))
            return window;
    const HWND top = ui::TopWindow();
    return top != frame ? top : HWND{};
}

const char* ModeName(Mode mode)
{
    switch (mode) {
    case Mode::Plain: return "plain";
    case Mode::ShortMemory: return "short memory";
    case Mode::Faults: return "faults";
    }
    return "?";
}

Report Run(const Options& options)
{
    Driver driver(options);
    return driver.Run();
}

} // namespace monkey
