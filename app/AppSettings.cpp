// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSettings.h"

#include "SettingsKeys.h"
#include "StoredSettings.h"

#include <array>

namespace {

// Holds the program's settings in memory and mirrors the lasting ones to a profile file. The
// constructor fills the members from one profile object. Each save sets its member first, then
// writes through a newly made profile object and returns that write's result. The search text and
// the archive switch have no save, and meet the stored values only when the scan settings are put
// together.
constexpr const char* SECURITY_TLS = "TLS";
constexpr const char* SECURITY_STARTTLS = "STARTTLS";

// A missing key keeps the field's default; any security but STARTTLS is TLS,
// the one that never starts in the clear.
CImapAccountFields ReadImapAccount(const CProfileFile& profile) {
    CImapAccountFields fields;
    // The value already in the field is passed as the default, so an absent key hands the same
    // value back.
    const auto read = [&](const char* key, std::string& value) {
        value = profile.GetString(SETTINGS_SECTION, key, value);
    };
    read(KEY_IMAP_SERVER, fields.m_strServer);
    read(KEY_IMAP_PORT, fields.m_strPort);
    // The security is an enum in the fields, so it is read through a string. The comparison is
    // exact: "starttls" in small letters gives Tls.
    std::string security = SECURITY_TLS;
    read(KEY_IMAP_SECURITY, security);
    fields.m_security =
        security == SECURITY_STARTTLS ? EImapSecurity::StartTls : EImapSecurity::Tls;
    read(KEY_IMAP_USER, fields.m_strUser);
    read(KEY_IMAP_ROOT, fields.m_strRoot);
    read(KEY_IMAP_CA_FILE, fields.m_strCaFile);
    return fields;
}

} // namespace

CAppSettings::CAppSettings(const std::string& workingDir)
    : m_strWorkingDir(workingDir), m_strIniPath(FormSettingsPath(workingDir)) {
    // Profile() reads m_strIniPath, which the initialiser list has set by now.
    const CProfileFile profile = Profile();
    const CStoredSettings stored = ReadStoredSettings(profile);
    // The three directories are matched by position, so this order has to follow the members of
    // CDirectorySettings.
    m_directories = {stored.m_strCompuserveDir, stored.m_strFileCabinetDir, stored.m_strArchiveDir};
    m_strEarliestDate = stored.m_strEarliestDate;
    m_nReadError = stored.m_nReadError;
    m_placement.m_rect = ReadMainFrameWindow(profile);
    m_placement.m_bMaximised =
        profile.GetString(SETTINGS_SECTION, KEY_MAIN_FRAME_WINDOW_MAX, "0") == "1";
    m_imapAccount = ReadImapAccount(profile);
}

CScanSettings CAppSettings::ScanSettings() const {
    CScanSettings settings;
    settings.m_strFileCabinetDir = m_directories.m_strFileCabinetDir;
    settings.m_strArchiveDir = m_directories.m_strArchiveDir;
    settings.m_bIncludeArchives = m_bIncludeArchives != 0;
    settings.m_strEarliestDate = m_strEarliestDate;
    settings.m_strSearch = m_strSearch;
    return settings;
}

CProfileWrite CAppSettings::SaveDirectories(const CDirectorySettings& directories) {
    m_directories = directories;
    return WriteDirectories(Profile(), m_directories.m_strCompuserveDir,
                            m_directories.m_strFileCabinetDir, m_directories.m_strArchiveDir);
}

CProfileWrite CAppSettings::SaveEarliestDate(const std::string& date) {
    m_strEarliestDate = date;
    return WriteEarliestDate(Profile(), m_strEarliestDate);
}

CProfileWrite CAppSettings::SavePlacement(const CWindowPlacement& placement) {
    m_placement.m_bMaximised = placement.m_bMaximised;
    if (!placement.m_bMaximised)
        m_placement.m_rect = placement.m_rect;
    // The rectangle passed is the one held, not the argument's: after a maximised close it is
    // still the last normal one.
    return WriteMainFramePlacement(Profile(), m_placement.m_bMaximised, m_placement.m_rect);
}

CProfileWrite CAppSettings::SaveImapAccount(const CImapAccountFields& account) {
    m_imapAccount = account;
    // The security is written with the same two constants that ReadImapAccount compares against,
    // so a saved choice reads back as the same enum value.
    const std::array<CProfileKey, 6> keys = {{
        {KEY_IMAP_SERVER, account.m_strServer},
        {KEY_IMAP_PORT, account.m_strPort},
        {KEY_IMAP_SECURITY,
         account.m_security == EImapSecurity::StartTls ? SECURITY_STARTTLS : SECURITY_TLS},
        {KEY_IMAP_USER, account.m_strUser},
        {KEY_IMAP_ROOT, account.m_strRoot},
        {KEY_IMAP_CA_FILE, account.m_strCaFile},
    }};
    return Profile().WriteStrings(SETTINGS_SECTION, keys);
}

void CAppSettings::ToggleIncludeArchives() {
    m_bIncludeArchives = m_bIncludeArchives == 0 ? 1 : 0;
}

void CAppSettings::FitWindowOnScreen(const std::vector<CWindowRect>& screens, std::size_t primary) {
    // The fitted rectangle replaces the one read from the file, so it is also what a later
    // maximised close holds on to.
    m_placement.m_rect = FitOnScreen(m_placement.m_rect, screens, primary);
}
