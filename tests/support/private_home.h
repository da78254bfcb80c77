// The test or benchmark program's private home (PICTORIX_HOME), made empty for it at its start and removed at its
// end: the place for the folders and files that it makes, where no other user's folder of the same name can stand.
#pragma once

#include <filesystem>

namespace pictorix_test {

const std::filesystem::path& PrivateHome();

} // namespace pictorix_test
