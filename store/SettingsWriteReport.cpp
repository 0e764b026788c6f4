#include "SettingsWriteReport.h"

#include <cerrno>
#include <cstring>

std::optional<std::string> CSettingsWriteReport::After(const CProfileWrite& write,
                                                       const std::string& path) {
    if (write) {
        m_bReported = false;
        return std::nullopt;
    }
    if (m_bReported)
        return std::nullopt;
    m_bReported = true;
    return SettingsWriteFailureText(path, write.error);
}

std::string SettingsWriteFailureText(const std::string& path, int error) {
    // The one refusal of the profile file's own: a value with a line break.
    const std::string reason =
        error == EINVAL ? "a setting cannot hold a line break" : std::strerror(error);
    return "The settings could not be saved in " + path + ":\r\n" + reason +
           ".\r\n\r\nThe values set now apply until Quorvine is closed.";
}
