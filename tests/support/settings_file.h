#pragma once
// Reads and writes keys of the emulated root's "vusk.ini" by their TSettings
// field, as an administrator edits the file, without copying the key texts.
// Links with vusk_core.
#include <string>
#include <string_view>

#include "core/settings.h"
#include "platform/ini_file.h"

namespace vusk::test {

template <typename Field>
void writeSetting(Field core::TSettings::*field, std::string_view value) {
    const core::SettingLocation where = core::settingLocation(field);
    platform::IniFile(core::settingsFilePath()).writeString(where.section, where.key, value);
}

// The key as the file holds it; `missing` when the file, section or key is absent.
template <typename Field>
std::string readSetting(Field core::TSettings::*field, std::string_view missing = "<missing>") {
    const core::SettingLocation where = core::settingLocation(field);
    return platform::IniFile(core::settingsFilePath()).readString(where.section, where.key, missing);
}

}  // namespace vusk::test
