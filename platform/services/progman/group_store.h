// Program groups as files: PROGMAN.INI in the Windows directory names each group's file in [Groups], and
// each group file holds its title and items as a profile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct Item {
    std::string title, command, directory;
};

struct Group {
    std::string file; // full DOS path
    std::string title;
    std::vector<Item> items;
};

std::vector<Group> LoadGroups();
// The group of that title (ignoring case), or null.
Group* FindGroup(std::vector<Group>& groups, const std::string& title);
// Writes the group's file and makes sure PROGMAN.INI names it; false when a write failed.
bool SaveGroup(const Group& group);
// A group file name for a new group without one: the title's first eight letters and digits and ".GRP".
std::string DefaultGroupFile(const std::string& title);

// The full DOS path of a file in the Windows directory.
std::string WindowsFile(const std::string& name);

} // namespace progman
