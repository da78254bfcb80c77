// Profile files (WIN.INI and private ones): sections and keys compared without regard to case, blanks
// around keys and values ignored, and every change written through a safe replacement so that a failed
// write leaves the old file whole. A bare file name lives in the Windows folder; WIN.INI is made there on
// first use.
#include "export_guard.h"
#include "kernel/paths.h"
#include "kernel/replace.h"
#include "kernel/text.h"

#include <win/dos.h>
#include <win/kernel.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The PDF printer is the default printer of a new desktop.
constexpr const char* kDefaultWinIni = "[windows]\r\nNullPort=None\r\ndevice=PDF Printer,PDFPRINT,PDF:\r\n\r\n"
                                       "[devices]\r\nPDF Printer=PDFPRINT,PDF:\r\n";

// Reads and changes entries by loading the whole file into a list of lines on each call and
// searching it from the top. The exported functions at the end run inside edge::Guarded and hand
// over to ReadString, ReadInt or Write, which find their place through OpenProfile, FindSection
// and EntryOf. No file content is kept between calls, so each call works from what is on disk at
// that moment. Write edits the line list, joins it again and passes the complete text to
// ReplaceWithBytes, so comments and entries it does not touch keep their text.
std::string Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

bool SameName(std::string_view a, std::string_view b)
{
    return win::kernel::SameNameIgnoringCase(a, b);
}

struct ProfileFile {
    fs::path host;
    // Counted from A as 0, so 2 is C:; OpenProfile sets it from the drive letter of the full path.
    int drive = 2;
    std::vector<std::string> lines; // without line ends
    bool exists = false;
};

bool IsWinIni(std::string_view name)
{
    return SameName(name, "WIN.INI");
}

// Fails only when the name cannot be turned into a host path. A file that cannot be read gives an
// object without lines, so a reader falls back to its default and Write can create the file.
std::optional<ProfileFile> OpenProfile(std::string_view name)
{
    std::string path(name);
    // A separator or a colon marks a path: "APP.INI" becomes "C:\WINDOWS\APP.INI", while
    // ".\APP.INI" goes to FullDosPath as it is.
    if (path.find_first_of("\\/:") == std::string::npos)
        path = "C:\\WINDOWS\\" + path;
    std::string full;
    ProfileFile file;
    // Both calls return zero on success, and the order matters: HostPathOf needs the path that
    // FullDosPath has just put into full.
    if (win::kernel::FullDosPath(path, full) || win::kernel::HostPathOf(full, file.host))
        return std::nullopt;
    file.drive = full[0] - 'A';
    std::ifstream in(file.host, std::ios::binary);
    std::string text;
    if (in) {
        file.exists = true;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (IsWinIni(file.host.filename().string()) && SameName(full, "C:\\WINDOWS\\WIN.INI")) {
        text = kDefaultWinIni;
        // The result is not needed here: the default text serves this call whether or not it
        // reached the disk.
        win::kernel::ReplaceWithBytes(file.host, text, file.drive);
        file.exists = true;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the line feed and leaves the carriage return of a CR LF pair. Dropping
        // it lets files with either line end be read alike, and keeps Write from doubling it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        file.lines.push_back(line);
    }
    return file;
}

// The name of a section header line, if it is one.
std::optional<std::string> SectionOf(const std::string& line)
{
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    // Whatever follows the first closing bracket is ignored, so "[ Fonts ] old" names the section
    // "Fonts".
    const auto end = t.find(']');
    if (end == std::string::npos)
        return std::nullopt;
    return Trim(std::string_view(t).substr(1, end - 1));
}

// Key and value of an entry line; comments (;) and lines without '=' have none.
bool EntryOf(const std::string& line, std::string& key, std::string& value)
{
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';')
        return false;
    // The first equals sign divides the line, so "a=b=c" has the key "a" and the value "b=c".
    const auto equals = t.find('=');
    if (equals == std::string::npos)
        return false;
    key = Trim(std::string_view(t).substr(0, equals));
    value = Trim(std::string_view(t).substr(equals + 1));
    // One matching pair of quotes is taken off after trimming, so blanks inside the quotes
    // survive. The size test keeps a lone quote from counting as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return true;
}

// Lines [begin, end) of the section's entries, or begin == npos when there is no such section.
std::pair<std::size_t, std::size_t> FindSection(const ProfileFile& file, std::string_view section)
{
    // The first section of that name wins; entries under a later header with the same name are not
    // seen.
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const auto name = SectionOf(file.lines[i]);
        if (!name || !SameName(*name, Trim(section)))
            continue;
        std::size_t end = i + 1;
        while (end < file.lines.size() && !SectionOf(file.lines[end]))
            ++end;
        // The header sits at begin - 1, which Write relies on. A header at index 3 with two
        // entries gives {4, 6}; a section without lines gives begin == end.
        return {i + 1, end};
    }
    return {std::string::npos, std::string::npos};
}

int CopyOut(const std::string& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // One byte is kept for the closing zero: with size 4, "PDFPRINT" is cut to "PDF" and the
    // result is 3.
    const int length = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
    buffer[length] = 0;
    return length;
}

// Key names, each with its zero and one more zero at the end; when they do not fit, as many whole or cut
// names as fit with the two zeros, and the result is size - 2.
int CopyKeys(const std::vector<std::string>& keys, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // The cut case below writes at size - 2, which would lie before the buffer if size were 1.
    if (size == 1) {
        buffer[0] = 0;
        return 0;
    }
    std::string all;
    for (const std::string& key : keys) {
        all += key;
        all += '\0';
    }
    // The keys "AB" and "C" make 5 bytes with their zeros, so size 6 holds everything and the
    // result is 5. With size 5, "AB" and its zero are copied, two zeros follow, and the result is
    // 3.
    if (static_cast<int>(all.size()) + 1 <= size) {
        std::memcpy(buffer, all.data(), all.size());
        buffer[all.size()] = 0;
        return static_cast<int>(all.size());
    }
    std::memcpy(buffer, all.data(), static_cast<std::size_t>(size - 2));
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    return size - 2;
}

// A null key asks for the names of all entries in the section instead of one value. A null section
// or an unusable file name gives the default, or an empty list when the key is null too.
int ReadString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size, std::string_view fileName)
{
    const std::string fallback = defaultValue ? Trim(defaultValue) : "";
    const auto file = OpenProfile(fileName);
    if (!section || !file)
        return key ? CopyOut(fallback, buffer, size) : CopyKeys({}, buffer, size);
    const auto [begin, end] = FindSection(*file, section);
    std::vector<std::string> keys;
    for (std::size_t i = begin; begin != std::string::npos && i < end; ++i) {
        std::string k, v;
        if (!EntryOf(file->lines[i], k, v))
            continue;
        // The first entry with the key decides. "key=" counts as found and gives an empty string,
        // not the default.
        if (!key)
            keys.push_back(k);
        else if (SameName(k, Trim(key)))
            return CopyOut(v, buffer, size);
    }
    return key ? CopyOut(fallback, buffer, size) : CopyKeys(keys, buffer, size);
}

UINT ReadInt(LPCSTR section, LPCSTR key, int defaultValue, std::string_view fileName)
{
    char text[64];
    // Passed as the default to tell a missing key from a present one. Trim leaves this character
    // alone, so it comes back unchanged when there is no entry.
    const std::string marker = "\x01";
    ReadString(section, key, marker.c_str(), text, sizeof text, fileName);
    if (text == marker)
        return static_cast<UINT>(defaultValue);
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    long value = 0;
    // Reading stops at the first character that is no digit: "12abc" gives 12, and a text without
    // leading digits gives 0, not the default.
    while (*p >= '0' && *p <= '9' && value < 0x7FFFFFFF / 10)
        value = value * 10 + (*p++ - '0');
    return static_cast<UINT>(negative ? -value : value);
}

// A null key removes the section, a null value removes the entry, and otherwise the entry is
// replaced or added. Removing what is not there succeeds without rewriting the file.
BOOL Write(LPCSTR section, LPCSTR key, LPCSTR value, std::string_view fileName)
{
    if (!section)
        return FALSE;
    auto file = OpenProfile(fileName);
    if (!file)
        return FALSE;
    auto [begin, end] = FindSection(*file, section);
    if (!key) {
        // Remove the whole section with its header.
        if (begin == std::string::npos)
            return TRUE;
        // begin - 1 takes the header along; end is exclusive, so the next section's header stays.
        file->lines.erase(file->lines.begin() + static_cast<long>(begin - 1),
                          file->lines.begin() + static_cast<long>(end));
    } else {
        std::optional<std::size_t> at;
        for (std::size_t i = begin; begin != std::string::npos && i < end; ++i) {
            std::string k, v;
            if (EntryOf(file->lines[i], k, v) && SameName(k, Trim(key))) {
                at = i;
                break;
            }
        }
        const std::string line = Trim(key) + "=" + (value ? value : "");
        if (!value) {
            if (!at)
                return TRUE;
            file->lines.erase(file->lines.begin() + static_cast<long>(*at));
        } else if (at) {
            // The whole line is replaced, so the key takes the caller's spelling and old quotes or
            // spacing go.
            file->lines[*at] = line;
        } else if (begin == std::string::npos) {
            // Sets a new section off with a blank line, unless the file is empty or already ends
            // with one.
            if (!file->lines.empty() && !Trim(file->lines.back()).empty())
                file->lines.emplace_back();
            file->lines.push_back("[" + Trim(section) + "]");
            file->lines.push_back(line);
        } else {
            // After the section's last entry, before the blank lines that end it.
            std::size_t insert = end;
            // With entries at 4 and 5, a blank line at 6 and end 7, insert stops at 6 and the
            // blank line moves down. Stopping at begin puts the first entry of an empty section
            // right under its header.
            while (insert > begin && Trim(file->lines[insert - 1]).empty())
                --insert;
            file->lines.insert(file->lines.begin() + static_cast<long>(insert), line);
        }
    }
    std::string text;
    for (const std::string& line : file->lines)
        text += line + "\r\n";
    std::error_code error;
    // The error is left unread: if the folder is still missing, ReplaceWithBytes cannot create its
    // new file there and the result is FALSE.
    fs::create_directories(file->host.parent_path(), error);
    return win::kernel::ReplaceWithBytes(file->host, text, file->drive) == 0;
}

} // namespace

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size)
{
    return edge::Guarded([&]() -> int { return ReadString(section, key, defaultValue, buffer, size, "WIN.INI"); },
                         [] { return 0; });
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    return edge::Guarded([&]() -> BOOL { return Write(section, key, value, "WIN.INI"); }, [] { return FALSE; });
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size, LPCSTR file)
{
    return edge::Guarded(
        [&]() -> int {
            return file ? ReadString(section, key, defaultValue, buffer, size, file) : CopyOut("", buffer, size);
        },
        [] { return 0; });
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file)
{
    return edge::Guarded(
        [&]() -> UINT { return file ? ReadInt(section, key, defaultValue, file) : static_cast<UINT>(defaultValue); },
        [] { return UINT{0}; });
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    return edge::Guarded([&]() -> BOOL { return file ? Write(section, key, value, file) : FALSE; },
                         [] { return FALSE; });
}
