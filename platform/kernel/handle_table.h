// A table of objects reached by 16-bit handles. Handles run from `First` to 0xFFFE (never 0 or 0xFFFF) and a
// dead handle finds nothing. A freed handle is not handed out again at once; `HandleReuse` says how long it waits:
// - `Delayed`: new handles count up until more than a few hundred freed ones wait, then the oldest freed one comes
//   back first. Adding, finding and removing take constant time.
// - `AfterWrap`: handles are handed out in a circle, so a freed one comes back only after every other value has been
//   used; a stale handle then rarely names a new object. Adding steps past the handles still in use.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace win::kernel {

enum class HandleReuse { Delayed, AfterWrap };

template <class T, WORD First = 1, HandleReuse Reuse = HandleReuse::Delayed>
class HandleTable {
    static_assert(First > 0, "handle 0 means none");

public:
    // The handle of the new object, or 0 when every handle is in use.
    WORD add(std::unique_ptr<T> object)
    {
        const WORD handle = Reuse == HandleReuse::Delayed ? nextDelayed() : nextAfterWrap();
        if (handle == 0)
            return 0;
        slots_[indexOf(handle)] = std::move(object);
        ++live_;
        return handle;
    }

    T* find(WORD handle) const
    {
        if (handle < kFirst || indexOf(handle) >= slots_.size())
            return nullptr;
        return slots_[indexOf(handle)].get();
    }

    // Takes the object out; null when the handle is dead.
    std::unique_ptr<T> remove(WORD handle)
    {
        if (!find(handle))
            return nullptr;
        std::unique_ptr<T> object = std::move(slots_[indexOf(handle)]);
        if constexpr (Reuse == HandleReuse::Delayed)
            free_.push_back(handle);
        --live_;
        return object;
    }

    std::size_t size() const { return live_; }

    template <class F>
    void forEach(F&& visit) const
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i])
                visit(static_cast<WORD>(i + kFirst), *slots_[i]);
    }

private:
    static constexpr WORD kFirst = First;
    static constexpr WORD kLast = 0xFFFE;
    static constexpr std::size_t kLimit = kLast - kFirst + 1;
    static constexpr std::size_t kReuseDelay = 256; // freed handles that wait before the oldest comes back

    static std::size_t indexOf(WORD handle) { return static_cast<std::size_t>(handle) - kFirst; }

    WORD nextDelayed()
    {
        if (!free_.empty() && (free_.size() > kReuseDelay || slots_.size() >= kLimit)) {
            const WORD handle = free_.front();
            free_.pop_front();
            return handle;
        }
        if (slots_.size() >= kLimit)
            return 0;
        slots_.emplace_back();
        return static_cast<WORD>(slots_.size() - 1 + kFirst);
    }

    WORD nextAfterWrap()
    {
        if (live_ >= kLimit)
            return 0;
        for (;;) {
            const WORD next = static_cast<WORD>(last_ >= kLast || last_ < kFirst ? kFirst : last_ + 1);
            // The circle's first round reaches a handle never used before. The slot is made before the circle
            // moves on, so memory that runs out here leaves the table as it was.
            if (indexOf(next) == slots_.size())
                slots_.emplace_back();
            last_ = next;
            if (!slots_[indexOf(last_)])
                return last_;
        }
    }

    std::vector<std::unique_ptr<T>> slots_; // slot i holds handle First + i
    std::deque<WORD> free_;                 // freed handles in the order they were freed, for `Delayed`
    WORD last_ = 0;                         // the handle handed out last, for `AfterWrap`
    std::size_t live_ = 0;
};

} // namespace win::kernel
