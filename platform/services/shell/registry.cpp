// The registration database: a tree of keys under HKEY_CLASSES_ROOT, each with an optional text value,
// kept in C:\WINDOWS\REG.DAT, one key a line ("key" or "key<TAB>=value", with tab, line feed and
// backslash escaped in values). Key names compare without case; each change replaces the file whole.
#include "export_guard.h"
#include <shellapi.h>
#include <win/dos.h>
#include <windows.h>

#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kFile = "C:\\WINDOWS\\REG.DAT";
constexpr const char* kScratch = "C:\\WINDOWS\\REG.NEW";

struct Key {
    std::string name; // the full path as first written
    std::optional<std::string> value;
};

struct Database {
    bool loaded = false;
    std::map<std::string, Key> keys;  // by upper-case path
    std::map<HKEY, std::string> open; // open handles to upper-case paths
    HKEY next = 2;
};

Database& Db()
{
    static Database db;
    return db;
}

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Escape(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

void Load()
{
    Database& db = Db();
    if (db.loaded)
        return;
    db.loaded = true;
    const HFILE file = _lopen(kFile, OF_READ);
    if (file == HFILE_ERROR)
        return;
    std::string text;
    char chunk[4096];
    for (UINT n; (n = _lread(file, chunk, sizeof chunk)) != 0 && n != UINT(HFILE_ERROR);)
        text.append(chunk, n);
    _lclose(file);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        const std::size_t tab = line.find('\t');
        Key key{std::string(line.substr(0, tab)), std::nullopt};
        if (tab != std::string_view::npos && tab + 1 < line.size() && line[tab + 1] == '=')
            key.value = Unescape(line.substr(tab + 2));
        db.keys[Upper(key.name)] = key;
    }
}

LONG Save()
{
    std::string text;
    for (const auto& [path, key] : Db().keys) {
        text += key.name;
        if (key.value)
            text += "\t=" + Escape(*key.value);
        text += '\n';
    }
    const HFILE file = _lcreat(kScratch, 0);
    if (file == HFILE_ERROR)
        return ERROR_CANTWRITE;
    const bool written = _lwrite(file, text.data(), UINT(text.size())) == text.size();
    _lclose(file);
    if (!written || DosReplaceFile(kScratch, kFile) != 0) {
        DosDelete(kScratch);
        return ERROR_CANTWRITE;
    }
    return ERROR_SUCCESS;
}

// The full path of `subKey` below `key`, or nothing for a key that is not open.
std::optional<std::string> PathOf(HKEY key, LPCSTR subKey)
{
    std::string base;
    if (key != HKEY_CLASSES_ROOT) {
        const auto it = Db().open.find(key);
        if (it == Db().open.end())
            return std::nullopt;
        base = Db().keys.count(it->second) ? Db().keys[it->second].name : it->second;
    }
    std::string sub = subKey ? subKey : "";
    while (!sub.empty() && sub.front() == '\\')
        sub.erase(0, 1);
    while (!sub.empty() && sub.back() == '\\')
        sub.pop_back();
    if (base.empty())
        return sub;
    return sub.empty() ? base : base + "\\" + sub;
}

HKEY OpenHandle(const std::string& upper)
{
    Database& db = Db();
    const HKEY handle = db.next++;
    db.open[handle] = upper;
    return handle;
}

// Makes the key and every key above it.
void Create(const std::string& path)
{
    std::size_t at = 0;
    for (;;) {
        at = path.find('\\', at);
        const std::string part = path.substr(0, at);
        Key& key = Db().keys[Upper(part)];
        if (key.name.empty())
            key.name = part;
        if (at == std::string::npos)
            break;
        ++at;
    }
}

// A call on the key below key: the database is read first, a key that is not open is refused, and work gets the
// full path. Running out of memory ends in ERROR_OUTOFMEMORY.
template <class Work>
LONG OnKey(HKEY key, LPCSTR subKey, Work&& work)
{
    return edge::Guarded(
        [&]() -> LONG {
            Load();
            const std::optional<std::string> path = PathOf(key, subKey);
            return path ? work(*path) : ERROR_BADKEY;
        },
        [] { return ERROR_OUTOFMEMORY; });
}

// Opens the key below key, making it and every key above it first.
LONG CreateKey(HKEY key, LPCSTR subKey, HKEY* result)
{
    return OnKey(key, subKey, [&](const std::string& path) -> LONG {
        if (!result)
            return ERROR_BADKEY;
        if (path.empty()) {
            *result = HKEY_CLASSES_ROOT;
            return ERROR_SUCCESS;
        }
        if (!Db().keys.count(Upper(path))) {
            Create(path);
            if (const LONG saved = Save(); saved != ERROR_SUCCESS)
                return saved;
        }
        *result = OpenHandle(Upper(path));
        return ERROR_SUCCESS;
    });
}

} // namespace

extern "C" LONG RegCreateKey(HKEY key, LPCSTR subKey, HKEY* result)
{
    return CreateKey(key, subKey, result);
}

extern "C" LONG RegCloseKey(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT)
        return ERROR_SUCCESS;
    return Db().open.erase(key) ? ERROR_SUCCESS : ERROR_BADKEY;
}

extern "C" LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR value, DWORD)
{
    return OnKey(key, subKey, [&](const std::string& path) -> LONG {
        if (path.empty())
            return ERROR_BADKEY;
        if (type != REG_SZ || !value)
            return ERROR_INVALID_PARAMETER;
        Create(path);
        Db().keys[Upper(path)].value = value;
        return Save();
    });
}

extern "C" LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, LONG* size)
{
    return OnKey(key, subKey, [&](const std::string& path) -> LONG {
        if (path.empty() || !Db().keys.count(Upper(path)))
            return ERROR_BADKEY;
        const std::string text = Db().keys[Upper(path)].value.value_or("");
        if (!size)
            return ERROR_INVALID_PARAMETER;
        if (value && *size > 0) {
            const std::size_t n = std::min<std::size_t>(text.size(), std::size_t(*size) - 1);
            std::memcpy(value, text.data(), n);
            value[n] = 0;
        }
        *size = LONG(text.size() + 1);
        return ERROR_SUCCESS;
    });
}
