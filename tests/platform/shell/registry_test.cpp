// The registration database through its calls: opening finds only what is there, creating makes the keys above
// too, values and listings read back, and deleting takes the keys below along.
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

std::string Child(HKEY key, DWORD index)
{
    char name[64] = {};
    return RegEnumKey(key, index, name, sizeof name) == ERROR_SUCCESS ? name : "(none)";
}

} // namespace

TEST(Registry, KeysAreOpenedCreatedListedAndDeleted)
{
    HKEY key = 0;
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Tilde.Picture", &key), ERROR_BADKEY);
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Tilde.Picture", &key), ERROR_BADKEY) << "opening made the key";

    // Creating makes the keys above; opening then finds each of them, in any case.
    HKEY command = 0;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "Tilde.Picture\\shell\\open\\command", &command), ERROR_SUCCESS);
    HKEY top = 0, shell = 0;
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "TILDE.PICTURE", &top), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKey(top, "shell", &shell), ERROR_SUCCESS);
    HKEY again = 0;
    EXPECT_EQ(RegCreateKey(top, "shell", &again), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
    EXPECT_EQ(RegCreateKey(top, "shell", nullptr), ERROR_BADKEY);

    // Values below an open key, and the keys directly below one.
    EXPECT_EQ(RegSetValue(command, "", REG_SZ, "tilde.exe %1", 0), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValue(top, "DefaultIcon", REG_SZ, "tilde.exe,0", 0), ERROR_SUCCESS);
    EXPECT_EQ(Value(shell, "open\\command"), "tilde.exe %1");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, "Tilde.Picture\\DefaultIcon"), "tilde.exe,0");
    EXPECT_EQ(RegSetValue(top, "DefaultIcon", 0, "x", 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Child(top, 0), "DefaultIcon");
    EXPECT_EQ(Child(top, 1), "shell");
    EXPECT_EQ(Child(top, 2), "(none)");

    // Deleting a key takes its keys along; handles still open on them find nothing more.
    EXPECT_EQ(RegDeleteKey(top, "shell"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Tilde.Picture\\shell\\open", &key), ERROR_BADKEY);
    EXPECT_EQ(Value(command, ""), "(none)");
    EXPECT_EQ(Child(top, 0), "DefaultIcon");
    EXPECT_EQ(Child(top, 1), "(none)");
    EXPECT_EQ(RegDeleteKey(top, "shell"), ERROR_BADKEY);

    // A closed handle is refused everywhere.
    for (HKEY k : {command, shell})
        EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(shell), ERROR_BADKEY);
    EXPECT_EQ(RegOpenKey(shell, "", &key), ERROR_BADKEY);
    EXPECT_EQ(Value(shell, ""), "(none)");
    EXPECT_EQ(Child(shell, 0), "(none)");
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Tilde.Picture"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(top), ERROR_SUCCESS);
}
