// The choices of QFORMAT's Open and Save As dialogs: types offered by image kind, the initial name from a title, the
// compressions listed and the type codes chosen.
#include <gtest/gtest.h>

#include "../../formats/qformat/dialog_choices.h"

namespace formats {
namespace {

TEST(DialogChoices, TypesOfferedByKind)
{
    EXPECT_EQ(OfferedTypes(0), 5);
    EXPECT_EQ(OfferedTypes(4), 5);
    EXPECT_EQ(OfferedTypes(5), 2); // gray: TIFF and TARGA
    EXPECT_EQ(OfferedTypes(3), 2);
    EXPECT_EQ(OfferedTypes(6), 4); // true colour: all but GIF
    EXPECT_EQ(OfferedTypes(11), 4);
}

TEST(DialogChoices, InitialNameFromTheTitle)
{
    EXPECT_EQ(InitialPattern("photo.pcx"), "*.pcx");
    EXPECT_EQ(InitialPattern("Photo.PCX [1:2]"), "*.pcx");
    EXPECT_EQ(InitialPattern("untitled"), "*.tif");
    EXPECT_EQ(InitialPattern("a.b.c"), "*.tif");
}

TEST(DialogChoices, CompressionsAndTypeCodes)
{
    EXPECT_EQ(CompressionStrings(DialogType::Tiff, 5), (std::vector<UINT>{200, 201}));
    EXPECT_EQ(CompressionStrings(DialogType::Tiff, 0), (std::vector<UINT>{200, 201, 202, 203}));
    EXPECT_EQ(CompressionStrings(DialogType::Gif, 4), (std::vector<UINT>{232}));
    EXPECT_EQ(ChosenFileType(DialogType::Gif, 0), 0x0402);
    EXPECT_EQ(ChosenFileType(DialogType::Targa, 1), 0x0105);
    EXPECT_EQ(ChosenFileType(DialogType::Tiff, 3), 0x0304);
    EXPECT_EQ(ChosenFileType(DialogType::Pcx, 0), 0x0303);
    EXPECT_EQ(BuildFilter({{"A", "*.a"}, {"B", "*.b"}}), std::string("A\0*.a\0B\0*.b\0\0", 13));
}

} // namespace
} // namespace formats
