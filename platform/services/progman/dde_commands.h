// The execute commands Program Manager carries out: "[CreateGroup(title[,file])]", "[ShowGroup(title,show)]"
// and "[AddItem(command[,title[,icon,index,x,y,directory]])]", several in one text. Arguments are separated
// by commas; one in double quotes may hold commas and brackets, a quote inside doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct Command {
    std::string name;
    std::vector<std::string> arguments;
};

// The commands of an execute text; false when it is not well formed.
bool ParseCommands(std::string_view text, std::vector<Command>& commands);

// Carries out the commands on the stored groups; false (with what came before kept) at the first that fails.
// `shown` receives the title of the group last created or shown.
bool Execute(const std::vector<Command>& commands, std::string& shown);

} // namespace progman
