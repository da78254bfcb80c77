// The scan dialog's choices kept from one opening to the next in K3500T.INI, section "K3500T".
#pragma once

#include "scan_attr.h"

namespace k3500t {

inline constexpr char kSettingsFile[] = "K3500T.INI";
inline constexpr char kSettingsSection[] = "K3500T";

// Everything the settings file holds, and what reading it derives.
struct SourceSettings {
    tagGAMMASTRU gamma;
    FrameRect frame;
    tagScanAttr scan;
    tagScanAttr prescan;
    tagPrescanOption option;
};

// Reads the keys into `s`; a missing key or a value outside its range gives the key's default. Attributes that the
// application set with a one value (`capType`) keep their value in `s.scan`. Then derives the prescan attributes and
// the Preference options.
void ReadDataFromProfile(SourceSettings& s, const tagCAPType& capType);

// Writes every key, in table order, as a decimal integer. Answers false when a write failed.
bool WriteDataIntoProfile(const SourceSettings& s);

// One key of the file: its exact text (trailing blanks belong to the key), default and accepted range.
struct SettingKey {
    const char* key;
    int defaultValue;
    int min, max;
};
// The table, in file order; exposed for tests that check the file's keys.
const SettingKey* SettingKeys(int* count);

} // namespace k3500t
