// The version resource in the 16-bit layout: each block is a 16-bit length, a 16-bit value length, a
// zero-terminated key padded to four bytes, the value padded to four bytes, then its children. The fixed
// file information starts at byte 20. Used by the build to write each module's resource and by the kernel
// for the system modules.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace win::kernel {

struct VersionInfo {
    unsigned major = 1, minor = 0;
    bool program = false;
    bool marker = true; // the suite's "VIQ#" in the low product version
    unsigned language = 0x0409;
    std::string name, fileName, company = "Qivaro", product = "Pictorix";
};

class VersionBlock {
public:
    explicit VersionBlock(std::string key) : key_(std::move(key)) {}
    void value(std::vector<std::uint8_t> bytes) { value_ = std::move(bytes); }
    void text(const std::string& s)
    {
        value_.assign(s.begin(), s.end());
        value_.push_back(0);
    }
    VersionBlock& add(std::string key)
    {
        children_.emplace_back(std::move(key));
        return children_.back();
    }
    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> out = {0, 0, 0, 0};
        for (char c : key_)
            out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
        Pad(out);
        for (std::uint8_t b : value_)
            out.push_back(b);
        for (const VersionBlock& child : children_) {
            Pad(out);
            for (std::uint8_t b : child.bytes())
                out.push_back(b);
        }
        out[0] = static_cast<std::uint8_t>(out.size() & 0xFF);
        out[1] = static_cast<std::uint8_t>(out.size() >> 8);
        out[2] = static_cast<std::uint8_t>(value_.size() & 0xFF);
        out[3] = static_cast<std::uint8_t>(value_.size() >> 8);
        return out;
    }

private:
    static void Pad(std::vector<std::uint8_t>& out)
    {
        while (out.size() % 4)
            out.push_back(0);
    }
    std::string key_;
    std::vector<std::uint8_t> value_;
    std::vector<VersionBlock> children_;
};

inline std::vector<std::uint8_t> BuildVersionResource(const VersionInfo& v)
{
    const std::uint32_t ms = (v.major << 16) | v.minor;
    std::vector<std::uint8_t> fixed;
    auto put = [&](std::uint32_t x) {
        for (int i = 0; i < 4; ++i)
            fixed.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
    };
    put(0xFEEF04BD);                // signature
    put(0x00010000);                // structure version
    put(ms);                        // file version, major and minor
    put(0x00030000);                // file version, low part
    put(ms);                        // product version
    put(v.marker ? 0x23514956 : 0); // low product version: "VIQ#" as bytes in this order
    put(0x3F);                      // flags mask
    put(0);                         // flags
    put(0x00010001);                // DOS with 16-bit Windows
    put(v.program ? 1 : 2);         // application or library
    put(0);                         // subtype
    put(0);                         // date
    put(0);

    VersionBlock root("VS_VERSION_INFO");
    root.value(fixed);
    char translation[9];
    std::snprintf(translation, sizeof translation, "%04X04E4", v.language & 0xFFFF);
    VersionBlock& table = root.add("StringFileInfo").add(translation);
    const std::string version = std::to_string(v.major) + "." + (v.minor < 10 ? "0" : "") + std::to_string(v.minor);
    table.add("CompanyName").text(v.company);
    table.add("FileDescription").text(v.name);
    table.add("FileVersion").text(version);
    table.add("InternalName").text(v.name);
    table.add("OriginalFilename").text(v.fileName);
    table.add("ProductName").text(v.product);
    table.add("ProductVersion").text(version);
    root.add("VarFileInfo")
        .add("Translation")
        .value({static_cast<std::uint8_t>(v.language & 0xFF), static_cast<std::uint8_t>((v.language >> 8) & 0xFF), 0xE4,
                0x04});
    return root.bytes();
}

} // namespace win::kernel
