#include "ShowText.h"

#include "MailBody.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "Utf8Text.h"

#include <new>

std::string FormatShownMessage(const CViewerContents& contents) {
    std::string text = "To: " + contents.m_strTo + "\nFrom: " + contents.m_strFrom + "\n" +
                       contents.m_strMessageId + "\n" + contents.m_strStamp + "\n\n" +
                       ToLineFeeds(contents.m_strBody);
    if (!contents.m_strBody.empty() && text.back() != '\n')
        text += '\n';
    return VisibleText(text, "\n\t");
}

bool ShowMessageFile(const std::string& path, std::string& text, std::string& failure) {
    try {
        CMessageFile file(path);
        const CMessageHeader header(file);
        const CMessageDetails details(file);
        text = FormatShownMessage(MakeViewerContents(header, details));
        return true;
    } catch (const CMessageFileError& error) {
        failure = error.what();
    } catch (const std::bad_alloc&) {
        failure = path + ": too large for the memory left";
    }
    return false;
}
