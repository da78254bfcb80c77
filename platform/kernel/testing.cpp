// Fault injection and counts for tests, and the answering of message boxes without a user.
#include "kernel/memory.h"
#include "kernel/modules.h"
#include "kernel/paths.h"
#include "kernel/test_hooks.h"

#include <win/kernel.h>
#include <win/testing.h>

#include "kernel/settings.h"

#include <map>

namespace win::kernel {

namespace {

// The functions in win::testing write this state, and the kernel's queries above them read it. The
// three counters are empty until another part registers them.
struct Hooks {
    unsigned failAllocation = 0; // countdown; 0 off
    unsigned failWrite = 0;
    unsigned long long memoryBudget = 0; // 0: the setting
    std::map<BYTE, unsigned long long> freeSpace;
    std::map<BYTE, UINT> driveType;
    std::function<unsigned()> windows;
    std::function<unsigned()> gdiObjects;
    std::function<unsigned()> deviceContexts;
    win::testing::MessageBoxAnswerer answerer;
    std::vector<win::testing::MessageBoxRecord> boxes;
};

Hooks& TheHooks()
{
    static Hooks* hooks = new Hooks;
    return *hooks;
}

// Counts one event and tells whether it is the chosen one. From 3 the calls give false, false,
// true; the counter is then 0, which means off, so just one event fails.
bool CountDown(unsigned& counter)
{
    if (counter == 0)
        return false;
    return --counter == 0;
}

// The button a user would get by pressing Enter: the default button of the box's button set.
int DefaultAnswer(UINT style)
{
    // A set with fewer than three buttons repeats its last one, so a default beyond the end still
    // names a button of the box.
    constexpr int kButtons[6][3] = {
        {1, 1, 1}, // OK
        {1, 2, 2}, // OK, Cancel
        {3, 4, 5}, // Abort, Retry, Ignore
        {6, 7, 2}, // Yes, No, Cancel
        {6, 7, 7}, // Yes, No
        {4, 2, 2}, // Retry, Cancel
    };
    // The low four bits choose the row and bits 8 to 11 the column. Style 0x0104 gives row 4 and
    // column 1, which is 7, No. An unknown set is taken as OK, and a column above 2 as the first
    // button.
    const UINT set = style & 0x0F;
    const UINT button = (style >> 8) & 0x0F;
    return kButtons[set < 6 ? set : 0][button < 3 ? button : 0];
}

} // namespace

bool ShouldFailAllocation()
{
    return CountDown(TheHooks().failAllocation);
}
bool ShouldFailWrite()
{
    return CountDown(TheHooks().failWrite);
}

std::uint64_t BudgetOverride()
{
    return TheHooks().memoryBudget;
}

std::optional<unsigned long long> FreeSpaceOverride(BYTE drive)
{
    const auto& map = TheHooks().freeSpace;
    const auto it = map.find(drive);
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

std::optional<UINT> DriveTypeOverride(BYTE drive)
{
    const auto& map = TheHooks().driveType;
    const auto it = map.find(drive);
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

} // namespace win::kernel

namespace win::testing {

using win::kernel::TheHooks;

// The count starts with the next allocation: 1 fails that one, 2 the one after it, and 0 turns the
// fault off.
void FailAllocation(unsigned n)
{
    TheHooks().failAllocation = n;
}
void FailWrite(unsigned n)
{
    TheHooks().failWrite = n;
}

void SetFreeDiskSpace(BYTE drive, unsigned long long bytes)
{
    // The largest value takes the override away, since 0 is a real amount here: a full disk.
    if (bytes == ~0ull)
        TheHooks().freeSpace.erase(drive);
    else
        TheHooks().freeSpace[drive] = bytes;
}

void SetDriveType(BYTE drive, UINT type)
{
    // Type 0 takes the override away, so DriveTypeOverride never yields 0 as a type.
    if (type == 0)
        TheHooks().driveType.erase(drive);
    else
        TheHooks().driveType[drive] = type;
}

void SetMemoryBudget(unsigned long long bytes)
{
    TheHooks().memoryBudget = bytes;
}

void LeaveMemoryRoom(unsigned long long bytes)
{
    // A heap larger than anything held tells by its free space how much is held.
    constexpr unsigned long long kLarge = 1ull << 30;
    SetMemoryBudget(kLarge);
    // The large budget must be in force while the free space is read. If 10000 bytes are held, the
    // free space is kLarge - 10000, so the budget for a room of 4096 becomes 10000 + 4096 = 14096.
    SetMemoryBudget(kLarge - GetFreeSpace(0) + bytes);
}

void ResetTestHooks()
{
    // The registered counters and the added module folders are kept; only faults, overrides, the
    // answerer and the recorded boxes go.
    auto& hooks = TheHooks();
    hooks.memoryBudget = 0;
    hooks.failAllocation = 0;
    hooks.failWrite = 0;
    hooks.freeSpace.clear();
    hooks.driveType.clear();
    hooks.answerer = nullptr;
    hooks.boxes.clear();
    win::kernel::BuildFolderSearched() = true;
}

bool InsertCdRom(const std::string& hostFolder)
{
    return win::kernel::MountCdRomFolder(hostFolder);
}

void AddModuleFolder(const std::string& hostFolder)
{
    // PlaceStandIns reads this list once during the start, so a folder added later gets no links
    // on drive C: from it.
    win::kernel::ExtraModuleFolders().push_back(hostFolder);
}

void SearchBuildFolder(bool searched)
{
    win::kernel::BuildFolderSearched() = searched;
}

KernelCounts CountKernelObjects()
{
    KernelCounts counts;
    counts.globalBlocks = win::kernel::CountGlobalBlocks();
    counts.openFiles = win::kernel::CountOpenFiles();
    counts.libraries = win::kernel::CountLoadedLibraries();
    return counts;
}

void RegisterWindowCounter(std::function<unsigned()> count)
{
    TheHooks().windows = std::move(count);
}

void RegisterGdiCounter(std::function<unsigned()> objects, std::function<unsigned()> deviceContexts)
{
    TheHooks().gdiObjects = std::move(objects);
    TheHooks().deviceContexts = std::move(deviceContexts);
}

ObjectCounts CountObjects()
{
    const auto& hooks = TheHooks();
    ObjectCounts counts;
    counts.kernel = CountKernelObjects();
    // A counter that nobody registered counts as 0.
    counts.windows = hooks.windows ? hooks.windows() : 0;
    counts.gdiObjects = hooks.gdiObjects ? hooks.gdiObjects() : 0;
    counts.deviceContexts = hooks.deviceContexts ? hooks.deviceContexts() : 0;
    return counts;
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer)
{
    TheHooks().answerer = std::move(answerer);
}

bool AnswerMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT style, int* answer)
{
    auto& hooks = TheHooks();
    // False tells the caller that the box is still unanswered. An answerer is asked even when
    // there is a display; without one, only a headless run is answered here.
    if (!hooks.answerer && !win::kernel::CurrentSettings().headless)
        return false;
    // Null texts are recorded as empty ones. The answerer sees the record with its answer still 0.
    MessageBoxRecord record{text ? text : "", caption ? caption : "", style, 0};
    record.answer = hooks.answerer ? hooks.answerer(record) : win::kernel::DefaultAnswer(style);
    // The box is recorded after it is answered, so a box that the answerer itself causes comes
    // earlier in the list.
    hooks.boxes.push_back(record);
    if (answer)
        *answer = record.answer;
    return true;
}

std::vector<MessageBoxRecord> TakeMessageBoxes()
{
    std::vector<MessageBoxRecord> boxes;
    // The swap leaves the shared list empty, so each box is handed out once.
    boxes.swap(TheHooks().boxes);
    return boxes;
}

} // namespace win::testing
