// The string tables of every module: a module's tables, which several source files fill, give each id one text,
// so that no string shadows another of the same id.
#include "suite_modules.h"

#include <win/module.h>
#include <windows.h>

#include "kernel/modules.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

// Loads each module of kSuiteModules, walks the resource lists between the two bounds in its
// descriptor and enters every string in a map by id that starts empty for each module. A second
// entry under an id is written to one stream, which must be empty at the end, so a run reports the
// clashes of all modules together.
TEST(StringTables, NoModuleGivesOneIdTwoTexts)
{
    std::ostringstream faults;
    int strings = 0;
    for (const char* file : kSuiteModules) {
        const WORD handle = win::kernel::LoadModuleFile(file, true);
        // Win16 loading answers an error code below 32, so 32 is the smallest module handle.
        ASSERT_GE(handle, 32) << file << " does not load";
        const win::kernel::Module* module = win::kernel::FindModule(handle);
        ASSERT_TRUE(module && module->descriptor) << file;
        const win::ModuleDescriptor& d = *module->descriptor;
        std::map<WORD, std::string> texts;
        for (const win::ResourceList* const* list = d.resourcesBegin; list && list != d.resourcesEnd; ++list)
            for (std::size_t i = 0; i < (*list)->count; ++i) {
                const win::ResourceEntry& e = (*list)->entries[i];
                if (e.kind != win::ResourceKind::Strings)
                    continue;
                const auto* table = static_cast<const win::StringResource*>(e.data);
                for (std::size_t k = 0; k < e.size; ++k, ++strings) {
                    // emplace keeps the first text when the id is taken, so `at` still shows the
                    // earlier one.
                    const auto [at, added] = texts.emplace(table[k].id, table[k].text);
                    if (!added)
                        faults << file << ": string " << table[k].id << " is \"" << at->second << "\" and \""
                               << table[k].text << "\"\n";
                }
            }
        win::kernel::ReleaseModule(handle);
    }
    // Without any strings the check below would pass and prove nothing.
    EXPECT_GT(strings, 0);
    EXPECT_EQ(faults.str(), "");
}

} // namespace
