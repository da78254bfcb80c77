// The registration database through its calls: creating makes the keys above too, values read back through
// open keys and paths in any case, and a closed handle is refused.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Value(HKEY key, LPCSTR subKey)
{
    char text[64] = {};
    LONG size = sizeof text;
    return RegQueryValue(key, subKey, text, &size) == ERROR_SUCCESS ? text : "(none)";
}

} // namespace

TEST(Registry, KeysAreCreatedAndTheirValuesReadBack)
{
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, "Tilde.Picture"), "(none)");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, "Tilde.Picture"), "(none)") << "reading made the key";

    // Creating makes the keys above, each without a value; creating again opens what is there.
    HKEY command = 0;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "Tilde.Picture\\shell\\open\\command", &command), ERROR_SUCCESS);
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, "TILDE.PICTURE\\Shell"), "");
    HKEY top = 0, shell = 0;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "TILDE.PICTURE", &top), ERROR_SUCCESS);
    ASSERT_EQ(RegCreateKey(top, "shell", &shell), ERROR_SUCCESS);
    EXPECT_EQ(RegCreateKey(top, "shell", nullptr), ERROR_BADKEY);

    // Values below an open key, read through another key or the whole path.
    EXPECT_EQ(RegSetValue(command, "", REG_SZ, "tilde.exe %1", 0), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValue(top, "DefaultIcon", REG_SZ, "tilde.exe,0", 0), ERROR_SUCCESS);
    EXPECT_EQ(Value(shell, "open\\command"), "tilde.exe %1");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, "Tilde.Picture\\DefaultIcon"), "tilde.exe,0");
    EXPECT_EQ(RegSetValue(top, "DefaultIcon", 0, "x", 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Value(top, "DefaultIcon"), "tilde.exe,0") << "a refused value changed the key";

    // A closed handle is refused everywhere.
    for (HKEY k : {command, shell})
        EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(shell), ERROR_BADKEY);
    EXPECT_EQ(RegCreateKey(shell, "x", &command), ERROR_BADKEY);
    EXPECT_EQ(Value(shell, ""), "(none)");
    EXPECT_EQ(RegCloseKey(top), ERROR_SUCCESS);
}
