// The stock cursors and icons: each number has one picture, shared by every caller and kept when a caller
// destroys it; a number or a name outside the stock ones gives none.
#include <win/kernel.h>
#include <win/user.h>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>

namespace {

POINT HotSpot(HCURSOR cursor)
{
    const HGLOBAL shape = GetCursorShape(cursor);
    WORD words[2] = {};
    if (const void* bytes = shape ? GlobalLock(shape) : nullptr) {
        std::memcpy(words, bytes, sizeof words);
        GlobalUnlock(shape);
    }
    GlobalFree(shape);
    return {words[0], words[1]};
}

// The handles of the stock pictures of one kind, each checked to stay the same when loaded again and when
// destroyed.
template <class Handle>
std::set<WORD> Stock(std::initializer_list<LPCSTR> names, Handle (*load)(HINSTANCE, LPCSTR), BOOL (*destroy)(Handle))
{
    std::set<WORD> handles;
    for (LPCSTR name : names) {
        const Handle picture = load({}, name);
        EXPECT_TRUE(picture) << RESOURCE_ID(name);
        EXPECT_EQ(load({}, name), picture);
        EXPECT_TRUE(destroy(picture));
        EXPECT_EQ(load({}, name), picture) << "destroying freed a shared picture";
        handles.insert(picture.value());
    }
    return handles;
}

} // namespace

TEST(Cursors, StockPicturesAreSharedAndKept)
{
    const std::set<WORD> cursors = Stock({IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_ICON,
                                          IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS},
                                         LoadCursor, DestroyCursor);
    const std::set<WORD> icons =
        Stock({IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}, LoadIcon, DestroyIcon);
    EXPECT_EQ(cursors.size(), 11u);
    EXPECT_EQ(icons.size(), 5u);
    for (WORD icon : icons)
        EXPECT_EQ(cursors.count(icon), 0u) << "an icon and a cursor of the same number share a picture";

    // Each cursor is its own picture: the hot spot is where it points.
    EXPECT_EQ(HotSpot(LoadCursor({}, IDC_ARROW)).x, 0);
    EXPECT_EQ(HotSpot(LoadCursor({}, IDC_IBEAM)).y, 8);
    EXPECT_EQ(HotSpot(LoadCursor({}, IDC_CROSS)).x, 7);

    EXPECT_FALSE(LoadCursor({}, MAKEINTRESOURCE(32517)));
    EXPECT_FALSE(LoadIcon({}, MAKEINTRESOURCE(32517)));
    EXPECT_FALSE(LoadIcon({}, IDC_SIZE)) << "a cursor's number is no icon";
    EXPECT_FALSE(LoadCursor({}, "ARROW"));
    EXPECT_FALSE(LoadIcon({}, nullptr));
}
