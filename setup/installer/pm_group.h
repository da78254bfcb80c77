// The Program Manager group: its file name, the execute commands and the choice of each item's command.
#pragma once

#include "setup_inf.h"

#include <string>
#include <string_view>

namespace setup {

// The alternative group file name for `counter` (1 to 999): the first five characters of the name before
// its extension, the counter in three digits and ".GRP" ("PICTORIX.GRP", 1 gives "PICTO001.GRP").
std::string AlternativeGroupFile(std::string_view groupFile, unsigned counter);

// A command argument as Program Manager reads it: quoted when it holds a comma, a bracket or a quote.
std::string CommandArgument(std::string_view text);

std::string CreateGroupCommand(std::string_view title, std::string_view groupFile);
std::string ShowGroupCommand(std::string_view title, int show);

// The AddItem command for a "[PM Info]" row: a program installed by a "[Files]" row is named by its
// installed directory and name (its options dropped); anything else is added whole with the installation's
// destination directory as working directory.
std::string AddItemCommand(const SETUPINFO& info, const PmRow& row, std::string_view destinationDir);

} // namespace setup
