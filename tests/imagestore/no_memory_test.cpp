// Memory that runs out inside the image memory manager's own lists and names: whichever allocation of a call
// fails, the call does without it or ends with ERR_NOMEMORY, says "Out of memory !" once, and leaves nothing
// behind.
#include "mms_fixture.h"

#include "failing_new.h"

#include <functional>

namespace {

using namespace mmstest;

// A new image given to the caller, or the failure result of making it.
DWORD NewImage(WORD bits, WORD width, WORD height)
{
    mms::OwnedImage made = MakeImage(bits, width, height);
    return made ? made.release() : made.failure();
}

struct Case {
    const char* name;
    std::function<DWORD()> run;      // the call; a failure result, or what undo() takes back
    std::function<void(DWORD)> undo; // gives back what a successful call made
    DWORD notMade = 0;               // besides ERR_NOMEMORY, what the call gives when its new image is not made
};

// Fails the call's first allocation, then its second, and so on until the call no longer reaches the failing
// one. Returns how many allocations the call made.
int FailEachAllocation(const Case& c)
{
    const Held before = Snapshot();
    for (long n = 0;; ++n) {
        DWORD result = 0;
        failing_new::FailAfter(n);
        result = c.run();
        failing_new::StopFailing();
        const auto boxes = win::testing::TakeMessageBoxes();
        if (!failing_new::Failed()) {
            EXPECT_FALSE(IsFailure(result)) << c.name << " without a failing allocation";
            c.undo(result);
            return static_cast<int>(n);
        }
        // Where the manager can do without the allocation (a smaller reserve piece, a temporary file) the
        // call still succeeds; otherwise it fails as out of memory.
        if (IsFailure(result)) {
            EXPECT_TRUE(result == FailureResult(ERR_NOMEMORY) || (c.notMade && result == c.notMade))
                << c.name << " gives " << std::hex << result << " at allocation " << std::dec << n;
            EXPECT_EQ(boxes.size(), 1u) << c.name << ", allocation " << n;
            if (!boxes.empty()) {
                EXPECT_EQ(boxes.front().text, "Out of memory !");
            }
        } else {
            c.undo(result);
        }
        EXPECT_EQ(Snapshot(), before) << c.name << " left something behind at allocation " << n;
    }
}

TEST(NoMemory, AFailingAllocationEndsTheCallAsOutOfMemoryAndLeavesNothing)
{
    win::testing::TakeMessageBoxes();
    mms::OwnedImage image = MakeImage(24, 300, 200);
    ASSERT_TRUE(image);
    const auto freeBlock = [](DWORD h) { QIV_MMS_GMFREE(h); };
    const auto freeImage = [](DWORD h) { QIV_MMS_FREEIMG(h); };
    std::vector<BYTE> lockInfo(LockLinesInfoSize(150));
    auto* lines = reinterpret_cast<LOCKLINESINFO*>(lockInfo.data());

    const Case cases[] = {
        {"a memory block", [] { return QIV_MMS_GMALLOC(200000, 0, 0); }, freeBlock},
        {"a grown block",
         [] {
             const MHANDLE h = QIV_MMS_GMALLOC(70000, 0, 0);
             if (IsFailure(h))
                 return h;
             const MHANDLE grown = QIV_MMS_GMREALLOC(h, 300000, 0);
             if (IsFailure(grown))
                 QIV_MMS_GMFREE(h);
             return grown;
         },
         freeBlock},
        {"an image", [] { return NewImage(24, 400, 300); }, freeImage},
        {"extra bytes",
         [] {
             const MHANDLE made = NewImage(8, 10, 10);
             if (IsFailure(made))
                 return made;
             const MHANDLE grown = QIV_MMS_EXTENDIMGINFO(made, 500);
             if (IsFailure(grown))
                 QIV_MMS_FREEIMG(made);
             return grown;
         },
         freeImage},
        {"a copy",
         [&] {
             const RECT rc{10, 10, 290, 190};
             return QIV_MMS_DUPIMG(image.get(), &rc);
         },
         freeImage, MMS_NOIMAGE},
        {"locked lines", [&] { return QIV_MMS_LOCKLINES(image.get(), 0, 150, lines); },
         [&](DWORD) { QIV_MMS_UNLOCKLINES(static_cast<WORD>(lines->wSetId), MMS_UNCHANGED); }},
    };
    for (const Case& c : cases)
        EXPECT_GT(FailEachAllocation(c), 0) << c.name << " allocates nothing, so nothing here can fail";
}

} // namespace
