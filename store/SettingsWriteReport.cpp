// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsWriteReport.h"

#include "FileLock.h"
#include "OutsideText.h"
#include "ReplaceFile.h"

#include <cerrno>
#include <cstring>

// Turns the outcome of reading or writing the settings file into the message to show, and stays
// silent about repeated write failures. m_bReported carries that from call to call: a failed read
// or the first failed write sets it, a successful write clears it, and a failed write that finds
// it set gives nothing. So the writes fail, fail, succeed, fail give a message, nothing, nothing,
// a message. Both kinds of message take their cause from SettingsFailureReason.
std::optional<std::string> CSettingsWriteReport::After(const CProfileWrite& write,
                                                       const std::string& path) {
    if (write) {
        m_bReported = false;
        return std::nullopt;
    }
    if (m_bReported)
        return std::nullopt;
    m_bReported = true;
    return SettingsWriteFailureText(path, write.m_nError);
}

std::optional<std::string> CSettingsWriteReport::AfterRead(int readError, const std::string& path) {
    if (readError == 0)
        return std::nullopt;
    // Unlike After, this does not test the flag first: a failed read gives its message even when a
    // failure was already reported.
    m_bReported = true;
    return SettingsReadFailureText(path, readError);
}

std::string SettingsFailureReason(int error) {
    switch (error) {
    case EINVAL: // the profile file's refusal of a value with a line break
        return "a setting cannot hold a line break";
    case FILE_NOT_REGULAR:
        return "it is not a plain file";
    case FILE_TOO_LARGE:
        return "it is larger than a settings file can be";
    case LOCK_TIMED_OUT:
        return "the settings file is locked by another program";
    default:
        return std::strerror(error);
    }
}

std::string SettingsWriteFailureText(const std::string& path, int error) {
    return "The settings could not be saved in " + ShownAsIs(path) + ":\r\n" +
           SettingsFailureReason(error) +
           ".\r\n\r\nThe values set now apply until Quorvine is closed.";
}

std::string SettingsReadFailureText(const std::string& path, int error) {
    return "The settings could not be read from " + ShownAsIs(path) + ":\r\n" +
           SettingsFailureReason(error) +
           ".\r\n\r\nQuorvine starts with the default settings and leaves the file as it "
           "is.";
}
