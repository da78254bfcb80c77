// Programs: WinExec starts a program module as a task with an instance of its own. A second instance of
// a program that is already running gets a private copy of the module, so that its statics are its own,
// as the data segments of two instances are; the libraries stay shared.
#include "export_guard.h"
#include "kernel/modules.h"
#include "kernel/objects.h"
#include "kernel/paths.h"
#include "kernel/settings.h"
#include "kernel/tasks.h"

#include <win/kernel.h>

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

// Starts programs as tasks and clears up after them. WinExec loads the module, adds a Program to
// the object table, enters it in the Programs map and starts a task that calls the program's entry
// and then EndProgram. The object table owns each Program while the map holds bare pointers, so
// the two entries have to go together. The module reference taken by LoadModuleFile is given back
// in EndProgram, or directly in WinExec when the start fails before the map entry exists.
struct Program : Instance {
    std::string commandLine;
    void* privateCopy = nullptr; // the loader's handle on a private copy of the module
    // Set only once the copy is loaded; EndProgram deletes the file after closing the handle.
    fs::path copyFile;
};

std::map<WORD, Program*>& Programs()
{
    // Allocated once and not freed, so the map is still there for code that runs during static
    // destruction.
    static auto* programs = new std::map<WORD, Program*>;
    return *programs;
}

// The instance the desktop task (a test's or the launcher's main) runs as: the executable itself.
WORD DesktopInstance()
{
    // The handle is checked on each call, so a new instance is made if the object has gone from
    // the table.
    static WORD instance = 0;
    if (instance && FindObject<Instance>(instance))
        return instance;
    static ModuleDescriptor descriptor{};
    // Static because the descriptor keeps pointers into both strings.
    static std::string name, fileName;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    fileName = self.filename().string();
    name = self.stem().string();
    for (char& c : name)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    descriptor.name = name.c_str();
    descriptor.fileName = fileName.c_str();
    descriptor.kind = ModuleKind::Program;
    const WORD module = RecordSystemModule(&descriptor);
    if (Module* m = FindObject<Module>(module))
        m->host = self;
    auto object = std::make_unique<Program>();
    object->module = module;
    instance = Objects().add(std::move(object));
    return instance;
}

// Does nothing for an instance that is not in the map, so a second call cannot release the module
// twice.
void EndProgram(WORD instance)
{
    auto& programs = Programs();
    auto it = programs.find(instance);
    if (it == programs.end())
        return;
    Program* program = it->second;
    // Everything needed below is copied out first, since the Program must not be touched after its
    // removal from the object table.
    const WORD module = program->module;
    void* copy = program->privateCopy;
    const fs::path copyFile = program->copyFile;
    programs.erase(it);
    Objects().remove(instance);
    if (copy) {
        dlclose(copy);
        std::error_code error;
        fs::remove(copyFile, error);
    }
    ReleaseModule(module);
}

// The entry of a private copy of a program module, loaded from a copy of its file.
WinMainProc LoadPrivateCopy(const Module& module, Program& program)
{
    const fs::path folder = CurrentSettings().driveC / "TEMP";
    // The process id keeps running processes apart, and n steps past copies that already exist.
    // After 1000 taken names the result is null.
    for (int n = 0; n < 1000; ++n) {
        const fs::path copy = folder / (".instance-" + std::to_string(::getpid()) + "-" + std::to_string(n) + "-" +
                                        module.host.filename().string());
        std::error_code error;
        if (fs::exists(copy, error))
            continue;
        fs::copy_file(module.host, copy, error);
        if (error)
            return nullptr;
        const WinMainProc entry = LoadCopiedProgram(copy, program.privateCopy);
        if (!entry) {
            fs::remove(copy, error);
            return nullptr;
        }
        program.copyFile = copy;
        return entry;
    }
    return nullptr;
}

} // namespace

// The instance must be in the object table but need not be in the map yet. Of several matches the
// lowest handle is returned, as the map is ordered by it; the desktop instance is not in the map
// and so does not count.
HINSTANCE PreviousInstance(HINSTANCE instance)
{
    const Instance* self = FindObject<Instance>(instance.value());
    if (!self)
        return {};
    for (const auto& [handle, program] : Programs())
        if (handle != instance.value() && program->module == self->module)
            return HINSTANCE(handle);
    return {};
}

HINSTANCE CurrentInstance()
{
    const HINSTANCE instance = TaskInstance(CurrentTaskHandle());
    return instance ? instance : HINSTANCE(DesktopInstance());
}

} // namespace win::kernel

using namespace win;
using namespace win::kernel;

HINSTANCE GetTaskDS()
{
    return edge::Guarded([&]() -> HINSTANCE { return CurrentInstance(); }, [] { return HINSTANCE{}; });
}

UINT WinExec(LPCSTR commandLine, UINT show)
{
    return edge::Guarded(
        [&]() -> UINT {
            if (!commandLine)
                return 2;
            std::string line(commandLine);
            // "  CALC /x 1" is split into the name "CALC" and the arguments "/x 1".
            const auto start = line.find_first_not_of(' ');
            if (start == std::string::npos)
                return 2;
            line = line.substr(start);
            const auto blank = line.find(' ');
            std::string name = line.substr(0, blank);
            const std::string arguments = blank == std::string::npos ? "" : line.substr(blank + 1);
            const auto folder = name.find_last_of("\\/:");
            // The dot is looked for after the last separator only, so "C:\A.B\CALC" still gets its
            // extension.
            if (name.find('.', folder == std::string::npos ? 0 : folder + 1) == std::string::npos)
                name += ".EXE";

            const WORD module = LoadModuleFile(name, true);
            // Values below 32 are error codes and not handles; they are passed on, except that 5
            // becomes 11.
            if (module < 32)
                return module == 5 ? 11 : module;
            Module* m = FindObject<Module>(module);
            if (!m || m->descriptor->kind != ModuleKind::Program || !m->descriptor->winMain) {
                ReleaseModule(module);
                return 11;
            }
            auto object = std::make_unique<Program>();
            object->module = module;
            object->commandLine = arguments;
            Program* program = object.get();
            const WORD instance = Objects().add(std::move(object));
            if (!instance) {
                ReleaseModule(module);
                return 0;
            }
            const HINSTANCE previous = PreviousInstance(HINSTANCE(instance));
            WinMainProc entry = m->descriptor->winMain;
            if (previous) {
                entry = LoadPrivateCopy(*m, *program);
                if (!entry) {
                    Objects().remove(instance);
                    ReleaseModule(module);
                    return 0;
                }
            }
            // Must come before StartTask: the task looks itself up here, and EndProgram would
            // release nothing for an instance without an entry.
            Programs()[instance] = program;
            const int shown = static_cast<int>(show);
            const HTASK task = StartTask(HINSTANCE(instance), [instance, previous, entry, shown] {
                // The command line lives in the Program, which stays until EndProgram, so the
                // pointer is valid for as long as the entry runs.
                Program* self = Programs().count(instance) ? Programs()[instance] : nullptr;
                if (self)
                    entry(HINSTANCE(instance), previous, self->commandLine.data(), shown);
                EndProgram(instance);
            });
            // The task body will not run, so EndProgram is called here to drop the instance, any
            // private copy and the module reference.
            if (!task) {
                EndProgram(instance);
                return 0;
            }
            return instance;
        },
        [] { return UINT{0}; });
}
