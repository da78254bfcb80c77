// A table of objects reached by 16-bit handles. Handles start at `First`, are never 0xFFFF, and a freed one goes
// to the back of a queue so that it is not handed out again at once; a dead handle finds nothing. Adding,
// finding and removing take constant time.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace win::kernel {

template <class T, WORD First = 1>
class HandleTable {
public:
    // The handle of the new object, or 0 when every handle is in use.
    WORD add(std::unique_ptr<T> object)
    {
        WORD handle = 0;
        if (!free_.empty() && (free_.size() > kReuseDelay || slots_.size() >= kLimit)) {
            handle = free_.front();
            free_.pop_front();
        } else if (slots_.size() < kLimit) {
            slots_.emplace_back();
            handle = static_cast<WORD>(slots_.size() - 1 + kFirst);
        } else {
            return 0;
        }
        slots_[static_cast<std::size_t>(handle) - kFirst] = std::move(object);
        ++live_;
        return handle;
    }

    T* find(WORD handle) const
    {
        const std::size_t index = static_cast<std::size_t>(handle) - kFirst;
        if (handle < kFirst || index >= slots_.size())
            return nullptr;
        return slots_[index].get();
    }

    // Takes the object out; null when the handle is dead.
    std::unique_ptr<T> remove(WORD handle)
    {
        if (!find(handle))
            return nullptr;
        std::unique_ptr<T> object = std::move(slots_[static_cast<std::size_t>(handle) - kFirst]);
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
    static constexpr std::size_t kLimit = 0xFFFFu - First; // handles First to 0xFFFE
    static constexpr std::size_t kReuseDelay = 256;
    std::vector<std::unique_ptr<T>> slots_;
    std::deque<WORD> free_;
    std::size_t live_ = 0;
};

} // namespace win::kernel
