// Parsing and carrying out Program Manager's execute commands.
#include "dde_commands.h"
#include "group_store.h"

#include "kernel/text.h"

#include <windows.h>

#include <cctype>

namespace progman {
namespace {

std::string Trim(std::string_view s)
{
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos)
        return {};
    return std::string(s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1));
}

std::string WithoutPipes(std::string text)
{
    for (char& c : text)
        if (c == '|')
            c = ' ';
    return text;
}

std::string GroupPath(const std::string& file)
{
    return file.find_first_of("\\:") != std::string::npos ? file : WindowsFile(file);
}

bool CreateGroup(const Command& c, std::string& shown)
{
    if (c.arguments.empty() || c.arguments[0].empty() || c.arguments.size() > 2)
        return false;
    std::vector<Group> groups = LoadGroups();
    shown = c.arguments[0];
    if (FindGroup(groups, shown))
        return true; // an existing group becomes the current one
    const std::string file =
        c.arguments.size() > 1 && !c.arguments[1].empty() ? c.arguments[1] : DefaultGroupFile(shown);
    return SaveGroup(Group{GroupPath(file), WithoutPipes(shown), {}});
}

bool ShowGroup(const Command& c, std::string& shown)
{
    if (c.arguments.size() != 2)
        return false;
    std::vector<Group> groups = LoadGroups();
    if (!FindGroup(groups, c.arguments[0]))
        return false;
    shown = c.arguments[0];
    return true;
}

// An item of the same title and command replaces the one there, so that a repeated installation does not
// list a program twice.
bool AddItem(const Command& c, const std::string& shown)
{
    if (c.arguments.empty() || c.arguments[0].empty() || c.arguments.size() > 7)
        return false;
    std::vector<Group> groups = LoadGroups();
    Group* group = FindGroup(groups, shown);
    if (!group)
        return false;
    Item item;
    item.command = WithoutPipes(c.arguments[0]);
    item.title = c.arguments.size() > 1 && !c.arguments[1].empty() ? WithoutPipes(c.arguments[1]) : item.command;
    if (c.arguments.size() > 6)
        item.directory = WithoutPipes(c.arguments[6]);
    for (Item& existing : group->items)
        if (win::kernel::SameNameIgnoringCase(existing.title, item.title) &&
            win::kernel::SameNameIgnoringCase(existing.command, item.command)) {
            existing = item;
            return SaveGroup(*group);
        }
    group->items.push_back(item);
    return SaveGroup(*group);
}

} // namespace

bool ParseCommands(std::string_view text, std::vector<Command>& commands)
{
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    for (skip(); i < text.size() && text[i] != '\0'; skip()) {
        if (text[i++] != '[')
            return false;
        Command command;
        const std::size_t open = text.find('(', i);
        const std::size_t close = text.find(']', i);
        if (open == std::string_view::npos || (close != std::string_view::npos && close < open)) {
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            command.name = Trim(text.substr(i, end - i));
            if (close == std::string_view::npos || command.name.empty())
                return false;
            i = close + 1;
            commands.push_back(command);
            continue;
        }
        command.name = Trim(text.substr(i, open - i));
        i = open + 1;
        for (;;) {
            skip();
            std::string argument;
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size())
                        return false;
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            argument += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    argument += text[i++];
                }
                skip();
            } else {
                const std::size_t end = text.find_first_of(",)", i);
                if (end == std::string_view::npos)
                    return false;
                argument = Trim(text.substr(i, end - i));
                i = end;
            }
            command.arguments.push_back(argument);
            if (i >= text.size())
                return false;
            if (text[i] == ',') {
                ++i;
                continue;
            }
            if (text[i] != ')')
                return false;
            ++i;
            break;
        }
        skip();
        if (i >= text.size() || text[i] != ']')
            return false;
        ++i;
        if (command.arguments.size() == 1 && command.arguments[0].empty())
            command.arguments.clear();
        commands.push_back(command);
    }
    return !commands.empty();
}

bool Execute(const std::vector<Command>& commands, std::string& shown)
{
    for (const Command& c : commands) {
        bool ok = false;
        if (win::kernel::SameNameIgnoringCase(c.name, "CreateGroup"))
            ok = CreateGroup(c, shown);
        else if (win::kernel::SameNameIgnoringCase(c.name, "ShowGroup"))
            ok = ShowGroup(c, shown);
        else if (win::kernel::SameNameIgnoringCase(c.name, "AddItem"))
            ok = AddItem(c, shown);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace progman
