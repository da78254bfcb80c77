// Helpers of the image memory manager's tests: making images, forcing blocks out of memory, and checking
// that a test leaves no block, lock, line set, global block or file behind.
#pragma once

#include "qivmms_guards.h"

#include <win/dos.h>
#include <win/testing.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace mmstest {

// A new image of the depth and size, its table left zero (gray images get the ramp). The test owns it.
inline mms::OwnedImage MakeImage(WORD bits, WORD width, WORD height, WORD flags = 0, WORD extra = 0)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = bits;
    info.header.wWidth = width;
    info.header.wHeight = height;
    info.header.wFlags = flags;
    info.header.wExtraBytes = extra;
    return mms::OwnedImage::Create(info);
}

inline IMGHEADEREXT HeaderOf(MHANDLE image)
{
    IMGHEADEREXT h{};
    EXPECT_EQ(QIV_MMS_GETIMGHEADEREXT(image, &h), 68u);
    return h;
}

// Holds all but `leave` bytes of global memory, so that new blocks go to temporary files; holds nothing when
// not active.
class MemoryBallast {
public:
    explicit MemoryBallast(bool active = true, DWORD leave = 0x10000)
    {
        const DWORD free = GetFreeSpace(0);
        if (active && free > leave)
            block_ = GlobalAlloc(GMEM_MOVEABLE, free - leave);
    }
    ~MemoryBallast()
    {
        if (block_)
            GlobalFree(block_);
    }
    MemoryBallast(const MemoryBallast&) = delete;
    MemoryBallast& operator=(const MemoryBallast&) = delete;
    explicit operator bool() const { return static_cast<bool>(block_); }

private:
    HGLOBAL block_{};
};

// Files whose names begin with TMPD under the temporary directory's folders of this process.
inline int TempFilesOnDisk()
{
    char name[146] = "";
    GetTempFileName(GetTempDrive(0), "chk", 0, name);
    DosDelete(name);
    std::string dir = name;
    dir = dir.substr(0, dir.rfind('\\'));
    int count = 0;
    DOSFINDDATA folder{};
    for (WORD r = DosFindFirst((dir + "\\QIVMMS.*").c_str(), DOSATTR_DIRECTORY, &folder); r == 0;
         r = DosFindNext(&folder)) {
        DOSFINDDATA file{};
        for (WORD f = DosFindFirst((dir + "\\" + folder.name + "\\TMPD*.$$$").c_str(), 0, &file); f == 0;
             f = DosFindNext(&file))
            ++count;
    }
    return count;
}

// What a test must give back: the manager's slots and locks, global blocks and open files.
struct Held {
    int slots = 0, locks = 0, sets = 0;
    unsigned globals = 0;
    int files = 0;
    friend bool operator==(const Held&, const Held&) = default;
};

} // namespace mmstest

namespace mmstest {

// The lowest free slot, lock id and line set, seen through the exports, with the global blocks and files.
inline Held Snapshot()
{
    Held held;
    const MHANDLE probe = QIV_MMS_GMALLOC(16, 0, MMS_ZEROINIT);
    held.slots = IsFailure(probe) ? -1 : MmsSlot(probe);
    GMLOCKINFO lock{};
    QIV_MMS_GMLOCK(probe, 0, &lock);
    held.locks = lock.wLockId;
    QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_UNCHANGED);
    QIV_MMS_GMFREE(probe);
    if (mms::OwnedImage image = MakeImage(8, 1, 1)) {
        std::vector<BYTE> info(LockLinesInfoSize(1));
        auto* out = reinterpret_cast<LOCKLINESINFO*>(info.data());
        QIV_MMS_LOCKLINES(image.get(), 0, 1, out);
        held.sets = out->wSetId;
        QIV_MMS_UNLOCKLINES(static_cast<WORD>(out->wSetId), MMS_UNCHANGED);
    }
    held.globals = win::testing::CountKernelObjects().globalBlocks;
    held.files = TempFilesOnDisk() + static_cast<int>(win::testing::CountKernelObjects().openFiles);
    return held;
}

inline std::ostream& operator<<(std::ostream& out, const Held& h)
{
    return out << "{slot " << h.slots << ", lock " << h.locks << ", set " << h.sets << ", globals " << h.globals
               << ", files " << h.files << "}";
}

// A test that gives back all it took: its message boxes are taken instead of shown, and at its end the manager,
// the global heap and the files hold what they held at its start.
class LeakCheckedTest : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::TakeMessageBoxes();
        before_ = Snapshot();
    }
    void TearDown() override
    {
        win::testing::ResetTestHooks();
        EXPECT_EQ(Snapshot(), before_) << "a block, lock, line set, global block or file was left behind";
    }

private:
    Held before_;
};

} // namespace mmstest
