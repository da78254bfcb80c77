// Reading and writing the program groups.
#include "group_store.h"

#include "kernel/text.h"

#include <windows.h>

#include <cctype>

namespace progman {

std::string WindowsFile(const std::string& name)
{
    char dir[260] = {};
    GetWindowsDirectory(dir, sizeof dir);
    std::string path = dir;
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path + name;
}

namespace {

std::string Ini()
{
    return WindowsFile("PROGMAN.INI");
}

std::string Read(const char* section, const std::string& key, const std::string& file)
{
    char value[1024] = {};
    GetPrivateProfileString(section, key.c_str(), "", value, sizeof value, file.c_str());
    return value;
}

// Item lines: title, command and working directory separated by "|", which none of them holds.
std::string ItemLine(const Item& item)
{
    return item.title + "|" + item.command + "|" + item.directory;
}

Item ParseItem(const std::string& line)
{
    Item item;
    const std::size_t a = line.find('|');
    const std::size_t b = a == std::string::npos ? a : line.find('|', a + 1);
    item.title = line.substr(0, a);
    if (a != std::string::npos)
        item.command = line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b != std::string::npos)
        item.directory = line.substr(b + 1);
    return item;
}

} // namespace

std::vector<Group> LoadGroups()
{
    std::vector<Group> groups;
    for (int n = 1; n < 100; ++n) {
        const std::string file = Read("Groups", "Group" + std::to_string(n), Ini());
        if (file.empty())
            continue;
        Group group{file, Read("Group", "Title", file), {}};
        const int count = int(GetPrivateProfileInt("Group", "Items", 0, file.c_str()));
        for (int i = 1; i <= count; ++i)
            group.items.push_back(ParseItem(Read("Items", "Item" + std::to_string(i), file)));
        groups.push_back(group);
    }
    return groups;
}

Group* FindGroup(std::vector<Group>& groups, const std::string& title)
{
    for (Group& g : groups)
        if (win::kernel::SameNameIgnoringCase(g.title, title))
            return &g;
    return nullptr;
}

bool SaveGroup(const Group& group)
{
    const char* file = group.file.c_str();
    bool ok = WritePrivateProfileString("Items", nullptr, nullptr, file) != FALSE;
    ok = WritePrivateProfileString("Group", "Title", group.title.c_str(), file) && ok;
    ok = WritePrivateProfileString("Group", "Items", std::to_string(group.items.size()).c_str(), file) && ok;
    for (std::size_t i = 0; i < group.items.size(); ++i)
        ok = WritePrivateProfileString("Items", ("Item" + std::to_string(i + 1)).c_str(),
                                       ItemLine(group.items[i]).c_str(), file) &&
             ok;
    int free = 0;
    for (int n = 1; n < 100; ++n) {
        const std::string named = Read("Groups", "Group" + std::to_string(n), Ini());
        if (win::kernel::SameNameIgnoringCase(named, group.file))
            return ok;
        if (named.empty() && !free)
            free = n;
    }
    return free && WritePrivateProfileString("Groups", ("Group" + std::to_string(free)).c_str(), file, Ini().c_str()) &&
           ok;
}

std::string DefaultGroupFile(const std::string& title)
{
    std::string stem;
    for (char c : title)
        if (std::isalnum(static_cast<unsigned char>(c)) && stem.size() < 8)
            stem += char(std::toupper(static_cast<unsigned char>(c)));
    return (stem.empty() ? std::string("GROUP") : stem) + ".GRP";
}

} // namespace progman
