// The kernel's objects behind HANDLE values. Global blocks, modules and program instances
// share one handle space, so a handle of one kind passed where another is expected finds nothing.
#pragma once

#include "kernel/handle_table.h"

#include <win/types.h>

namespace win::kernel {

enum class ObjectKind : BYTE { GlobalBlock, Module, Instance };

struct KernelObject {
    explicit KernelObject(ObjectKind k) : kind(k) {}
    virtual ~KernelObject() = default;
    const ObjectKind kind;
};

// Handles start at 32, since LoadLibrary and WinExec report failures as numbers below 32.
using ObjectTable = HandleTable<KernelObject, 32>;
ObjectTable& Objects();

template <class T>
T* FindObject(WORD handle)
{
    KernelObject* object = Objects().find(handle);
    return object && object->kind == T::kKind ? static_cast<T*>(object) : nullptr;
}

} // namespace win::kernel
