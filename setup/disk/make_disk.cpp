// Build step that writes the distribution disk: every deliverable of the build folder under its disk name,
// compressed by the disk's own compressor, and a SETUP.INF that lists them. The deliverables are the
// suite's modules (their version resource carries the suite's mark), the scanner's data source, and the
// help files and pictures beside them; the system's own parts stay off the disk, except the bootstrap's
// libraries, which go on it under the names the bootstrap looks for.
//
//     make_disk BIN_FOLDER DISK_FOLDER
#include "kernel/module_file.h"
#include "lz_codec.h"

#include <ver.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Kind { Bootstrap, Product, DataSource, System };

struct DiskFile {
    std::string installed, onDisk;
    std::uintmax_t size = 0;
    Kind kind = Kind::Product;
};

// What a file of the build folder is to the disk.
Kind KindOf(const fs::path& file)
{
    const std::string name = file.filename().string();
    if (name == "SETUP.EXE" || name == "QIVSETUP.EXE" || name == "QIVMETER.DLL" || name == "LZEXPAND.DLL" ||
        name == "VER.DLL")
        return Kind::Bootstrap;
    std::vector<BYTE> version;
    if (!win::kernel::ReadFileSection(file, ".pictorix_version", 1 << 16, version)) {
        // A file that is no module at all (help, pictures) belongs to the product.
        std::ifstream in(file, std::ios::binary);
        char magic[4] = {};
        in.read(magic, 4);
        return std::string(magic, 4) == "\x7f"
                                        "ELF"
                   ? Kind::System
                   : Kind::Product;
    }
    const std::string place = win::kernel::PlacementOf(file);
    if (place.size() > 6 && place.substr(place.size() - 6) == "\\TWAIN")
        return Kind::DataSource;
    VS_FIXEDFILEINFO fixed{};
    if (version.size() < 20 + sizeof fixed)
        return Kind::System;
    std::memcpy(&fixed, version.data() + 20, sizeof fixed);
    return fixed.dwProductVersionLS == 0x23514956 ? Kind::Product : Kind::System; // the suite's "VIQ#"
}

std::vector<BYTE> Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Write(const fs::path& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

// Files that the bootstrap and the installer find by fixed names before anything is expanded.
std::string FixedDiskName(const std::string& name)
{
    if (name == "LZEXPAND.DLL")
        return "LZExpand.DLx";
    if (name == "QIVMETER.DLL")
        return "QIVMeter.DLL";
    if (name == "SETUP.EXE")
        return "SETUP.EXE";
    return {};
}

// Writes the disk from the built files; 0 done, 1 failed (the reason printed).
int MakeDisk(const fs::path& bin, const fs::path& disk)
{
    std::error_code error;
    fs::remove_all(disk, error);
    fs::create_directories(disk, error);
    if (error) {
        std::fprintf(stderr, "make_disk: cannot make %s\n", disk.string().c_str());
        return 1;
    }
    const std::regex deliverable("[A-Z0-9_]{1,8}\\.[A-Z0-9]{1,3}");
    std::vector<DiskFile> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(bin)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !std::regex_match(name, deliverable))
            continue;
        const Kind kind = KindOf(entry.path());
        if (kind == Kind::System)
            continue;
        const std::vector<BYTE> bytes = Read(entry.path());
        DiskFile file{name, FixedDiskName(name), bytes.size(), kind};
        bool ok;
        if (!file.onDisk.empty()) {
            ok = Write(disk / file.onDisk, bytes);
        } else {
            char lastChar = 0;
            file.onDisk = lz::CompressedName(name == "QIVSETUP.EXE" ? "QIVSetup.exe" : name, lastChar);
            ok = Write(disk / file.onDisk, lz::Compress(bytes, lastChar));
        }
        if (!ok) {
            std::fprintf(stderr, "make_disk: cannot write %s\n", file.onDisk.c_str());
            return 1;
        }
        files.push_back(file);
    }
    std::sort(files.begin(), files.end(),
              [](const DiskFile& a, const DiskFile& b) { return a.installed < b.installed; });
    // The libraries that the data source imports go into the system folder, where the loader finds them
    // for any application that opens the source, and are shared with other products there.
    std::vector<std::string> sourceImports;
    for (const DiskFile& f : files)
        if (f.kind == Kind::DataSource)
            for (const std::string& name : win::kernel::ImportsOf(bin / f.installed))
                sourceImports.push_back(name);

    std::uintmax_t total = 0;
    for (const DiskFile& f : files)
        if (f.kind != Kind::Bootstrap)
            total += (f.size + 1023) / 1024;
    std::string inf =
        "; The Pictorix distribution disk, written by the build.\r\n"
        "[App]\r\nAppName=Pictorix\r\nSetupCaption=Pictorix@\r\nDefDir=C:\\PICTORIX\r\n"
        "AppSize=" +
        std::to_string(total) +
        "\r\nDefPMGroup=PICTORIX.GRP,Pictorix\r\n"
        "EnableDriverSetup=N\r\n"
        "[Disks]\r\n1=Pictorix Disk 1\r\n[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n1=.\r\n2=$\r\n3=##\r\n[Files]\r\n";
    bool editor = false;
    for (const DiskFile& f : files) {
        // The bootstrap, the installer and its libraries stay on the disk.
        if (f.kind == Kind::Bootstrap)
            continue;
        const bool shared = std::find(sourceImports.begin(), sourceImports.end(), f.installed) != sourceImports.end();
        const char* destination = f.kind == Kind::DataSource ? "2:" : shared ? "3:" : "1:";
        inf += f.installed + ",1-1:" + f.onDisk + "," + destination + f.installed + (shared ? ",Y" : ",N") + ",Y,N\r\n";
        editor = editor || f.installed == "TESSPLUS.EXE";
    }
    inf += "[PM Info]\r\n";
    if (editor)
        inf += "TESSPLUS.EXE,Pictorix\r\n";
    inf += "[End]\r\n";
    if (!Write(disk / "SETUP.INF", std::vector<BYTE>(inf.begin(), inf.end()))) {
        std::fprintf(stderr, "make_disk: cannot write SETUP.INF\n");
        return 1;
    }
    std::printf("make_disk: %zu files on %s\n", files.size(), disk.string().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_disk BIN_FOLDER DISK_FOLDER\n");
        return 2;
    }
    // A folder that cannot be listed or a file that cannot be read ends the build with its reason.
    try {
        return MakeDisk(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_disk: %s\n", e.what());
        return 1;
    }
}
