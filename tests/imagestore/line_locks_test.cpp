// Line locks: clipping, pieces, the negative count, the set limit, and what reaches a temporary file.
#include "mms_fixture.h"

namespace {

using namespace mmstest;

// Does not check for leftover message boxes; the test that expects some takes them itself.
class LineLocks : public LeakCheckedTest {};

// The lines that a lock of (first, count) fills, as offsets into the pixel block.
std::vector<long> Locked(MHANDLE image, int first, int count, int* setId = nullptr)
{
    // The sign of the count only gives the direction, so room is needed for its absolute value.
    std::vector<BYTE> info(LockLinesInfoSize(static_cast<std::size_t>(std::abs(count))));
    auto* out = reinterpret_cast<LOCKLINESINFO*>(info.data());
    EXPECT_EQ(QIV_MMS_LOCKLINES(image, static_cast<std::int16_t>(first), static_cast<std::int16_t>(count), out), 0u);
    std::vector<long> lines;
    const IMGHEADER h = [&] {
        IMGHEADER header{};
        QIV_MMS_GETIMGHEADER(image, &header);
        return header;
    }();
    // The set must stay locked during this search: a second lock of the same piece then yields the
    // same address, which is what makes the pointers comparable.
    for (int i = 0; i < out->wLines; ++i) {
        // Each pointer is the block's bytes at line x wOneLineByte: find the line by reading it back.
        GMLOCKINFO piece{};
        bool found = false;
        for (int line = 0; line < h.wHeight && !found; ++line) {
            QIV_MMS_GMLOCK(h.mhBits, DWORD(line) * h.wOneLineByte, &piece);
            if (piece.lpData == LockLinesPointers(out)[i]) {
                lines.push_back(line);
                found = true;
            }
            // Each probe is given back at once, or a search over many lines would use up the
            // locks.
            QIV_MMS_GMUNLOCK(static_cast<WORD>(piece.wLockId), MMS_UNCHANGED);
        }
        EXPECT_TRUE(found) << "pointer " << i;
    }
    if (setId)
        *setId = out->wSetId;
    // A range wholly outside the image leaves the id at -1, and then there is nothing to unlock.
    if (out->wSetId >= 0)
        QIV_MMS_UNLOCKLINES(static_cast<WORD>(out->wSetId), MMS_UNCHANGED);
    return lines;
}

TEST_F(LineLocks, RangesAreClippedAndCountedBackwards)
{
    mms::OwnedImage image = MakeImage(24, 1000, 100);
    ASSERT_EQ(QIV_MMS_NUMLOCKLINES(image.get()), 21);
    // Pieces hold 21 lines, so this range runs from the first piece (0 to 20) into the second.
    EXPECT_EQ(Locked(image.get(), 15, 10), (std::vector<long>{15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(Locked(image.get(), 95, 10), (std::vector<long>{95, 96, 97, 98, 99}));
    int set = 0;
    // A start just below the image is no error: the call succeeds with no lines and no set.
    EXPECT_TRUE(Locked(image.get(), 100, 1, &set).empty());
    EXPECT_EQ(set, -1);
    // The range is -3 to 1, and the part above the image is dropped rather than moved down.
    EXPECT_EQ(Locked(image.get(), -3, 5), (std::vector<long>{0, 1}));
    // A negative count takes the lines before the first one, which is itself left out; the
    // pointers still come in ascending order.
    EXPECT_EQ(Locked(image.get(), 10, -4), (std::vector<long>{6, 7, 8, 9}));
    EXPECT_EQ(QIV_MMS_NUMLOCKLINES(0), -1);

    // A count of 0 inside the image is a set of no lines, and it holds no piece.
    const Held free = Snapshot();
    std::vector<BYTE> info(LockLinesInfoSize(1));
    auto* out = reinterpret_cast<LOCKLINESINFO*>(info.data());
    ASSERT_EQ(QIV_MMS_LOCKLINES(image.get(), 10, 0, out), 0u);
    EXPECT_GE(out->wSetId, 0);
    EXPECT_EQ(out->wLines, 0);
    // Only the lock ids are compared, since the set still held moves the lowest free set id.
    EXPECT_EQ(Snapshot().locks, free.locks);
    EXPECT_EQ(QIV_MMS_UNLOCKLINES(static_cast<WORD>(out->wSetId), MMS_CHANGED), 0u);
}

TEST_F(LineLocks, LinesOfOnePieceShareALockAndTheBlockFormStopsAtThePiece)
{
    mms::OwnedImage image = MakeImage(24, 1000, 100);
    std::vector<BYTE> info(LockLinesInfoSize(10));
    auto* out = reinterpret_cast<LOCKLINESINFO*>(info.data());
    ASSERT_EQ(QIV_MMS_LOCKLINES(image.get(), 15, 10, out), 0u);
    BYTE* const* lines = LockLinesPointers(out);
    EXPECT_EQ(lines[4] + 3000, lines[5]) << "lines 19 and 20 lie in one piece";
    EXPECT_NE(lines[5] + 3000, lines[6]) << "line 21 starts the next piece";
    QIV_MMS_UNLOCKLINES(static_cast<WORD>(out->wSetId), MMS_UNCHANGED);

    ASSERT_EQ(QIV_MMS_LOCKLINEBLOCK(image.get(), 15, 10, out), 0u);
    EXPECT_EQ(out->wLines, 6) << "lines 15 to 20";
    QIV_MMS_UNLOCKLINES(static_cast<WORD>(out->wSetId), MMS_UNCHANGED);
    ASSERT_EQ(QIV_MMS_LOCKLINESBFBK(image.get(), 10, 5, 15, out), 0u);
    EXPECT_EQ(out->wLines, 6) << "first 15, ten lines asked";
    QIV_MMS_UNLOCKLINES(static_cast<WORD>(out->wSetId), MMS_UNCHANGED);
    ASSERT_EQ(QIV_MMS_LOCKLINESBF(image.get(), 4, 6, 0, out), 0u);
    EXPECT_EQ(out->wLines, 10) << "first 4 + 6, count 4 + 6 + 0";
    EXPECT_EQ(LockLinesPointers(out)[9] - LockLinesPointers(out)[0], 9 * 3000) << "lines 10 to 19, one piece";
    QIV_MMS_UNLOCKLINES(static_cast<WORD>(out->wSetId), MMS_UNCHANGED);
    // There are 30 sets, numbered from 0, so 30 is the first id that cannot exist. The line after
    // it tries an id that was valid but has been given back.
    EXPECT_EQ(QIV_MMS_UNLOCKLINES(30, MMS_UNCHANGED), FailureResult(MMS_ERR_LOCKHANDLE));
    EXPECT_EQ(QIV_MMS_UNLOCKLINES(static_cast<WORD>(out->wSetId), MMS_UNCHANGED), FailureResult(MMS_ERR_LOCKHANDLE));
}

TEST_F(LineLocks, TheThirtyFirstSetIsRefusedWithAMessage)
{
    mms::OwnedImage image = MakeImage(8, 8, 40);
    // Declared after the image, so the sets are given back before the image is freed.
    std::vector<mms::LockedLines> held;
    for (int i = 0; i < 30; ++i) {
        held.emplace_back(image.get(), i, 1, mms::Access::Read);
        ASSERT_TRUE(held.back());
    }
    mms::LockedLines extra(image.get(), 0, 1, mms::Access::Read);
    EXPECT_EQ(extra.failure(), FailureResult(MMS_ERR_NOFREELOCK));
    // The set is taken before the range is looked at, so a range below the image is refused as well.
    std::vector<BYTE> info(LockLinesInfoSize(1));
    auto* out = reinterpret_cast<LOCKLINESINFO*>(info.data());
    EXPECT_EQ(QIV_MMS_LOCKLINES(image.get(), 40, 1, out), FailureResult(MMS_ERR_NOFREELOCK));
    EXPECT_EQ(out->wSetId, -1);
    const auto boxes = win::testing::TakeMessageBoxes();
    // One box for each of the two refusals, the guard's and the direct call's.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "No free handle of lock memory.");
    EXPECT_EQ(boxes[1].text, boxes[0].text);
}

TEST_F(LineLocks, ChangesReachATemporaryFileOnlyWhenUnlockedAsChanged)
{
    MemoryBallast ballast;
    mms::OwnedImage image = MakeImage(8, 16, 50);
    // In memory the dropped changes below would simply stay, so the test means something only for
    // a block in a file.
    ASSERT_EQ(MmsKind(HeaderOf(image.get()).mhBits), MMS_KIND_FILE);
    {
        // Each guard has its own scope, because the piece must be fully unlocked before the next
        // lock can show what the file holds.
        mms::LockedLines lines(image.get(), 10, 3, mms::Access::Read);
        lines[1][0] = 99;
    }
    {
        mms::LockedLines lines(image.get(), 11, 1, mms::Access::Read);
        EXPECT_EQ(lines[0][0], 0) << "unlocked unchanged: the file kept its byte";
        lines[0][0] = 98;
    }
    {
        // Write access makes the guard unlock as changed. The value 97 differs from the dropped 99
        // and 98, so the last check shows which write arrived.
        mms::LockedLines writer(image.get(), 11, 1, mms::Access::Write);
        writer[0][0] = 97;
    }
    mms::LockedLines lines(image.get(), 11, 1, mms::Access::Read);
    EXPECT_EQ(lines[0][0], 97);
    EXPECT_EQ(lines.rowBytes(), 16u);
}

TEST_F(LineLocks, TheBatchLoopVisitsEveryLineOnceAndStopsOnEscape)
{
    mms::OwnedImage image = MakeImage(8, 3, 70);
    int calls = 0;
    // 70 lines in batches of 8 make eight full batches and one of 6, so the short last batch is
    // covered too.
    EXPECT_EQ(mms::ForEachRow(image.get(), mms::Access::Write, {.batchLines = 8},
                              [&](std::span<BYTE> row, int y) {
                                  ++calls;
                                  row[0] = static_cast<BYTE>(y);
                                  // A row spans the 3 pixel bytes, without the padding that fills
                                  // the stored line to 4.
                                  EXPECT_EQ(row.size(), 3u);
                              }),
              0u);
    EXPECT_EQ(calls, 70);
    std::vector<int> seen;
    // The image is both source and target. Each row still holds its own number from the loop
    // above, so the difference is 0 only if row and y belong together.
    EXPECT_EQ(mms::ForEachRowPair(image.get(), image.get(), {},
                                  [&](std::span<const BYTE> in, std::span<BYTE>, int y) { seen.push_back(in[0] - y); }),
              0u);
    EXPECT_EQ(seen, std::vector<int>(70, 0));

    // Posted before the loop starts, so the key is already waiting at the first poll.
    PostMessage(HWND{}, WM_KEYDOWN, VK_ESCAPE, 0);
    calls = 0;
    EXPECT_EQ(mms::ForEachBatch(image.get(), 0, 70, mms::Access::Read, {.batchLines = 10},
                                [&](mms::LockedLines&) { ++calls; }),
              mms::Aborted);
    // The first ten lines are still handled, and the other six batches are not.
    EXPECT_EQ(calls, 1) << "Escape is polled between batches";
}

} // namespace
