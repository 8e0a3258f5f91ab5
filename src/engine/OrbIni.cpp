// The ini operations on the file named by ORB_INIFILE. Every call reads the file afresh, as the
// Windows private-profile functions do, so edits made while the game runs are seen.
#include <cstdio>
#include <cstdlib>

#include "engine/IniFile.h"
#include "engine/OrbImpl.h"

namespace {

// The stored value when it is present and not empty.
std::optional<std::string> ReadValue(const std::string& file, const char* section, const char* name) {
    if (file.empty() || !section || !name) return std::nullopt;
    auto value = orb::IniFile::Load(file).Get(section, name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

}  // namespace

void ORB_Impl::Ini_SetString(const char* section, const char* name, const char* value) {
    if (iniFile_.empty() || !section || !name) return;
    orb::IniFile ini = orb::IniFile::Load(iniFile_);
    ini.Set(section, name, value ? value : "");
    if (!ini.Save(iniFile_)) System_Log("Can't write ini file: %s", iniFile_.c_str());
}

void ORB_Impl::Ini_SetInt(const char* section, const char* name, int value) {
    Ini_SetString(section, name, std::to_string(value).c_str());
}

void ORB_Impl::Ini_SetFloat(const char* section, const char* name, float value) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%f", static_cast<double>(value));
    Ini_SetString(section, name, buf);
}

int ORB_Impl::Ini_GetInt(const char* section, const char* name, int def_val) {
    const auto value = ReadValue(iniFile_, section, name);
    return value ? static_cast<int>(std::strtol(value->c_str(), nullptr, 10)) : def_val;
}

float ORB_Impl::Ini_GetFloat(const char* section, const char* name, float def_val) {
    const auto value = ReadValue(iniFile_, section, name);
    return value ? std::strtof(value->c_str(), nullptr) : def_val;
}

char* ORB_Impl::Ini_GetString(const char* section, const char* name, const char* def_val) {
    const auto value = ReadValue(iniFile_, section, name);
    iniBuffer_ = value ? *value : std::string(def_val ? def_val : "");
    return iniBuffer_.data();
}
