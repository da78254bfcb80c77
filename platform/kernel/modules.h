// The kernel's table of loaded modules.
#pragma once

#include <functional>

#include "kernel/objects.h"

#include <win/module.h>

#include <filesystem>
#include <string>
#include <vector>

namespace win::kernel {

struct Module : KernelObject {
    static constexpr ObjectKind kKind = ObjectKind::Module;
    Module() : KernelObject(ObjectKind::Module) {}
    const ModuleDescriptor* descriptor = nullptr;
    std::filesystem::path host; // the file it was loaded from
    void* library = nullptr;    // the loader's handle, null for modules linked into the executable
    int usage = 0;
    bool pinned = false; // linked into the executable: never unloaded
    bool system = false; // part of the platform: its functions are found by name
    bool started = false;
    std::vector<WORD> imports; // modules whose usage this one holds
};

// A running program's instance: its own handle, pointing at the program's module.
struct Instance : KernelObject {
    static constexpr ObjectKind kKind = ObjectKind::Instance;
    Instance() : KernelObject(ObjectKind::Instance) {}
    WORD module = 0;
};

// The module of a module handle or of a program's instance handle.
Module* FindModule(WORD handle);
// The module of that name, without regard to case.
Module* FindModuleByName(std::string_view name);
WORD ModuleHandleOf(const Module& module);

// Registers the modules announced so far (those linked into the executable) and starts libraries in
// dependency order. False with a line on stderr when a library's entry refuses.
bool StartLinkedModules();
// Calls the exit routines of every library still loaded, the last loaded first.
void EndModules();

// Loads a module file (a library or a program) and counts it: the handle, or an error code below 32.
WORD LoadModuleFile(std::string_view name, bool allowProgram);
void ReleaseModule(WORD handle);
// Told of a module that is about to be unloaded, after a library's exit routine or a program's last
// instance: USER drops the window classes it registered, whose procedures go with it.
void SetModuleEndHandler(std::function<void(WORD module)> ended);
// Loads a copy of a program's file for a further instance: its entry, with the loader's handle in
// `library`; null when it cannot be loaded.
WinMainProc LoadCopiedProgram(const std::filesystem::path& copy, void*& library);
// The instance the running task belongs to (the executable's own for the desktop task).
HINSTANCE CurrentInstance();

// Folders searched for modules after the Windows folders (tests add theirs).
std::vector<std::filesystem::path>& ExtraModuleFolders();
// Whether bare names are looked for in the build's folder too, after every other folder.
bool& BuildFolderSearched();
// Records KERNEL, GDI and USER, which live in the platform itself.
void RegisterSystemModules();
WORD RecordSystemModule(const ModuleDescriptor* descriptor);
// Drops the found-resource handles of a module that goes away.
void ForgetModuleResources(WORD module);
Module* ModuleOfInstance(WORD instance);

unsigned CountOpenFiles();
unsigned CountLoadedLibraries();

} // namespace win::kernel
