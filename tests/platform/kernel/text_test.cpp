// wsprintf, the lstr family, the Ansi family and atoms.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(Text, FormatsLikeWsprintf)
{
    char out[1024];
    // The result counts characters without the terminator: 3 + 5 + 5 + 5 for the fields and 3 for
    // the bars make 21. The sign takes up one place of the zero-padded width.
    EXPECT_EQ(wsprintf(out, "%d|%5d|%-5d|%05d", -12, 34, 56, -7), 21);
    EXPECT_STREQ(out, "-12|   34|56   |-0007");
    wsprintf(out, "%u %x %X %#x %04X", 65535u, 255u, 255u, 255u, 10u);
    EXPECT_STREQ(out, "65535 ff FF 0xff 000A");
    wsprintf(out, "%ld %lu %lx", static_cast<long>(-2000000000), 4000000000ul, 0xDEADBEEFul);
    EXPECT_STREQ(out, "-2000000000 4000000000 deadbeef");
    wsprintf(out, "%s|%.3s|%8s|%c|%%", "abc", "abcdef", "r", 'Q');
    EXPECT_STREQ(out, "abc|abc|       r|Q|%");
}

TEST(Text, FormattingStopsAtItsBuffer)
{
    std::string big(3000, 'x');
    char out[1100];
    // A nonzero mark where the terminator belongs, so that the zero found later must have been
    // written by the call: 1023 characters and the terminator make 1024 bytes.
    out[1023] = 'z';
    EXPECT_EQ(wsprintf(out, "%s", big.c_str()), 1023);
    EXPECT_EQ(out[1023], 0);
}

TEST(Text, CaseChangesTouchAsciiOnly)
{
    char text[] = "Grüße, Ärger & abc";
    AnsiUpper(text);
    EXPECT_STREQ(text, "GRüßE, ÄRGER & ABC");
    AnsiLower(text);
    EXPECT_STREQ(text, "grüße, Ärger & abc");
    // A pointer whose high part is zero stands for a single character, which comes back converted
    // in the same form.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(std::uintptr_t('q')))), 'Q');
    EXPECT_EQ(lstrcmpi("Straße", "STRAßE"), 0);
    // Case has to be folded before comparing: by raw codes 'a' (97) comes after 'A' (65) and the
    // order would be reversed.
    EXPECT_LT(lstrcmpi("abc", "ABD"), 0);
    char buffer[6];
    // The size includes the terminator, so six bytes hold five characters.
    lstrcpyn(buffer, "truncated", sizeof buffer);
    EXPECT_STREQ(buffer, "trunc");
}

TEST(Text, MulDivRoundsHalvesAwayFromZeroAndFailsWithMinusOne)
{
    struct Case {
        int number, numerator, denominator, expected;
    };
    // A result of -1 does not by itself mean failure: -1 * 1 / 2 is -0.5, which rounds to -1 as
    // well.
    const Case cases[] = {
        {10, 3, 4, 8},   // 7.5 rounds up
        {-10, 3, 4, -8}, // -7.5 rounds away from zero
        {10, -3, 4, -8},
        {-10, -3, -4, -8},
        {7, 1, 3, 2}, // 2.33 rounds down
        {5, 1, 3, 2}, // 1.67 rounds up
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {0, 5, 7, 0},
        {2000000000, 3, 4, 1500000000}, // the product needs 64 bits
        {65535, 65535, 65535, 65535},
        {12, 5, 0, -1},         // division by zero
        {2000000000, 2, 1, -1}, // too large
        {-2000000000, 2, 1, -1},
        {INT32_MIN, 1, 1, INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(Atoms, AreCountedAndCaseBlind)
{
    const ATOM atom = AddAtom("QIVMask");
    ASSERT_GE(atom, 0xC000);
    // The same atom comes back with its count raised to two, and the first spelling is kept. It
    // therefore takes two deletions to remove the name, and each returns 0 for success.
    EXPECT_EQ(AddAtom("qivmask"), atom);
    char name[32];
    EXPECT_EQ(GetAtomName(atom, name, sizeof name), 7u);
    EXPECT_STREQ(name, "QIVMask");
    EXPECT_EQ(DeleteAtom(atom), 0);
    EXPECT_EQ(GetAtomName(atom, name, sizeof name), 7u) << "still held once";
    EXPECT_EQ(DeleteAtom(atom), 0);
    EXPECT_EQ(GetAtomName(atom, name, sizeof name), 0u);
    // A name of the form "#123" stands for the number itself and is not counted, so nothing has to
    // be deleted afterwards.
    EXPECT_EQ(AddAtom("#123"), 123);
    EXPECT_EQ(GetAtomName(123, name, sizeof name), 4u);
    EXPECT_STREQ(name, "#123");
}

} // namespace
