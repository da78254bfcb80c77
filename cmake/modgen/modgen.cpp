// Writes the generated part of a module: its ordinals table from the .def file, its version resource in
// the 16-bit layout, its embedded pictures, the descriptor by which the kernel knows it, and the linker
// version script that leaves only the exports dynamic.
#include "../../platform/kernel/version_resource.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string name, file, kind, version, def, out, map;
    unsigned language = 0x0409;
    bool marker = true;
    struct Picture {
        std::string type, id, path;
    };
    std::vector<Picture> pictures;
    std::vector<std::string> imports;
    std::string place; // the folder of C: where the module is to be found, for outside stand-ins
};

struct Export {
    unsigned ordinal;
    std::string name;
};

struct Table {
    std::vector<std::string> includes;
    std::string entry, exit;
    std::vector<Export> exports;
};

// Prints the pieces of the message one after another and stops.
template <typename... Pieces>
[[noreturn]] void Fail(const Pieces&... pieces)
{
    ((std::cerr << "modgen: ") << ... << pieces) << "\n";
    std::exit(1);
}

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool IsIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

Table ReadDef(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail("cannot read ", path);
    Table table;
    std::set<unsigned> ordinals;
    std::set<std::string> names;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        line = Trim(line);
        if (line.rfind("#include", 0) == 0) {
            table.includes.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string first, second, extra;
        words >> first >> second >> extra;
        if (second.empty() || !extra.empty() || !IsIdentifier(second))
            Fail(where, "expected ENTRY name, EXIT name or ordinal and name");
        if (first == "ENTRY") {
            table.entry = second;
        } else if (first == "EXIT") {
            table.exit = second;
        } else {
            char* end = nullptr;
            const unsigned long ordinal = std::strtoul(first.c_str(), &end, 10);
            if (*end != 0 || ordinal == 0 || ordinal > 0xFFFF)
                Fail(where, "bad ordinal ", first);
            if (!ordinals.insert(static_cast<unsigned>(ordinal)).second)
                Fail(where, "ordinal ", first, " is given twice");
            std::string upper;
            for (char c : second)
                upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!names.insert(upper).second)
                Fail(where, "name ", second, " is given twice");
            table.exports.push_back({static_cast<unsigned>(ordinal), second});
        }
    }
    return table;
}

std::vector<std::uint8_t> VersionResource(const Options& o)
{
    win::kernel::VersionInfo v;
    const auto dot = o.version.find('.');
    v.major = std::stoul(o.version.substr(0, dot));
    v.minor = std::stoul(o.version.substr(dot + 1));
    v.program = o.kind == "program";
    v.marker = o.marker;
    v.language = o.language;
    v.name = o.name;
    v.fileName = o.file;
    return win::kernel::BuildVersionResource(v);
}

void WriteBytes(std::ostream& out, const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out << unsigned(bytes[i]) << ',';
        if (i % 24 == 23)
            out << '\n';
    }
}

std::string Key(const std::string& text)
{
    bool digits = !text.empty();
    for (char c : text)
        digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits)
        return "::win::ResourceKey(WORD(" + text + "))";
    static const std::map<std::string, int> known = {{"CURSOR", 1}, {"BITMAP", 2}, {"ICON", 3}};
    if (auto it = known.find(text); it != known.end())
        return "::win::ResourceKey(WORD(" + std::to_string(it->second) + "))";
    return "::win::ResourceKey(\"" + text + "\")";
}

void WriteIfChanged(const std::string& path, const std::string& text)
{
    std::ifstream old(path, std::ios::binary);
    if (old) {
        const std::string current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (current == text)
            return;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        Fail("cannot write ", path);
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc)
                Fail("missing value after ", a);
            return argv[++i];
        };
        if (a == "--name")
            o.name = next();
        else if (a == "--file")
            o.file = next();
        else if (a == "--kind")
            o.kind = next();
        else if (a == "--version")
            o.version = next();
        else if (a == "--def")
            o.def = next();
        else if (a == "--out")
            o.out = next();
        else if (a == "--map")
            o.map = next();
        else if (a == "--language")
            o.language = std::stoul(next(), nullptr, 0);
        else if (a == "--no-marker")
            o.marker = false;
        else if (a == "--import")
            o.imports.push_back(next());
        else if (a == "--place")
            o.place = next();
        else if (a == "--picture") {
            Options::Picture p;
            p.type = next();
            p.id = next();
            p.path = next();
            o.pictures.push_back(p);
        } else
            Fail("unknown argument ", a);
    }
    if (o.name.empty() || o.out.empty() || o.map.empty() || o.version.empty())
        Fail("--name, --version, --out and --map are required");

    const Table table = o.def.empty() ? Table{} : ReadDef(o.def);
    const bool program = o.kind == "program";

    std::ostringstream out;
    out << "// Generated from the module's declaration; do not edit.\n";
    out << "#include <win/module.h>\n#include <win/resource.h>\n";
    for (const auto& include : table.includes)
        out << include << "\n";
    out << "\n";
    if (!table.entry.empty()) {
        if (program)
            out << "extern \"C\" int " << table.entry << "(HINSTANCE, HINSTANCE, LPSTR, int);\n";
        else
            out << "extern \"C\" BOOL " << table.entry << "(HINSTANCE, WORD, LPSTR);\n";
    }
    if (!table.exit.empty())
        out << "extern \"C\" int " << table.exit << "(int);\n";
    out << "extern \"C\" {\n"
           "extern const ::win::ResourceList* const __start_pictorix_resources[] "
           "__attribute__((weak, visibility(\"hidden\")));\n"
           "extern const ::win::ResourceList* const __stop_pictorix_resources[] "
           "__attribute__((weak, visibility(\"hidden\")));\n"
           "}\n\nnamespace {\n\n";

    out << "const ::win::ModuleExport kExports[] = {\n";
    for (const auto& e : table.exports)
        out << "    {" << e.ordinal << ", \"" << e.name << "\", reinterpret_cast<FARPROC>(&" << e.name << ")},\n";
    out << "    {0, nullptr, nullptr},\n};\n\n";

    out << "[[gnu::used, gnu::section(\".pictorix_version\")]] const BYTE kVersion[] = {\n";
    WriteBytes(out, VersionResource(o));
    out << "};\n\n";

    if (!o.place.empty()) {
        std::string folder;
        for (char c : o.place)
            folder += (c == '/' || c == '\\') ? std::string("\\\\") : std::string(1, c);
        out << "[[gnu::used, gnu::section(\".pictorix_place\")]] const char kPlace[] = \"" << folder << "\";\n\n";
    }

    for (std::size_t i = 0; i < o.pictures.size(); ++i) {
        std::ifstream in(o.pictures[i].path, std::ios::binary);
        if (!in)
            Fail("cannot read ", o.pictures[i].path);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out << "const BYTE kPicture" << i << "[] = {\n";
        WriteBytes(out, bytes);
        out << "0};\n\n";
    }
    out << "const ::win::ModulePicture kPictures[] = {\n";
    for (std::size_t i = 0; i < o.pictures.size(); ++i) {
        const auto& p = o.pictures[i];
        out << "    {" << Key(p.type) << ", " << Key(p.id) << ", kPicture" << i << ", sizeof kPicture" << i
            << " - 1},\n";
    }
    out << "    {{}, {}, nullptr, 0},\n};\n\n";

    out << "const char* const kImports[] = {";
    for (const auto& name : o.imports)
        out << "\"" << name << "\", ";
    out << "nullptr};\n\n";

    out << "const ::win::ModuleDescriptor kDescriptor = {\n"
        << "    \"" << o.name << "\",\n"
        << "    \"" << o.file << "\",\n"
        << "    " << (program ? "::win::ModuleKind::Program" : "::win::ModuleKind::Library") << ",\n"
        << "    kExports,\n"
        << "    sizeof kExports / sizeof kExports[0] - 1,\n"
        << "    " << (!program && !table.entry.empty() ? "&" + table.entry : "nullptr") << ",\n"
        << "    " << (program && !table.entry.empty() ? "&" + table.entry : "nullptr") << ",\n"
        << "    " << (table.exit.empty() ? "nullptr" : "&" + table.exit) << ",\n"
        << "    kVersion,\n"
        << "    sizeof kVersion,\n"
        << "    __start_pictorix_resources,\n"
        << "    __stop_pictorix_resources,\n"
        << "    kPictures,\n"
        << "    sizeof kPictures / sizeof kPictures[0] - 1,\n"
        << "    kImports,\n"
        << "};\n\n"
        << "[[gnu::constructor]] void AnnounceModule() { PictorixAnnounceModule(&kDescriptor); }\n"
        << "[[gnu::destructor]] void WithdrawModule() { PictorixWithdrawModule(&kDescriptor); }\n\n"
        << "} // namespace\n";
    WriteIfChanged(o.out, out.str());

    std::ostringstream map;
    map << "{\n";
    if (!table.exports.empty())
        map << "  global:\n";
    for (const auto& e : table.exports)
        map << "    " << e.name << ";\n";
    map << "  local: *;\n};\n";
    WriteIfChanged(o.map, map.str());
    return 0;
}
