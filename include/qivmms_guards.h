// C++ guards over the image memory manager, for every module of the suite: an image that frees itself, a set of
// locked lines that unlocks itself, and the one batch loop that feeds row kernels with progress and Escape.
// Header-only: a module that includes it links QIVMMS (and QIVMISC for the Escape poll), nothing more.
//
//     mms::LockedLines lines(image, top, count, mms::Access::Read);
//     if (!lines)
//         return lines.failure();
//     for (std::span<const BYTE> row : lines)
//         histogram.add(row);
//
// Rows are spans of the pixel bytes of a stored line ((width x wStoreBits + 7) / 8 bytes); the padding up to
// wOneLineByte is not part of them. Nothing here shows a message of its own; failure results come unchanged
// from the manager (their messages already shown, except the silent ids).
#pragma once

#include "qivmisc.h"
#include "qivmms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace mms {

// True for a handle that names an image or block: not 0, not -1, not a failure result.
constexpr bool IsHandle(MHANDLE h)
{
    return h != 0 && h != MMS_NOIMAGE && !IsFailure(h);
}

// The failure result that the batch loop gives when the user pressed Escape or the progress window ended the
// operation. No message has been shown for it.
inline constexpr DWORD Aborted = FailureResult(ERR_USERABORT);

// Bytes of the pixels of one stored line, without padding.
constexpr std::size_t PixelBytes(const IMGHEADER& h)
{
    return (std::size_t{h.wWidth} * h.wStoreBits + 7) / 8;
}

// An image owned by this object: freed with QIV_MMS_FREEIMG when it goes, unless released.
class OwnedImage {
public:
    OwnedImage() = default;
    // Takes ownership of a constructor's result; a failure result or -1 is kept as failure() and owns nothing.
    explicit OwnedImage(MHANDLE result) : handle_(result) {}
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;
    OwnedImage(OwnedImage&& other) noexcept : handle_(std::exchange(other.handle_, 0)) {}
    OwnedImage& operator=(OwnedImage&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.handle_, 0));
        return *this;
    }
    ~OwnedImage() { reset(); }

    // Creates an image from the caller's record (which is completed, as by QIV_MMS_ALLOCIMGEXT).
    static OwnedImage Create(IMGINFOEXT& info) { return OwnedImage(QIV_MMS_ALLOCIMGEXT(&info)); }

    explicit operator bool() const { return IsHandle(handle_); }
    // The image, or 0 when none is owned.
    MHANDLE get() const { return IsHandle(handle_) ? handle_ : 0; }
    // The failure result that made this empty (MMS_NOIMAGE for an empty size), or 0.
    DWORD failure() const { return IsHandle(handle_) ? 0 : handle_; }
    // Gives the image to the caller, who then owns it.
    MHANDLE release() { return IsHandle(handle_) ? std::exchange(handle_, 0) : 0; }
    // Frees the owned image and takes another result.
    void reset(MHANDLE result = 0)
    {
        if (IsHandle(handle_))
            QIV_MMS_FREEIMG(handle_);
        handle_ = result;
    }

private:
    MHANDLE handle_ = 0;
};

enum class Access {
    Read,  // the lines are only read: unlocked unchanged, so a file-backed image is not written back
    Write, // the lines are changed: unlocked as changed
};

// A set of locked lines of an image. The range is clipped to the image as QIV_MMS_LOCKLINES clips it; first()
// and size() give what was locked. A negative count locks the |count| lines before first.
class LockedLines {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::span<BYTE>;
        using difference_type = std::ptrdiff_t;
        using reference = std::span<BYTE>;
        iterator() = default;
        iterator(const LockedLines* lines, int index) : lines_(lines), index_(index) {}
        std::span<BYTE> operator*() const { return (*lines_)[index_]; }
        iterator& operator++()
        {
            ++index_;
            return *this;
        }
        iterator operator++(int)
        {
            iterator old = *this;
            ++index_;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }

    private:
        const LockedLines* lines_ = nullptr;
        int index_ = 0;
    };

    LockedLines() = default;
    LockedLines(MHANDLE image, int first, int count, Access access) : access_(access)
    {
        IMGHEADER header{};
        const DWORD read = QIV_MMS_GETIMGHEADER(image, &header);
        if (IsFailure(read)) {
            failure_ = read;
            return;
        }
        lock(image, header, first, count);
    }
    // With the image's header already read.
    LockedLines(MHANDLE image, const IMGHEADER& header, int first, int count, Access access) : access_(access)
    {
        lock(image, header, first, count);
    }
    LockedLines(const LockedLines&) = delete;
    LockedLines& operator=(const LockedLines&) = delete;
    LockedLines(LockedLines&& other) noexcept { *this = std::move(other); }
    LockedLines& operator=(LockedLines&& other) noexcept
    {
        if (this != &other) {
            unlock();
            large_ = std::move(other.large_);
            std::copy(std::begin(other.small_), std::end(other.small_), small_);
            info_ = !other.info_ ? nullptr
                    : other.info_ == reinterpret_cast<LOCKLINESINFO*>(other.small_)
                        ? reinterpret_cast<LOCKLINESINFO*>(small_)
                        : reinterpret_cast<LOCKLINESINFO*>(large_.data());
            header_ = other.header_;
            first_ = other.first_;
            access_ = other.access_;
            changed_ = other.changed_;
            failure_ = other.failure_;
            other.info_ = nullptr;
        }
        return *this;
    }
    ~LockedLines() { unlock(); }

    // True when the lock succeeded (also when it covers no line).
    explicit operator bool() const { return failure_ == 0; }
    // The failure result of the lock or of an unlock's write-back, or 0.
    DWORD failure() const { return failure_; }

    int first() const { return first_; }
    int size() const { return info() ? info()->wLines : 0; }
    bool empty() const { return size() == 0; }
    const IMGHEADER& header() const { return header_; }
    std::size_t rowBytes() const { return PixelBytes(header_); }
    std::size_t pitch() const { return header_.wOneLineByte; }

    // Line first() + i.
    std::span<BYTE> operator[](int i) const { return {LockLinesPointers(info())[i], rowBytes()}; }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

    // A read lock whose lines were changed after all is unlocked as changed.
    void markChanged() { changed_ = true; }

    // Unlocks now. Returns 0, or the failure result of writing changed lines back (also kept as failure()).
    DWORD unlock()
    {
        if (!info() || info()->wSetId < 0) {
            info_ = nullptr;
            return 0;
        }
        const bool changed = changed_ || access_ == Access::Write;
        const DWORD result =
            QIV_MMS_UNLOCKLINES(static_cast<WORD>(info()->wSetId), changed ? MMS_CHANGED : MMS_UNCHANGED);
        info_ = nullptr;
        if (IsFailure(result))
            failure_ = result;
        return IsFailure(result) ? result : 0;
    }

private:
    void lock(MHANDLE image, const IMGHEADER& header, int first, int count)
    {
        header_ = header;
        if (count < 0) {
            first += count;
            count = -count;
        }
        if (first < -32768 || first > 32767 || count > 32767) {
            failure_ = FailureResult(MMS_ERR_PARAMETER);
            return;
        }
        const std::size_t bytes = LockLinesInfoSize(static_cast<std::size_t>(count));
        // A line or a batch of lines needs no allocation.
        if (bytes > sizeof small_)
            large_.resize(bytes / sizeof(BYTE*) + 1);
        info_ = bytes > sizeof small_ ? reinterpret_cast<LOCKLINESINFO*>(large_.data())
                                      : reinterpret_cast<LOCKLINESINFO*>(small_);
        const DWORD result =
            QIV_MMS_LOCKLINES(image, static_cast<std::int16_t>(first), static_cast<std::int16_t>(count), info_);
        if (IsFailure(result)) {
            failure_ = result;
            info_ = nullptr;
            return;
        }
        first_ = first < 0 ? 0 : first;
    }
    const LOCKLINESINFO* info() const { return info_; }

    LOCKLINESINFO* info_ = nullptr;
    BYTE* small_[64]{};
    std::vector<BYTE*> large_;
    IMGHEADER header_{};
    int first_ = 0;
    Access access_ = Access::Read;
    bool changed_ = false;
    DWORD failure_ = 0;
};

// How the batch loop reports and stops.
struct BatchOptions {
    // Window that receives STB_PROGRESS / METER_POS after each batch (the progress box or a status bar), or 0.
    HWND progress{};
    // Positions sent: from progressFrom before the first batch's end to progressTo after the last.
    WORD progressFrom = 0;
    WORD progressTo = 100;
    // Poll Escape with QIV_MISC_PEEKESC between batches (it dispatches nothing).
    bool pollEscape = true;
    // Lines a batch; 0 takes the image's wBlockLines, so that a batch is one piece of the pixel block.
    int batchLines = 0;
};

namespace detail {

// Returns true when the operation should stop after `done` of `total` lines.
inline bool ReportAndPoll(const BatchOptions& options, long long done, long long total)
{
    if (options.progress) {
        const long long span = static_cast<long long>(options.progressTo) - options.progressFrom;
        const WORD position = static_cast<WORD>(options.progressFrom + (total > 0 ? span * done / total : span));
        const LRESULT go = SendMessage(options.progress, STB_PROGRESS, METER_POS, MAKELPARAM(position, 0));
        if (go == 0 && done < total)
            return true;
    }
    return options.pollEscape && done < total && QIV_MISC_PEEKESC();
}

template <class Kernel, class... Args>
DWORD CallKernel(Kernel& kernel, Args&&... args)
{
    if constexpr (std::is_void_v<std::invoke_result_t<Kernel&, Args...>>) {
        kernel(std::forward<Args>(args)...);
        return 0;
    } else {
        return static_cast<DWORD>(kernel(std::forward<Args>(args)...));
    }
}

inline int BatchLines(const BatchOptions& options, const IMGHEADER& header)
{
    const int lines = options.batchLines > 0 ? options.batchLines : header.wBlockLines;
    return lines > 0 ? lines : 1;
}

} // namespace detail

// Feeds lines [first, first + count) of image to kernel(LockedLines&) one batch at a time, reporting progress
// and polling Escape between batches. The kernel may return void, or a DWORD failure result that stops the loop
// and is returned. Returns 0 when every batch ran, Aborted on Escape or when the progress window ended the
// operation, or the failure result of a lock or a kernel.
template <class BatchKernel>
DWORD ForEachBatch(MHANDLE image, int first, int count, Access access, const BatchOptions& options,
                   BatchKernel&& kernel)
{
    IMGHEADER header{};
    const DWORD read = QIV_MMS_GETIMGHEADER(image, &header);
    if (IsFailure(read))
        return read;
    if (first < 0) {
        count += first;
        first = 0;
    }
    count = std::min(count, static_cast<int>(header.wHeight) - first);
    const int batch = detail::BatchLines(options, header);
    for (int done = 0; done < count;) {
        const int n = std::min(batch, count - done);
        LockedLines lines(image, header, first + done, n, access);
        if (!lines)
            return lines.failure();
        if (const DWORD result = detail::CallKernel(kernel, lines); IsFailure(result))
            return result;
        if (const DWORD result = lines.unlock(); IsFailure(result))
            return result;
        done += n;
        if (detail::ReportAndPoll(options, done, count))
            return Aborted;
    }
    return 0;
}

// Feeds every line of image to kernel(std::span<BYTE> row, int y), in batches as ForEachBatch.
template <class RowKernel>
DWORD ForEachRow(MHANDLE image, Access access, const BatchOptions& options, RowKernel&& kernel)
{
    return ForEachBatch(image, 0, 0x7FFF, access, options, [&](LockedLines& lines) -> DWORD {
        for (int i = 0; i < lines.size(); ++i)
            if (const DWORD result = detail::CallKernel(kernel, lines[i], lines.first() + i); IsFailure(result))
                return result;
        return 0;
    });
}

// Feeds line y of source and line y of target to kernel(std::span<const BYTE> in, std::span<BYTE> out, int y)
// for every line both images have; source is read, target written. Batches follow the target's pieces.
template <class PairKernel>
DWORD ForEachRowPair(MHANDLE source, MHANDLE target, const BatchOptions& options, PairKernel&& kernel)
{
    IMGHEADER in{};
    const DWORD read = QIV_MMS_GETIMGHEADER(source, &in);
    if (IsFailure(read))
        return read;
    return ForEachBatch(target, 0, in.wHeight, Access::Write, options, [&](LockedLines& out) -> DWORD {
        LockedLines lines(source, in, out.first(), out.size(), Access::Read);
        if (!lines)
            return lines.failure();
        for (int i = 0; i < out.size() && i < lines.size(); ++i) {
            const std::span<const BYTE> row = lines[i];
            if (const DWORD result = detail::CallKernel(kernel, row, out[i], out.first() + i); IsFailure(result))
                return result;
        }
        return 0;
    });
}

} // namespace mms
