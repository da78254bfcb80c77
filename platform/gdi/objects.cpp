// The handle table of drawing objects and contexts.
#include "objects.h"

#include "dc.h"

#include "win/testing.h"

namespace gdi {

namespace {

constexpr size_t kLimit = 0xFFFF; // handles kFirst .. 0xFFFE
// Below this lie the numbers that stand for system colours where a brush is expected (COLOR_WINDOW + 1), as in
// a class's background: no drawing object may have one of them.
constexpr size_t kFirst = 32;

struct Table {
    Table();
    std::vector<std::unique_ptr<Object>> slots = std::vector<std::unique_ptr<Object>>(kFirst); // never used
    std::vector<bool> stock = std::vector<bool>(kFirst);
    size_t next = kFirst;
};

Table& TheTable()
{
    static Table table;
    return table;
}

bool IsContext(const Object& object)
{
    return std::holds_alternative<std::unique_ptr<DeviceContext>>(object);
}

// What is still held: drawing objects other than the stock ones, which last as long as the process, and
// device contexts.
unsigned CountHeld(bool contexts)
{
    const Table& t = TheTable();
    unsigned n = 0;
    for (size_t h = kFirst; h < t.slots.size(); ++h)
        if (t.slots[h] && !t.stock[h] && IsContext(*t.slots[h]) == contexts)
            ++n;
    return n;
}

Table::Table()
{
    win::testing::RegisterGdiCounter([] { return CountHeld(false); }, [] { return CountHeld(true); });
}

} // namespace

Object* LookupObject(WORD handle)
{
    Table& t = TheTable();
    if (handle == 0 || handle >= t.slots.size())
        return nullptr;
    return t.slots[handle].get();
}

DeviceContext* LookupDC(HDC hdc)
{
    auto* p = Lookup<std::unique_ptr<DeviceContext>>(hdc.value());
    return p ? p->get() : nullptr;
}

WORD AddObject(Object&& object)
{
    // Handles go round the whole range before a number is used again.
    Table& t = TheTable();
    for (size_t tries = 0; tries < kLimit; ++tries) {
        if (t.next >= kLimit)
            t.next = kFirst;
        if (t.next == t.slots.size()) {
            // Both lists grow together or not at all.
            t.stock.reserve(t.slots.size() + 1);
            t.slots.emplace_back();
            t.stock.push_back(false);
        }
        const size_t h = t.next++;
        if (!t.slots[h]) {
            t.slots[h] = std::make_unique<Object>(std::move(object));
            t.stock[h] = false;
            return static_cast<WORD>(h);
        }
    }
    return 0;
}

void RemoveObject(WORD handle)
{
    Table& t = TheTable();
    if (handle != 0 && handle < t.slots.size()) {
        // Moved out first: destroying a context looks at the table.
        std::unique_ptr<Object> dead = std::move(t.slots[handle]);
        t.stock[handle] = false;
    }
}

std::uint64_t NewPaletteVersion()
{
    static std::uint64_t last = 0;
    return ++last;
}

bool IsStockObject(WORD handle)
{
    Table& t = TheTable();
    return handle < t.stock.size() && t.stock[handle];
}

void MarkStock(WORD handle)
{
    Table& t = TheTable();
    if (handle < t.stock.size())
        t.stock[handle] = true;
}

void UnmarkStock(WORD handle)
{
    Table& t = TheTable();
    if (handle < t.stock.size())
        t.stock[handle] = false;
}

} // namespace gdi
