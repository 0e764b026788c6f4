#include "DateFields.h"

#include <cstdlib>

namespace {

// One "%i" number: nothing when none stands at text.
std::optional<long> ReadNumber(const char*& text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (end == text)
        return std::nullopt;
    text = end;
    return value;
}

} // namespace

CDateFields ReadDateFields(const std::string& text, char separator) {
    CDateFields fields;
    const char* at = text.c_str();
    fields.month = ReadNumber(at);
    if (!fields.month || *at != separator)
        return fields;
    fields.day = ReadNumber(++at);
    if (!fields.day || *at != separator)
        return fields;
    fields.year = ReadNumber(++at);
    return fields;
}
