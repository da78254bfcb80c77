// The block store against a plain byte vector, in memory, in temporary files and across migration, with its
// piece geometry, locks and limits.
#include "mms_fixture.h"

#include <random>

namespace {

using namespace mmstest;

// Runs random and hand-picked sequences of block calls and compares every result with what a plain
// byte vector would give. A block is allocated with a piece size, read and written at a moving
// position or through locks on single pieces, and resized, which can hand back a different handle.
// A MemoryBallast takes memory away, so that the same calls run on blocks kept in files. Most
// tests use their handles in one order: allocate, use, give back every lock, free. The limits,
// failures and message boxes are checked with blocks made for the purpose.
class BlockStore : public LeakCheckedTest {};

// Reads a block from its start in portions, because GMREAD counts in a WORD: 400,000 bytes take
// six reads of 60,000 and one of 40,000. It leaves the block's position at the end, so a caller
// must seek before its next read or write. A short read is reported but still counted as done, so
// the loop ends.
std::vector<BYTE> ReadAll(MHANDLE h, DWORD size)
{
    std::vector<BYTE> bytes(size);
    QIV_MMS_GMSEEK(h, 0, MMS_SEEK_SET);
    for (DWORD done = 0; done < size;) {
        const WORD n = static_cast<WORD>(std::min<DWORD>(size - done, 60000));
        EXPECT_EQ(QIV_MMS_GMREAD(h, n, bytes.data() + done), n);
        done += n;
    }
    return bytes;
}

// Random seeks, reads, writes, locks with writes through the pointer, and resizes, checked against a vector.
void RandomOperations(MHANDLE& h, std::vector<BYTE>& model, WORD pieceSize, std::mt19937& random, int steps)
{
    // Gives a number from 0 to bound - 1. A bound of 0 gives 0, because bound - 1 would wrap to
    // the largest DWORD.
    auto pick = [&](DWORD bound) { return bound ? std::uniform_int_distribution<DWORD>(0, bound - 1)(random) : 0; };
    for (int step = 0; step < steps; ++step) {
        // Taken anew at each step, since a resize in an earlier step changes it.
        const DWORD size = static_cast<DWORD>(model.size());
        switch (pick(5)) {
        case 0: { // write at a random place
            const DWORD at = pick(size);
            // With pieces of 1000 bytes this is up to 2999 bytes, which can touch four pieces when
            // the write starts at the last byte of one.
            const WORD n = static_cast<WORD>(pick(3 * pieceSize));
            std::vector<BYTE> data(n);
            for (BYTE& b : data)
                b = static_cast<BYTE>(pick(256));
            ASSERT_EQ(QIV_MMS_GMSEEK(h, static_cast<LONG>(at), MMS_SEEK_SET), at);
            const DWORD written = QIV_MMS_GMWRITE(h, n, data.data());
            // A write is cut at the end of the block: 100 bytes at 4990 of 5000 write 10, and the
            // model changes by the same 10.
            const DWORD expected = std::min<DWORD>(n, size - at);
            ASSERT_EQ(written, expected);
            std::copy_n(data.begin(), expected, model.begin() + at);
            break;
        }
        case 1: { // read at a random place, relative to the end
            // The bound size + 1 lets the seek reach both ends: 0 is the end, where nothing can be
            // read, and size is the start. The distance back is also the number of bytes left to
            // read.
            const DWORD back = pick(size + 1);
            ASSERT_EQ(QIV_MMS_GMSEEK(h, -static_cast<LONG>(back), MMS_SEEK_END), size - back);
            const WORD n = static_cast<WORD>(pick(2 * pieceSize + 7));
            std::vector<BYTE> data(n, 0xEE);
            const DWORD got = QIV_MMS_GMREAD(h, n, data.data());
            ASSERT_EQ(got, std::min<DWORD>(n, back));
            ASSERT_TRUE(std::equal(data.begin(), data.begin() + got, model.begin() + (size - back)));
            break;
        }
        case 2: { // lock a piece, change it through the pointer, read it back through GMREAD while locked
            if (!size)
                break;
            const DWORD at = pick(size);
            GMLOCKINFO lock{};
            ASSERT_EQ(QIV_MMS_GMLOCK(h, at, &lock), 0u);
            ASSERT_GE(lock.wLockId, 0);
            // A lock reaches to the end of its piece or of the block, whichever comes first. At
            // 1234 of 5000 bytes in pieces of 1000, that is 766 bytes.
            ASSERT_EQ(lock.wAvail, std::min<DWORD>(pieceSize - at % pieceSize, size - at));
            ASSERT_TRUE(std::equal(lock.lpData, lock.lpData + lock.wAvail, model.begin() + at));
            // At least one byte and at most wAvail, so writing through the pointer stays inside
            // the locked piece.
            const WORD n = static_cast<WORD>(1 + pick(lock.wAvail));
            for (WORD i = 0; i < n; ++i)
                model[at + i] = lock.lpData[i] = static_cast<BYTE>(pick(256));
            std::vector<BYTE> seen(n);
            QIV_MMS_GMSEEK(h, static_cast<LONG>(at), MMS_SEEK_SET);
            ASSERT_EQ(QIV_MMS_GMREAD(h, n, seen.data()), n);
            ASSERT_TRUE(std::equal(seen.begin(), seen.end(), model.begin() + at)) << "a read sees the lock's bytes";
            // MMS_CHANGED is needed here: for a block in a file, unlocking as unchanged would drop
            // the new bytes and the model would no longer agree.
            ASSERT_EQ(QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_CHANGED), 1);
            break;
        }
        case 3: { // resize, keeping every byte that stays, new bytes zero
            // Never 0, since that would free the block. The second bound lets a block that has
            // shrunk to a few bytes grow again to as much as four pieces.
            const DWORD newSize = 1 + pick(std::max<DWORD>(2 * size, 4 * pieceSize));
            const MHANDLE moved = QIV_MMS_GMREALLOC(h, newSize, MMS_REALLOC_KEEPPIECES);
            ASSERT_FALSE(IsFailure(moved));
            ASSERT_NE(moved, 0u);
            // The handle is a reference parameter because a resize may move the block and end the
            // old handle; the caller must free the new one.
            h = moved;
            model.resize(newSize, 0);
            break;
        }
        // One step in five, on average, compares the whole block, so damage outside the bytes just
        // touched is noticed near the step that did it.
        default: ASSERT_EQ(ReadAll(h, size), model); break;
        }
    }
    // Catches a change made by the last steps. A failed ASSERT leaves only this function, and the
    // caller goes on to free its block.
    ASSERT_EQ(ReadAll(h, static_cast<DWORD>(model.size())), model);
}

TEST_F(BlockStore, RandomOperationsAgreeWithAByteVectorInMemoryAndInFiles)
{
    for (const bool onDisk : {false, true}) {
        std::mt19937 random(onDisk ? 7 : 3);
        const WORD pieceSize = 1000;
        // Must exist before the allocation, because the free memory at that moment decides where
        // the block goes.
        MemoryBallast ballast(onDisk);
        MHANDLE h = QIV_MMS_GMALLOC(5000, pieceSize, MMS_ZEROINIT);
        ASSERT_FALSE(IsFailure(h));
        EXPECT_EQ(MmsKind(h), onDisk ? MMS_KIND_FILE : MMS_KIND_MEMORY);
        std::vector<BYTE> model(5000, 0);
        RandomOperations(h, model, pieceSize, random, 400);
        // The resizes in between must not have moved the block to the other kind of storage.
        EXPECT_EQ(MmsKind(h), onDisk ? MMS_KIND_FILE : MMS_KIND_MEMORY);
        EXPECT_EQ(QIV_MMS_GMFREE(h), 1);
    }
}

TEST_F(BlockStore, AMemoryBlockThatCannotGrowMovesToAFileWithAllItsData)
{
    std::mt19937 random(11);
    // Five pieces, the last of 200 bytes, so the move to a file also has to carry a partly filled
    // piece.
    MHANDLE h = QIV_MMS_GMALLOC(3000, 700, 0);
    ASSERT_EQ(MmsKind(h), MMS_KIND_MEMORY);
    std::vector<BYTE> model(3000);
    for (BYTE& b : model)
        b = static_cast<BYTE>(random());
    QIV_MMS_GMWRITE(h, 3000, model.data());
    {
        // Memory becomes short only now, so the block starts in memory and it is the growth that
        // finds no room.
        MemoryBallast ballast;
        const MHANDLE moved = QIV_MMS_GMREALLOC(h, 400000, MMS_REALLOC_KEEPPIECES);
        ASSERT_FALSE(IsFailure(moved));
        EXPECT_EQ(MmsKind(moved), MMS_KIND_FILE);
        EXPECT_NE(moved, h);
        EXPECT_EQ(QIV_MMS_GMFREE(h), 0) << "the old handle is dead";
        h = moved;
        model.resize(400000, 0);
        EXPECT_EQ(ReadAll(h, 400000), model);
        // The moved block must also take further writes, locks and resizes, with its piece size
        // still 700.
        RandomOperations(h, model, 700, random, 100);
    }
    EXPECT_EQ(QIV_MMS_GMFREE(h), 1);
}

TEST_F(BlockStore, OneBlockResizeKeepsTheDataOfEveryPiece)
{
    const MHANDLE h = QIV_MMS_GMALLOC(3000, 1000, 0);
    std::vector<BYTE> model(3000);
    // Bytes at the same offset in neighbouring pieces differ by 7000 mod 256 = 88, so pieces
    // joined in the wrong order would show.
    for (size_t i = 0; i < model.size(); ++i)
        model[i] = static_cast<BYTE>(i * 7);
    QIV_MMS_GMWRITE(h, 3000, model.data());
    const MHANDLE one = QIV_MMS_GMREALLOC(h, 5000, MMS_REALLOC_ONEBLOCK);
    ASSERT_EQ(one, h);
    model.resize(5000, 0);
    EXPECT_EQ(ReadAll(one, 5000), model);
    GMLOCKINFO lock{};
    QIV_MMS_GMLOCK(one, 4000, &lock);
    EXPECT_EQ(lock.wAvail, 1000) << "one piece of the whole size";
    EXPECT_EQ(QIV_MMS_GMREALLOC(one, 6000, 0), FailureResult(MMS_ERR_LOCKED)) << "a locked block keeps its place";
    QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_UNCHANGED);
    // 70,000 is more than a WORD can count, so it cannot be one piece. The refusal leaves the
    // block alive, and the free below succeeds.
    EXPECT_EQ(QIV_MMS_GMREALLOC(one, 70000, MMS_REALLOC_ONEBLOCK), FailureResult(MMS_ERR_PARAMETER));
    EXPECT_EQ(QIV_MMS_GMFREE(one), 1);
}

TEST_F(BlockStore, PiecesLocksAndPositionsFollowTheGeometry)
{
    // Piece size 0 gives pieces of 65,535 bytes: 200,000 is three of them and 3,395 bytes. Offset
    // 131,070 is therefore the first byte of the third piece.
    const MHANDLE h = QIV_MMS_GMALLOC(200000, 0, MMS_ZEROINIT);
    GMLOCKINFO a{}, b{}, c{}, end{};
    ASSERT_EQ(QIV_MMS_GMLOCK(h, 131070, &a), 0u);
    EXPECT_EQ(a.wAvail, 65535);
    ASSERT_EQ(QIV_MMS_GMLOCK(h, 199999, &b), 0u);
    EXPECT_EQ(b.wAvail, 1) << "the last piece holds 3,395 bytes";
    ASSERT_EQ(QIV_MMS_GMLOCK(h, 131071, &c), 0u);
    EXPECT_EQ(c.wLockId, a.wLockId) << "the same piece has one lock";
    EXPECT_EQ(c.lpData, a.lpData + 1);
    // An offset equal to the size is no error: the call succeeds but returns the id -1, no pointer
    // and no bytes. A caller has to look at the id or at wAvail before using the pointer.
    EXPECT_EQ(QIV_MMS_GMLOCK(h, 200000, &end), 0u);
    EXPECT_EQ(end.wLockId, -1);
    EXPECT_EQ(end.lpData, nullptr);
    EXPECT_EQ(end.wAvail, 0);
    // 0xFFFF is the id -1 as a WORD, so the empty lock from the end of the block can be given back
    // like a real one. 931 is one past the last lock, as the ids count from 0.
    EXPECT_EQ(QIV_MMS_GMUNLOCK(0xFFFF, MMS_CHANGED), 1);
    EXPECT_EQ(QIV_MMS_GMUNLOCK(931, MMS_CHANGED), 0);

    // A locked block is refused silently, one lock given up each time, until it can go.
    EXPECT_EQ(QIV_MMS_GMUNLOCK(static_cast<WORD>(c.wLockId), MMS_UNCHANGED), 1);
    // Three locks were taken and one was given back. The first two frees use up the remaining two,
    // and the third finds the block unlocked.
    EXPECT_EQ(QIV_MMS_GMFREE(h), 0);
    EXPECT_EQ(QIV_MMS_GMFREE(h), 0);
    EXPECT_EQ(QIV_MMS_GMFREE(h), 1);
    EXPECT_EQ(QIV_MMS_GMUNLOCK(static_cast<WORD>(a.wLockId), MMS_UNCHANGED), 0) << "already released";
    EXPECT_TRUE(win::testing::TakeMessageBoxes().empty());
}

TEST_F(BlockStore, SequentialReadsAdvanceAndStopAtTheEnd)
{
    for (const bool onDisk : {false, true}) {
        MemoryBallast ballast(onDisk);
        // Pieces of 8, 8 and 4 bytes. The first read below covers bytes 10 to 13, inside the
        // second piece; the next covers 14 to 17 and crosses into the third.
        const MHANDLE h = QIV_MMS_GMALLOC(20, 8, 0);
        BYTE bytes[20];
        for (int i = 0; i < 20; ++i)
            bytes[i] = static_cast<BYTE>(i);
        EXPECT_EQ(QIV_MMS_GMWRITE(h, 20, bytes), 20u);
        EXPECT_EQ(QIV_MMS_GMSEEK(h, 10, MMS_SEEK_SET), 10u);
        BYTE got[4];
        EXPECT_EQ(QIV_MMS_GMREAD(h, 4, got), 4u);
        EXPECT_EQ(got[0], 10);
        EXPECT_EQ(got[3], 13);
        EXPECT_EQ(QIV_MMS_GMREAD(h, 4, got), 4u);
        EXPECT_EQ(got[0], 14);
        // From position 18, a seek past the end stops at 20; the later one by -100 stops at 0 in
        // the same way.
        EXPECT_EQ(QIV_MMS_GMSEEK(h, 100, MMS_SEEK_CUR), 20u);
        EXPECT_EQ(QIV_MMS_GMREAD(h, 4, got), 0u);
        EXPECT_EQ(QIV_MMS_GMWRITE(h, 4, got), 0u) << "a block never grows by writing";
        EXPECT_EQ(QIV_MMS_GMSEEK(h, -100, MMS_SEEK_CUR), 0u);
        EXPECT_EQ(QIV_MMS_GMREALLOC(h, 20, 0), h);
        EXPECT_EQ(QIV_MMS_GMREALLOC(h, 0, 0), 0u);
        EXPECT_EQ(QIV_MMS_GMREAD(h, 4, got), FailureResult(MMS_ERR_MHANDLE)) << "size 0 frees the block";
    }
}

TEST_F(BlockStore, BadHandlesAndSizesAreRefusedSilently)
{
    BYTE b = 0;
    GMLOCKINFO lock{};
    // None of these was returned by an allocation. The calls refuse in different ways: reading and
    // locking return an error result, while freeing and resizing return 0.
    for (const MHANDLE bad : {MHANDLE{0}, MAKELONG(0, 3), MAKELONG(2291, 2), MAKELONG(5, 1), MAKELONG(5, 2)}) {
        EXPECT_EQ(QIV_MMS_GMREAD(bad, 1, &b), FailureResult(MMS_ERR_MHANDLE)) << bad;
        EXPECT_EQ(QIV_MMS_GMLOCK(bad, 0, &lock), FailureResult(MMS_ERR_MHANDLE)) << bad;
        EXPECT_EQ(QIV_MMS_GMFREE(bad), 0) << bad;
        EXPECT_EQ(QIV_MMS_GMREALLOC(bad, 10, 0), 0u) << bad;
    }
    EXPECT_EQ(QIV_MMS_GMALLOC(0, 0, 0), FailureResult(MMS_ERR_PARAMETER));
    EXPECT_EQ(QIV_MMS_GMALLOC(0xFFFFFFFF, 1, 0), FailureResult(MMS_ERR_PARAMETER)) << "more pieces than a word holds";
    EXPECT_TRUE(win::testing::TakeMessageBoxes().empty());
}

TEST_F(BlockStore, TheSlotAndLockTablesHaveTheirLimits)
{
    std::vector<MHANDLE> blocks;
    for (;;) {
        // Four bytes each, so that the slots run out before memory does.
        const MHANDLE h = QIV_MMS_GMALLOC(4, 0, 0);
        if (IsFailure(h)) {
            EXPECT_EQ(h, FailureResult(MMS_ERR_NOFREEMHANDLE));
            break;
        }
        blocks.push_back(h);
    }
    // The probe of the fixture does not hold a block, so every slot was free.
    EXPECT_EQ(blocks.size(), 2291u);
    auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No free mhandle.");

    std::vector<GMLOCKINFO> locks;
    // Each block is a single piece and so needs a lock of its own. With 2291 blocks for 931 locks,
    // the lock table fills first.
    for (MHANDLE h : blocks) {
        GMLOCKINFO lock{};
        const DWORD r = QIV_MMS_GMLOCK(h, 0, &lock);
        if (IsFailure(r)) {
            EXPECT_EQ(r, FailureResult(MMS_ERR_NOFREELOCK));
            break;
        }
        locks.push_back(lock);
    }
    EXPECT_EQ(locks.size(), 931u);
    boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No free handle of lock memory.");
    // The locks go first, because GMFREE refuses a block that is still locked.
    for (const GMLOCKINFO& lock : locks)
        QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_UNCHANGED);
    for (MHANDLE h : blocks)
        QIV_MMS_GMFREE(h);
}

TEST_F(BlockStore, BlocksStayInMemoryOnlyWithTheReserveLeftOver)
{
    // 100,000 bytes make two pieces, so need is 100,000 + 6 + 393,216 = 493,222. One byte less
    // free memory sends the block to a file.
    const DWORD size = 100000, need = size + 2 * (2 + 1) + 0x60000;
    for (const DWORD leave : {need - 1, need + 0x1000}) {
        MemoryBallast ballast(true, leave);
        ASSERT_EQ(GetFreeSpace(0), leave);
        const MHANDLE h = QIV_MMS_GMALLOC(size, 0, 0);
        EXPECT_EQ(MmsKind(h), leave < need ? MMS_KIND_FILE : MMS_KIND_MEMORY) << leave;
        QIV_MMS_GMFREE(h);
    }
    DWORD free = 0;
    // Drives count from 1 for A:, so 3 is C:.
    win::testing::SetFreeDiskSpace(3, 123456789);
    EXPECT_EQ(QIV_MMS_GETMAXTEMPFREESPACE(&free), 1);
    EXPECT_EQ(free, 123456789u) << "the primary directory lies on C:";
}

TEST_F(BlockStore, AFileBlockThatCannotBeWrittenLeavesNothingAndSaysSo)
{
    MemoryBallast ballast;
    win::testing::FailWrite(1);
    // The ballast forces a file, and the allocation itself already writes to it, so the failure
    // comes back from this call and not from a later write.
    const MHANDLE h = QIV_MMS_GMALLOC(100000, 0, 0);
    EXPECT_EQ(h, FailureResult(ERR_WRITE));
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Can't write the file '"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("TMPD0000.$$$"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].caption, "QIVMMS");
}

TEST_F(BlockStore, ChangesOfALockedFilePieceReachTheFileOnlyWhenAnUnlockSaysSo)
{
    MemoryBallast ballast;
    const MHANDLE h = QIV_MMS_GMALLOC(100, 50, MMS_ZEROINIT);
    ASSERT_EQ(MmsKind(h), MMS_KIND_FILE);
    GMLOCKINFO lock{};
    QIV_MMS_GMLOCK(h, 60, &lock);
    lock.lpData[0] = 42;
    QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_UNCHANGED);
    QIV_MMS_GMLOCK(h, 60, &lock);
    EXPECT_EQ(lock.lpData[0], 0) << "unchanged: the file was not written";
    lock.lpData[0] = 43;
    // Offsets 60 and 55 lie in the same piece, bytes 50 to 99, so this second lock has the id of
    // the first. That is why overwriting the structure loses nothing and both unlocks can use it.
    QIV_MMS_GMLOCK(h, 55, &lock);
    QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_CHANGED);
    QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_UNCHANGED);
    BYTE b = 0;
    QIV_MMS_GMSEEK(h, 60, MMS_SEEK_SET);
    QIV_MMS_GMREAD(h, 1, &b);
    EXPECT_EQ(b, 43) << "one unlock said changed, so the last one wrote the piece back";
    QIV_MMS_GMFREE(h);
}

} // namespace
