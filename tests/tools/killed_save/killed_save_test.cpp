// A save killed part-way: imgtool saves an image over an older file of the same type and is killed with SIGKILL
// while it reads the image and at points spread over the time its temporary file exists. Whatever the point, the target
// holds exactly the old file or exactly the complete new one; what may be left beside it is the saver's temporary file,
// which the next save takes up again, so that a finished save leaves the folder clean.
#include "private_home.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kImgtool = fs::path(PICTORIX_BIN_DIR) / "imgtool";

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A bottom-up BMP of `depth` 1, 8 or 24 bits with a pattern that depends on `seed`, so that the old and the new
// image differ everywhere.
void WriteBmp(const fs::path& path, int width, int height, int depth, int seed)
{
    const int colours = depth == 24 ? 0 : 1 << depth;
    const int stride = (width * depth + 31) / 32 * 4;
    const std::uint32_t offset = 54 + 4 * colours;
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put(b, offset + stride * height, 4);
    Put(b, 0, 4);
    Put(b, offset, 4);
    Put(b, 40, 4);
    Put(b, width, 4);
    Put(b, height, 4);
    Put(b, 1, 2);
    Put(b, depth, 2);
    Put(b, 0, 4);
    Put(b, stride * height, 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, colours, 4);
    Put(b, 0, 4);
    for (int i = 0; i < colours; ++i) {
        const int v = depth == 1 ? i * 255 : i;
        Put(b, static_cast<std::uint32_t>(((v * 7 + seed) & 255) | (((v * 3) & 255) << 8) | (v << 16)), 4);
    }
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row(static_cast<size_t>(stride));
        for (int x = 0; x < width; ++x) {
            const int v = (x * (3 + seed) + y * (5 + seed) + ((x ^ y) >> 3) * seed) & 255;
            if (depth == 24) {
                std::uint8_t* pixel = row.data() + 3 * std::size_t(x);
                pixel[0] = static_cast<std::uint8_t>(v);
                pixel[1] = static_cast<std::uint8_t>((v * 3 + y) & 255);
                pixel[2] = static_cast<std::uint8_t>((x + seed * 40) & 255);
            } else if (depth == 8) {
                row[x] = static_cast<std::uint8_t>(v);
            } else if (v & 32) {
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// imgtool save INPUT TYPE TARGET, started with its own home and without output.
pid_t StartSave(const fs::path& home, const fs::path& input, unsigned type, const fs::path& target)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("PICTORIX_HOME=", 0) != 0 && std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0)
            env.emplace_back(*e);
    env.push_back("PICTORIX_HOME=" + home.string());
    // A killed child cannot free what it holds; its leaks are not what this test looks at.
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = kImgtool.string(), command = "save", in = input.string(), code = std::to_string(type),
                out = target.string();
    char* argv[] = {program.data(), command.data(), in.data(), code.data(), out.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

struct Saver {
    const char* name;
    unsigned type;
    int depth;
    const char* temporary; // the name the saver writes beside its target
};

// One of each saver of the format libraries and the JPEG library, with an image of a depth it takes.
const Saver kSavers[] = {
    {"BMP", 0x0000, 24, "format.tmp"},        {"PCX", 0x0003, 24, "format.tmp"},
    {"GIF", 0x0402, 8, "format.tmp"},         {"TIFF", 0x0004, 24, "format.tmp"},
    {"TIFF LZW", 0x0404, 24, "format.tmp"},   {"TIFF PackBits", 0x0304, 24, "format.tmp"},
    {"TARGA", 0x0005, 24, "format.tmp"},      {"TARGA RLE", 0x0105, 24, "format.tmp"},
    {"JPEG", 0x0006, 24, "jpegv2x.tmp"},      {"MSP", 0x0010, 1, "format.tmp"},
    {"Sun raster", 0x0011, 24, "format.tmp"}, {"GEM IMG", 0x0012, 1, "format.tmp"},
    {"MacPaint", 0x0013, 1, "format.tmp"},    {"clipboard", 0x0014, 24, "format.tmp"},
    {"icon", 0x0015, 1, "format.tmp"},
};

constexpr int kKillPoints = 12;

class KilledSave : public ::testing::TestWithParam<Saver> {};

TEST_P(KilledSave, LeavesTheOldFileOrTheWholeNewOne)
{
    const Saver& saver = GetParam();
    ASSERT_TRUE(fs::exists(kImgtool)) << kImgtool;
    const fs::path root = pictorix_test::PrivateHome() / "killed-save";
    const fs::path home = root / "home", images = root / "images", folder = root / "target";
    fs::remove_all(root);
    for (const fs::path& p : {home, images, folder})
        fs::create_directories(p);
    const int width = saver.depth == 1 ? 1600 : 1200, height = saver.depth == 1 ? 1200 : 900;
    WriteBmp(images / "old.bmp", width, height, saver.depth, 1);
    WriteBmp(images / "new.bmp", width, height, saver.depth, 2);

    // The old file and the complete new one, each from a save that runs to its end; the new one is timed: from the
    // start to its temporary file's appearing, and to the end.
    const fs::path target = folder / "picture.out", temporary = folder / saver.temporary;
    ASSERT_EQ(Wait(StartSave(home, images / "old.bmp", saver.type, target)), 0) << saver.name;
    const std::string old = Bytes(target);
    ASSERT_FALSE(old.empty());
    fs::copy_file(target, images / "old.out");
    const Clock::time_point start = Clock::now();
    const pid_t pid = StartSave(home, images / "new.bmp", saver.type, target);
    ASSERT_GT(pid, 0);
    Clock::duration appeared{};
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (appeared == Clock::duration{} && fs::exists(temporary))
            appeared = Clock::now() - start;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    const Clock::duration whole = Clock::now() - start;
    ASSERT_EQ(status, 0) << saver.name;
    const std::string complete = Bytes(target);
    ASSERT_NE(complete, old) << saver.name;
    ASSERT_EQ(Names(folder), std::set<std::string>{"picture.out"});
    if (appeared == Clock::duration{})
        appeared = whole / 2; // the temporary file lived too briefly to be seen

    // Two kill points while the image is read, before the temporary file exists; the others from the moment it
    // is seen to the end of the save, spread over the time it lived in the timed save.
    const Clock::duration window = whole - appeared;
    int oldSeen = 0, newSeen = 0;
    for (int k = 0; k < kKillPoints; ++k) {
        fs::copy_file(images / "old.out", target, fs::copy_options::overwrite_existing);
        fs::remove(temporary);
        const pid_t child = StartSave(home, images / "new.bmp", saver.type, target);
        ASSERT_GT(child, 0);
        const Clock::time_point begun = Clock::now();
        if (k < 2) {
            std::this_thread::sleep_for(appeared * (k + 1) / 3);
        } else {
            while (!fs::exists(temporary) && waitpid(child, &status, WNOHANG) == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            std::this_thread::sleep_for(window * (k - 2) / (kKillPoints - 2));
        }
        const Clock::duration at = Clock::now() - begun;
        ::kill(child, SIGKILL);
        Wait(child);
        const std::string now = Bytes(target);
        ASSERT_TRUE(now == old || now == complete)
            << saver.name << ": killed after " << std::chrono::duration<double, std::milli>(at).count()
            << " ms, the target has " << now.size() << " bytes (old " << old.size() << ", new " << complete.size()
            << ")";
        (now == old ? oldSeen : newSeen)++;
        for (const std::string& name : Names(folder))
            EXPECT_TRUE(name == "picture.out" || name == saver.temporary) << saver.name << ": " << name << " left";
    }
    EXPECT_GT(oldSeen, 0) << saver.name << ": no kill landed before the replacement";
    std::printf("%s: %d kills left the old file, %d the new one (the temporary file from %.1f ms, the save %.1f ms)\n",
                saver.name, oldSeen, newSeen, std::chrono::duration<double, std::milli>(appeared).count(),
                std::chrono::duration<double, std::milli>(whole).count());

    // A save after the kills leaves a stale temporary file as it is, since nothing tells it from a file of the user's,
    // and adds nothing but the target.
    const std::set<std::string> before = Names(folder);
    const std::string stale = fs::exists(temporary) ? Bytes(temporary) : std::string();
    ASSERT_EQ(Wait(StartSave(home, images / "new.bmp", saver.type, target)), 0) << saver.name;
    EXPECT_EQ(Bytes(target), complete) << saver.name;
    EXPECT_EQ(Names(folder), before) << saver.name;
    if (fs::exists(temporary)) {
        EXPECT_EQ(Bytes(temporary), stale) << saver.name;
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(EverySaver, KilledSave, ::testing::ValuesIn(kSavers),
                         [](const ::testing::TestParamInfo<Saver>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
