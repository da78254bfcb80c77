// Atoms: strings kept once in a table and named by 16-bit numbers (0xC000 and up), counted by their
// users; "#123" and numbers below 0xC000 are integer atoms that need no table. Local and global atoms
// are one table, since every task lives in this one process.
#include "export_guard.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr ATOM kFirstStringAtom = 0xC000;

struct AtomEntry {
    std::string name;
    unsigned count = 0;
};

struct AtomTable {
    std::map<ATOM, AtomEntry> byAtom;
    ATOM next = kFirstStringAtom;
};

AtomTable& Atoms()
{
    static auto* table = new AtomTable;
    return *table;
}

// An integer atom named by the text "#123" or by MAKEINTATOM; 0 when the name is a string.
bool IntegerAtom(LPCSTR name, ATOM& atom)
{
    if (IS_INTRESOURCE(name)) {
        atom = RESOURCE_ID(name);
        return true;
    }
    if (name[0] != '#')
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(name + 1, &end, 10);
    if (*end || value >= kFirstStringAtom || end == name + 1)
        return false;
    atom = static_cast<ATOM>(value);
    return true;
}

ATOM Find(LPCSTR name)
{
    for (const auto& [atom, entry] : Atoms().byAtom)
        if (win::kernel::SameNameIgnoringCase(entry.name, name))
            return atom;
    return 0;
}

} // namespace

ATOM AddAtom(LPCSTR name)
{
    return edge::Guarded(
        [&]() -> ATOM {
            ATOM atom = 0;
            if (!name)
                return 0;
            if (IntegerAtom(name, atom))
                return atom < kFirstStringAtom ? atom : 0;
            const std::size_t length = std::strlen(name);
            if (length == 0 || length > 255)
                return 0;
            AtomTable& t = Atoms();
            if (const ATOM found = Find(name)) {
                ++t.byAtom[found].count;
                return found;
            }
            // Numbers are handed out in turn and reused only after the whole range has gone round.
            for (unsigned tries = 0; tries < 0x4000; ++tries) {
                const ATOM candidate = t.next;
                t.next = t.next == 0xFFFF ? kFirstStringAtom : static_cast<ATOM>(t.next + 1);
                if (!t.byAtom.count(candidate)) {
                    t.byAtom[candidate] = {name, 1};
                    return candidate;
                }
            }
            return 0;
        },
        [] { return ATOM{}; });
}

ATOM DeleteAtom(ATOM atom)
{
    if (atom < kFirstStringAtom)
        return 0;
    AtomTable& t = Atoms();
    auto it = t.byAtom.find(atom);
    if (it == t.byAtom.end())
        return atom;
    if (--it->second.count == 0)
        t.byAtom.erase(it);
    return 0;
}

UINT GetAtomName(ATOM atom, LPSTR buffer, int size)
{
    if (!buffer || size <= 0 || atom == 0)
        return 0;
    std::string name;
    if (atom < kFirstStringAtom) {
        name = "#" + std::to_string(atom);
    } else {
        auto it = Atoms().byAtom.find(atom);
        if (it == Atoms().byAtom.end()) {
            buffer[0] = 0;
            return 0;
        }
        name = it->second.name;
    }
    const std::size_t length = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), length);
    buffer[length] = 0;
    return static_cast<UINT>(length);
}

ATOM GlobalAddAtom(LPCSTR name)
{
    return AddAtom(name);
}
ATOM GlobalDeleteAtom(ATOM atom)
{
    return DeleteAtom(atom);
}
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size)
{
    return GetAtomName(atom, buffer, size);
}
