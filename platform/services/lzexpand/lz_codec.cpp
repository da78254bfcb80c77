// Compressor and expander of the disk's compressed files (see lz_codec.h for the layout).
#include "lz_codec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lz {
namespace {

// Turns a block of bytes into the compressed form and back. Compress finds repeats through hash
// chains and names each by its slot in a 4,096-byte ring, and Expand rebuilds the same ring from
// its own output, so the two must agree on the starting slot, the blank fill and the run limits.
// Expand relies on IsCompressed before it touches any header field. CompressedName stands apart
// and works on names only; the character it hands back is the one that Compress stores in the
// header.
constexpr std::array<BYTE, 8> kSignature{0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33};
constexpr BYTE kModeA = 'A';
constexpr unsigned kWindow = 4096;
constexpr unsigned kStart = kWindow - 16;
// A pair costs two bytes, so three is the shortest run that saves anything. The length is stored
// less three in four bits, which gives the upper limit of 15 + 3 = 18.
constexpr unsigned kMinRun = 3;
constexpr unsigned kMaxRun = 18;
// Runs reach back at most this far, so that the bytes they copy are never ones already overwritten.
constexpr std::size_t kMaxDistance = kWindow - 1;
// Bounds the search on repetitive data, where one chain can hold thousands of positions; a longer
// match further down the chain is then missed, which costs size but not correctness.
constexpr unsigned kMaxCandidates = 96;

// Reads three bytes, so callers check that three remain. "ABC" gives 0x4100 ^ 0x420 ^ 0x43 =
// 0x4563, cut to 0x563; the mask keeps the result inside the 0x1000 entries of `head`. Different
// triples can share a hash, so a match is still compared byte by byte.
unsigned Hash3(const BYTE* p)
{
    return ((unsigned(p[0]) << 8) ^ (unsigned(p[1]) << 4) ^ p[2]) & 0xFFF;
}

} // namespace

bool IsCompressed(std::span<const BYTE> bytes)
{
    // The size test comes first because the other two read the first nine bytes.
    return bytes.size() >= kHeaderSize && std::equal(kSignature.begin(), kSignature.end(), bytes.begin()) &&
           bytes[8] == kModeA;
}

std::vector<BYTE> Compress(std::span<const BYTE> data, char lastChar)
{
    std::vector<BYTE> out(kSignature.begin(), kSignature.end());
    out.push_back(kModeA);
    out.push_back(BYTE(lastChar));
    const auto size = DWORD(data.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(BYTE(size >> shift));

    // Hash chains over earlier positions: head[h] is the latest position with hash h, chain[i] the one
    // before position i with the same hash.
    std::vector<std::ptrdiff_t> head(0x1000, -1);
    std::vector<std::ptrdiff_t> chain(data.size(), -1);
    std::size_t flagAt = 0;
    // Starting at a full group makes the first pass of the loop open a flag byte.
    unsigned items = 8;
    const auto remember = [&](std::size_t at) {
        if (at + kMinRun <= data.size()) {
            const unsigned h = Hash3(&data[at]);
            chain[at] = head[h];
            head[h] = std::ptrdiff_t(at);
        }
    };

    std::size_t i = 0;
    while (i < data.size()) {
        if (items == 8) {
            // The flag byte is reserved before its items are known, and a bit is set in it later
            // for each literal.
            flagAt = out.size();
            out.push_back(0);
            items = 0;
        }
        std::size_t bestLength = 0, bestFrom = 0;
        if (i + kMinRun <= data.size()) {
            const std::size_t limit = std::min<std::size_t>(kMaxRun, data.size() - i);
            unsigned tries = 0;
            // The chain runs from the newest position to the oldest, so distances only grow and
            // the first one out of reach ends the search. On equal lengths the nearest match
            // stays.
            for (std::ptrdiff_t c = head[Hash3(&data[i])]; c >= 0 && tries < kMaxCandidates; c = chain[c], ++tries) {
                const auto from = std::size_t(c);
                if (i - from > kMaxDistance)
                    break;
                std::size_t length = 0;
                // The source may run past `i` into the bytes being matched. In "AAAAA" the first A
                // is a literal and the other four are one run from position 0, which works because
                // Expand copies byte by byte.
                while (length < limit && data[from + length] == data[i + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestFrom = from;
                    if (length == limit)
                        break;
                }
            }
        }
        if (bestLength >= kMinRun) {
            // Data position p lies in slot (4080 + p) mod 4096, so position 16 is slot 0. For the
            // run in "AAAAA" the slot is 0xFF0 and the length 4, which gives the bytes F0 and F1.
            const unsigned position = unsigned(kStart + bestFrom) & (kWindow - 1);
            out.push_back(BYTE(position));
            out.push_back(BYTE(((position >> 4) & 0xF0) | (bestLength - kMinRun)));
            // Positions inside the run are recorded too, so that later runs can start there. This
            // follows the search, so a position is never its own candidate.
            for (std::size_t k = 0; k < bestLength; ++k)
                remember(i + k);
            i += bestLength;
        } else {
            out[flagAt] |= BYTE(1u << items);
            out.push_back(data[i]);
            remember(i);
            ++i;
        }
        ++items;
    }
    return out;
}

std::optional<Expanded> Expand(std::span<const BYTE> file)
{
    if (!IsCompressed(file))
        return std::nullopt;
    DWORD size = 0;
    for (int k = 0; k < 4; ++k)
        size |= DWORD(file[10 + k]) << (8 * k);
    Expanded result;
    result.lastChar = char(file[9]);
    // The stated size is only trusted as far as the data can possibly reach (nine bytes per flag byte
    // and eight items), so a forged header cannot ask for a huge buffer.
    const std::size_t reach = (file.size() - kHeaderSize) * 18;
    result.bytes.reserve(std::min<std::size_t>(size, reach));

    std::array<BYTE, kWindow> window;
    window.fill(' ');
    unsigned position = kStart;
    std::size_t in = kHeaderSize;
    while (in < file.size()) {
        const BYTE flags = file[in++];
        // The last group may hold fewer than eight items, so the end of the input also ends it.
        for (unsigned bit = 0; bit < 8 && in < file.size(); ++bit) {
            if (flags & (1u << bit)) {
                const BYTE b = file[in++];
                if (result.bytes.size() >= size)
                    return std::nullopt;
                result.bytes.push_back(b);
                window[position++ & (kWindow - 1)] = b;
                continue;
            }
            if (in + 2 > file.size())
                return std::nullopt;
            const unsigned low = file[in], high = file[in + 1];
            in += 2;
            unsigned from = low | ((high & 0xF0) << 4);
            const unsigned length = (high & 0x0F) + kMinRun;
            // Checked before copying, so a run that would pass the stated size fails the whole
            // expansion instead of being cut.
            if (result.bytes.size() + length > size)
                return std::nullopt;
            for (unsigned k = 0; k < length; ++k) {
                // Each byte is written back before the next is read, which lets a run repeat bytes
                // that it has just produced.
                const BYTE b = window[from++ & (kWindow - 1)];
                result.bytes.push_back(b);
                window[position++ & (kWindow - 1)] = b;
            }
        }
    }
    if (result.bytes.size() != size)
        return std::nullopt;
    return result;
}

std::string CompressedName(std::string_view name, char& lastChar)
{
    lastChar = 0;
    std::string out(name);
    const std::size_t slash = out.find_last_of("\\/:");
    const std::size_t dot = out.rfind('.');
    // A dot counts only after the last separator, so "A.B\README" has no extension and becomes
    // "A.B\README._".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension)
        return out + "._";
    if (dot + 1 == out.size())
        return out + "_";
    // Short extensions grow instead of losing a character: "A.C" becomes "A.C_" with `lastChar` 0.
    // "VER.DL" and "VER.DLL" thus share one disk name, and only the header character tells them
    // apart.
    if (out.size() - dot - 1 < 3)
        return out + "_";
    lastChar = out.back();
    out.back() = '_';
    return out;
}

} // namespace lz
