// Build step that writes the distribution disk: every deliverable of the build folder under its disk name,
// compressed by the disk's own compressor, and a SETUP.INF that lists them.
//
//     make_disk BIN_FOLDER DISK_FOLDER
#include "lz_codec.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct DiskFile {
    std::string installed, onDisk;
    std::uintmax_t size = 0;
};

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_disk BIN_FOLDER DISK_FOLDER\n");
        return 2;
    }
    const fs::path bin = argv[1], disk = argv[2];
    std::error_code error;
    fs::remove_all(disk, error);
    fs::create_directories(disk, error);
    if (error) {
        std::fprintf(stderr, "make_disk: cannot make %s\n", disk.string().c_str());
        return 1;
    }
    const std::regex deliverable("[A-Z0-9_]{1,8}\\.(EXE|DLL|DRV|HLP|DS|SYS)");
    std::vector<DiskFile> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(bin)) {
        const std::string name = entry.path().filename().string();
        // SHELL.DLL belongs to the system the suite runs on, not to the product.
        if (!entry.is_regular_file() || !std::regex_match(name, deliverable) || name == "SHELL.DLL")
            continue;
        const std::vector<BYTE> bytes = Read(entry.path());
        DiskFile file{name, FixedDiskName(name), bytes.size()};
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

    std::uintmax_t total = 0;
    for (const DiskFile& f : files)
        total += (f.size + 1023) / 1024;
    std::string inf = "; The Pictorix distribution disk, written by the build.\r\n"
                      "[App]\r\nAppName=Pictorix\r\nSetupCaption=Pictorix@\r\nDefDir=C:\\PICTORIX\r\n"
                      "AppSize=" +
                      std::to_string(total) +
                      "\r\nDefPMGroup=PICTORIX.GRP,Pictorix\r\n"
                      "EnableDriverSetup=N\r\n"
                      "[Disks]\r\n1=Pictorix Disk 1\r\n[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n1=.\r\n2=##\r\n[Files]\r\n";
    bool editor = false;
    for (const DiskFile& f : files) {
        // The bootstrap, the installer and its helpers stay on the disk.
        if (f.installed == "SETUP.EXE" || f.installed == "QIVSETUP.EXE" || f.installed == "QIVMETER.DLL" ||
            f.installed == "LZEXPAND.DLL")
            continue;
        const bool system = f.installed == "VER.DLL";
        inf += f.installed + ",1-1:" + f.onDisk + "," + (system ? "2:" : "1:") + f.installed + "," +
               (system ? "Y" : "N") + ",Y,N\r\n";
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
