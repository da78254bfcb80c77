// Loading, counting and unloading modules, and their ordinals tables. A module announces its descriptor
// from a constructor when the loader maps it; the kernel keeps one record per module name, holds the usage
// of the modules it imports, runs library entries in dependency order and the exit routine before the
// loader unmaps a library.
#include "kernel/modules.h"

#include "export_guard.h"
#include "kernel/module_file.h"
#include "kernel/paths.h"
#include "kernel/settings.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <system_error>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

struct Registry {
    std::deque<const ModuleDescriptor*> announced; // not yet given a record
    std::vector<WORD> order;                       // records, in the order they were loaded
    bool started = false;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// Error codes of LoadLibrary.
constexpr WORD kFileNotFound = 2;
constexpr WORD kOutOfMemory = 8;
constexpr WORD kLinkToTask = 5;
constexpr WORD kNotAModule = 11;
constexpr WORD kEntryRefused = 20;

std::string StemOf(std::string_view name)
{
    std::string base(name);
    if (const auto slash = base.find_last_of("\\/:"); slash != std::string::npos)
        base = base.substr(slash + 1);
    if (const auto dot = base.find('.'); dot != std::string::npos)
        base = base.substr(0, dot);
    return base;
}

bool HasFolder(std::string_view name)
{
    return name.find_first_of("\\/:") != std::string_view::npos;
}

// Folders searched for a bare name: the current folder, the Windows and system folders, the folder of
// the running program, and the folder the suite's modules were built into (unless a test took it away).
std::vector<fs::path> SearchFolders()
{
    std::vector<fs::path> folders;
    fs::path host;
    if (HostPathOf(CurrentDirectory(CurrentDrive()), host) == 0)
        folders.push_back(host);
    folders.push_back(CurrentSettings().driveC / "WINDOWS");
    folders.push_back(CurrentSettings().driveC / "WINDOWS" / "SYSTEM");
    if (const Module* program = FindModule(CurrentInstance().value()); program && !program->host.empty())
        folders.push_back(program->host.parent_path());
    for (const fs::path& extra : ExtraModuleFolders())
        folders.push_back(extra);
    if (BuildFolderSearched())
        folders.push_back(CurrentSettings().moduleDir);
    return folders;
}

// The host file for a name: a DOS path, or a bare file name searched for (without extension: ".DLL").
bool LocateModule(std::string_view name, fs::path& file)
{
    std::error_code error;
    if (HasFolder(name)) {
        return HostPathOf(name, file) == 0 && fs::is_regular_file(file, error);
    }
    std::string fileName(name);
    if (fileName.find('.') == std::string::npos)
        fileName += ".DLL";
    for (const fs::path& folder : SearchFolders()) {
        fs::path candidate;
        if (HostPathOf(DosPathOf(folder / fileName), candidate) == 0 && fs::is_regular_file(candidate, error)) {
            file = candidate;
            return true;
        }
    }
    return false;
}

// Maps the modules that `file` imports, and theirs, before the file itself: each is looked for beside the
// importing file and then as a bare name is, so that the host's loader, which would look in the build's
// folder, finds them mapped already. The handles go into `mapped`; the caller closes them once the file
// is mapped, which then holds its imports itself.
void MapImports(const fs::path& file, std::vector<void*>& mapped, int depth = 0)
{
    if (depth > 32)
        return;
    for (const std::string& name : ImportsOf(file)) {
        if (name.rfind("lib", 0) == 0)
            continue; // the platform and the host's own libraries
        if (void* known = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_LOCAL)) {
            dlclose(known);
            continue;
        }
        std::error_code error;
        fs::path import = file.parent_path() / name;
        if (!fs::is_regular_file(import, error) && !LocateModule(name, import))
            continue; // the host's loader reports it
        MapImports(import, mapped, depth + 1);
        if (void* library = dlopen(import.c_str(), RTLD_NOW | RTLD_LOCAL))
            mapped.push_back(library);
    }
}

WORD Record(const ModuleDescriptor* descriptor, void* library, bool pinned, bool system = false)
{
    auto module = std::make_unique<Module>();
    module->descriptor = descriptor;
    module->library = library;
    module->pinned = pinned;
    Dl_info info{};
    if (!system && dladdr(descriptor, &info) && info.dli_fname)
        module->host = fs::absolute(info.dli_fname).lexically_normal();
    const WORD handle = Objects().add(std::move(module));
    if (handle)
        TheRegistry().order.push_back(handle);
    return handle;
}

void Acquire(WORD handle);

// Gives each newly announced module a record and holds its imports; the records made, in load order.
std::vector<WORD> TakeAnnounced(bool pinned)
{
    std::vector<WORD> made;
    Registry& registry = TheRegistry();
    while (!registry.announced.empty()) {
        const ModuleDescriptor* descriptor = registry.announced.front();
        registry.announced.pop_front();
        if (FindModuleByName(descriptor->name))
            continue; // a second file of a loaded module's name; the caller drops it
        void* library = nullptr;
        if (!pinned) {
            // Own a loader handle, so that the module stays while its usage does.
            Dl_info info{};
            if (dladdr(descriptor, &info) && info.dli_fname)
                library = dlopen(info.dli_fname, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        }
        const WORD handle = Record(descriptor, library, pinned);
        if (!handle) {
            if (library)
                dlclose(library);
            continue;
        }
        made.push_back(handle);
    }
    for (WORD handle : made) {
        Module* module = FindModule(handle);
        for (const char* const* import = module->descriptor->imports; import && *import; ++import) {
            if (Module* imported = FindModuleByName(*import)) {
                const WORD importHandle = ModuleHandleOf(*imported);
                module->imports.push_back(importHandle);
                Acquire(importHandle);
            }
        }
    }
    return made;
}

void Acquire(WORD handle)
{
    if (Module* module = FindModule(handle))
        ++module->usage;
}

char gEmptyCommandLine[1] = {0};

// A function of the platform itself, found by its exact name among the platform's own dynamic symbols.
FARPROC PlatformFunction(LPCSTR name)
{
    static void* platform = [] {
        Dl_info info{};
        return dladdr(reinterpret_cast<void*>(&GetProcAddress), &info) && info.dli_fname
                   ? dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_LOCAL)
                   : nullptr;
    }();
    if (!platform)
        return nullptr;
    Dl_info info{};
    void* symbol = dlsym(platform, name);
    // Only a function that the platform itself defines.
    if (!symbol || !dladdr(symbol, &info) || info.dli_fbase == nullptr)
        return nullptr;
    Dl_info own{};
    dladdr(reinterpret_cast<void*>(&GetProcAddress), &own);
    return info.dli_fbase == own.dli_fbase ? reinterpret_cast<FARPROC>(symbol) : nullptr;
}

bool Start(Module& module)
{
    if (module.started)
        return true;
    const ModuleDescriptor& d = *module.descriptor;
    // A library whose entry refuses is not ended with its exit routine.
    if (d.kind == ModuleKind::Library && d.libMain &&
        d.libMain(HINSTANCE(ModuleHandleOf(module)), 0, gEmptyCommandLine) == FALSE)
        return false;
    module.started = true;
    return true;
}

void End(Module& module)
{
    if (!module.started)
        return;
    module.started = false;
    const ModuleDescriptor& d = *module.descriptor;
    if (d.kind == ModuleKind::Library && d.wep)
        d.wep(0); // WEP_FREE_DLL
}

} // namespace

WORD RecordSystemModule(const ModuleDescriptor* descriptor)
{
    if (Module* existing = FindModuleByName(descriptor->name))
        return ModuleHandleOf(*existing);
    const WORD handle = Record(descriptor, nullptr, true, true);
    if (Module* module = FindObject<Module>(handle)) {
        module->usage = 1;
        module->started = true;
        module->system = descriptor->exportCount == 0 && descriptor->kind == ModuleKind::Library;
    }
    return handle;
}

Module* ModuleOfInstance(WORD instance)
{
    const Instance* object = FindObject<Instance>(instance);
    return object ? FindObject<Module>(object->module) : nullptr;
}

std::vector<fs::path>& ExtraModuleFolders()
{
    static auto* folders = new std::vector<fs::path>;
    return *folders;
}

bool& BuildFolderSearched()
{
    static bool searched = true;
    return searched;
}

Module* FindModule(WORD handle)
{
    if (Module* module = FindObject<Module>(handle))
        return module;
    return ModuleOfInstance(handle);
}

Module* FindModuleByName(std::string_view name)
{
    for (WORD handle : TheRegistry().order) {
        Module* module = FindObject<Module>(handle);
        if (module && SameNameIgnoringCase(module->descriptor->name, name))
            return module;
    }
    return nullptr;
}

WORD ModuleHandleOf(const Module& module)
{
    for (WORD handle : TheRegistry().order)
        if (FindObject<Module>(handle) == &module)
            return handle;
    return 0;
}

bool StartLinkedModules()
{
    RegisterSystemModules();
    for (WORD handle : TakeAnnounced(true)) {
        Module* module = FindModule(handle);
        module->usage = std::max(module->usage, 1);
        if (!Start(*module)) {
            std::fprintf(stderr, "pictorix: the library %s failed to start\n", module->descriptor->fileName);
            return false;
        }
    }
    TheRegistry().started = true;
    return true;
}

void EndModules()
{
    auto& order = TheRegistry().order;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Module* module = FindObject<Module>(*it))
            End(*module);
}

WORD LoadModuleFile(std::string_view name, bool allowProgram)
{
    if (name.empty())
        return kFileNotFound;
    if (Module* loaded = FindModuleByName(StemOf(name))) {
        if (loaded->descriptor->kind == ModuleKind::Program && !allowProgram)
            return kLinkToTask;
        ++loaded->usage;
        return ModuleHandleOf(*loaded);
    }
    fs::path file;
    if (!LocateModule(name, file))
        return kFileNotFound;
    for (WORD handle : TheRegistry().order) {
        Module* loaded = FindObject<Module>(handle);
        std::error_code error;
        if (loaded && !loaded->host.empty() && fs::equivalent(loaded->host, file, error)) {
            if (loaded->descriptor->kind == ModuleKind::Program && !allowProgram)
                return kLinkToTask;
            ++loaded->usage;
            return handle;
        }
    }
    TheRegistry().announced.clear();
    std::vector<void*> imports;
    MapImports(file, imports);
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* why = library ? nullptr : dlerror();
    const std::string reason = why ? why : "unknown error";
    for (void* import : imports)
        dlclose(import);
    if (!library) {
        std::fprintf(stderr, "pictorix: %s is not a module: %s\n", file.c_str(), reason.c_str());
        return kNotAModule;
    }
    // The file's own descriptor is the last one announced; those before it are new imports.
    const ModuleDescriptor* own = TheRegistry().announced.empty() ? nullptr : TheRegistry().announced.back();
    if (!own) {
        // Already mapped under another name, or not a module of the suite at all.
        dlclose(library);
        return kNotAModule;
    }
    if (Module* same = FindModuleByName(own->name)) {
        TheRegistry().announced.clear();
        dlclose(library);
        ++same->usage;
        return ModuleHandleOf(*same);
    }
    if (own->kind == ModuleKind::Program && !allowProgram) {
        TheRegistry().announced.clear();
        dlclose(library);
        return kLinkToTask;
    }
    const std::vector<WORD> made = TakeAnnounced(false);
    dlclose(library); // the record holds its own loader handle now
    Module* target = FindModuleByName(own->name);
    if (!target)
        return kOutOfMemory;
    const WORD handle = ModuleHandleOf(*target);
    ++target->usage;
    for (WORD h : made) {
        Module* module = FindModule(h);
        if (module && !Start(*module)) {
            ReleaseModule(handle);
            return kEntryRefused;
        }
    }
    return handle;
}

WinMainProc LoadCopiedProgram(const fs::path& copy, void*& library)
{
    TheRegistry().announced.clear();
    library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    const ModuleDescriptor* own = TheRegistry().announced.empty() ? nullptr : TheRegistry().announced.back();
    TheRegistry().announced.clear();
    if (!own || own->kind != ModuleKind::Program || !own->winMain) {
        dlclose(library);
        library = nullptr;
        return nullptr;
    }
    return own->winMain;
}

std::function<void(WORD)>& ModuleEndHandler()
{
    static std::function<void(WORD)> handler;
    return handler;
}

void SetModuleEndHandler(std::function<void(WORD module)> ended)
{
    ModuleEndHandler() = std::move(ended);
}

void ReleaseModule(WORD handle)
{
    Module* module = FindObject<Module>(handle);
    if (!module || module->usage <= 0)
        return;
    if (--module->usage > 0 || module->pinned)
        return;
    End(*module);
    if (ModuleEndHandler())
        ModuleEndHandler()(handle);
    std::vector<WORD> imports = std::move(module->imports);
    void* library = module->library;
    auto& order = TheRegistry().order;
    order.erase(std::remove(order.begin(), order.end(), handle), order.end());
    ForgetModuleResources(handle);
    Objects().remove(handle);
    for (WORD import : imports)
        ReleaseModule(import);
    if (library)
        dlclose(library);
}

unsigned CountLoadedLibraries()
{
    unsigned n = 0;
    for (WORD handle : TheRegistry().order) {
        const Module* module = FindObject<Module>(handle);
        n += module && !module->pinned && module->descriptor->kind == ModuleKind::Library;
    }
    return n;
}

} // namespace win::kernel

using namespace win;
using namespace win::kernel;

extern "C" void PictorixAnnounceModule(const win::ModuleDescriptor* module)
{
    edge::Guarded([&] { TheRegistry().announced.push_back(module); }, [] {});
}

extern "C" void PictorixWithdrawModule(const win::ModuleDescriptor* descriptor)
{
    edge::Guarded(
        [&] {
            Registry& registry = TheRegistry();
            registry.announced.erase(std::remove(registry.announced.begin(), registry.announced.end(), descriptor),
                                     registry.announced.end());
            // A module unmapped behind the kernel's back (the process ending) leaves no record that points into it.
            for (WORD handle : registry.order) {
                Module* module = FindObject<Module>(handle);
                if (module && module->descriptor == descriptor) {
                    registry.order.erase(std::find(registry.order.begin(), registry.order.end(), handle));
                    ForgetModuleResources(handle);
                    Objects().remove(handle);
                    return;
                }
            }
        },
        [] {});
}

HINSTANCE LoadLibrary(LPCSTR name)
{
    return edge::Guarded(
        [&]() -> HINSTANCE {
            const WORD result = name ? LoadModuleFile(name, false) : kFileNotFound;
            // The suite often goes on without a library it cannot load; the reason is told all the same.
            if (result < 32) {
                const char* why = result == kFileNotFound   ? "file not found"
                                  : result == kLinkToTask   ? "a program, not a library"
                                  : result == kEntryRefused ? "its start-up failed"
                                                            : "not a module";
                std::fprintf(stderr, "pictorix: cannot load %s (%s)\n", name ? name : "(null)", why);
            }
            return HINSTANCE(result);
        },
        [] { return HINSTANCE{}; });
}

void FreeLibrary(HINSTANCE library)
{
    edge::Guarded(
        [&] {
            Module* module = FindObject<Module>(library.value());
            if (module && module->descriptor->kind == ModuleKind::Library)
                ReleaseModule(library.value());
        },
        [] {});
}

FARPROC GetProcAddress(HINSTANCE instance, LPCSTR name)
{
    const Module* module = FindModule(instance.value());
    if (!module || !name)
        return nullptr;
    const ModuleDescriptor& d = *module->descriptor;
    for (std::size_t i = 0; i < d.exportCount; ++i) {
        const ModuleExport& e = d.exports[i];
        if (IS_INTRESOURCE(name) ? e.ordinal == RESOURCE_ID(name) : SameNameIgnoringCase(e.name, name))
            return e.proc;
    }
    if (module->system && !IS_INTRESOURCE(name))
        return PlatformFunction(name);
    return nullptr;
}

HMODULE GetModuleHandle(LPCSTR name)
{
    return edge::Guarded(
        [&]() -> HMODULE {
            if (!name)
                return {};
            if (IS_INTRESOURCE(name)) // the selector form: the module of an instance
                return HMODULE(FindModule(RESOURCE_ID(name)) ? ModuleHandleOf(*FindModule(RESOURCE_ID(name))) : 0);
            const Module* module = FindModuleByName(StemOf(name));
            return module ? HMODULE(ModuleHandleOf(*module)) : HMODULE{};
        },
        [] { return HMODULE{}; });
}

int GetModuleUsage(HINSTANCE instance)
{
    const Module* module = FindModule(instance.value());
    return module ? module->usage : 0;
}

int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size)
{
    return edge::Guarded(
        [&]() -> int {
            const Module* module = FindModule(instance.value());
            if (!module || !buffer || size <= 0)
                return 0;
            const std::string dos = module->host.empty()
                                        ? std::string("C:\\WINDOWS\\SYSTEM\\") + module->descriptor->fileName
                                        : DosPathOf(module->host);
            if (dos.size() + 1 > static_cast<std::size_t>(size)) {
                buffer[0] = 0; // a path that does not fit is refused, never cut
                return 0;
            }
            std::memcpy(buffer, dos.c_str(), dos.size() + 1);
            return static_cast<int>(dos.size());
        },
        [] { return 0; });
}
