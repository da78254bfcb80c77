// Sections that the build adds to module files: .pictorix_version holds the version resource and
// .pictorix_place the folder of drive C: where an outside stand-in belongs.
#include "kernel/module_file.h"

#include "kernel/paths.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace win::kernel {

namespace {

bool ReadAt(std::ifstream& in, std::uint64_t offset, void* buffer, std::size_t bytes)
{
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(bytes));
    return static_cast<std::size_t>(in.gcount()) == bytes;
}

} // namespace

bool ReadFileSection(const std::filesystem::path& file, const char* wanted, std::size_t limit, std::vector<BYTE>& bytes)
{
    bytes.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    Elf64_Ehdr header{};
    if (!ReadAt(in, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return false;
    const std::uint64_t tableEnd = header.e_shoff + std::uint64_t(header.e_shnum) * sizeof(Elf64_Shdr);
    if (header.e_shoff == 0 || tableEnd > fileSize)
        return false;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(in, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return false;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_offset + names.sh_size > fileSize || names.sh_size > (1u << 20))
        return false;
    std::string table(names.sh_size, '\0');
    if (!ReadAt(in, names.sh_offset, table.data(), table.size()))
        return false;
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= table.size() || std::strcmp(table.c_str() + section.sh_name, wanted) != 0)
            continue;
        if (section.sh_type == SHT_NOBITS || section.sh_size > limit || section.sh_offset + section.sh_size > fileSize)
            return false;
        bytes.resize(section.sh_size);
        return ReadAt(in, section.sh_offset, bytes.data(), bytes.size());
    }
    return false;
}

bool ReadVersionResourceOfHostFile(const std::filesystem::path& file, std::vector<BYTE>& resource)
{
    // A 16-bit length heads the resource, and the section holds exactly the resource.
    if (!ReadFileSection(file, ".pictorix_version", 0x10000, resource) || resource.size() < 4)
        return false;
    const std::size_t length = resource[0] | (resource[1] << 8);
    if (length > resource.size())
        return false;
    resource.resize(length);
    return true;
}

bool ReadVersionResource(LPCSTR dosPath, std::vector<BYTE>& resource)
{
    std::filesystem::path host;
    if (!dosPath || HostPathOf(dosPath, host) != 0)
        return false;
    return ReadVersionResourceOfHostFile(host, resource);
}

std::vector<std::string> ImportsOf(const std::filesystem::path& file)
{
    std::vector<BYTE> dynamic, strings;
    if (!ReadFileSection(file, ".dynamic", 1 << 16, dynamic) || !ReadFileSection(file, ".dynstr", 1 << 20, strings))
        return {};
    std::vector<std::string> names;
    for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.size(); at += sizeof(Elf64_Dyn)) {
        Elf64_Dyn entry;
        std::memcpy(&entry, dynamic.data() + at, sizeof entry);
        if (entry.d_tag == DT_NULL)
            break;
        if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= strings.size())
            continue;
        const char* name = reinterpret_cast<const char*>(strings.data()) + entry.d_un.d_val;
        names.emplace_back(name, strnlen(name, strings.size() - entry.d_un.d_val));
    }
    return names;
}

std::string PlacementOf(const std::filesystem::path& file)
{
    std::vector<BYTE> bytes;
    if (!ReadFileSection(file, ".pictorix_place", 260, bytes))
        return {};
    std::string folder(bytes.begin(), bytes.end());
    folder = folder.substr(0, folder.find('\0'));
    // Only a folder below C:'s root, without a way up.
    if (folder.empty() || folder.find("..") != std::string::npos || folder[0] == '\\' ||
        folder.find(':') != std::string::npos)
        return {};
    return folder;
}

} // namespace win::kernel
