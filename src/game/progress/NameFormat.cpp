/*
 * Copies the format one character at a time, putting the name in place of the first "%s" only and
 * collapsing each "%%" to one "%".
 */
#include "game/progress/NameFormat.h"

std::string FormatWithName(const std::string& format, const std::string& name) {
    std::string out;
    out.reserve(format.size() + name.size());
    bool inserted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        // Example: "100%% %s" with "Ann" gives "100% Ann".
        if (format[i] == '%' && next == 's' && !inserted) {
            out += name;
            inserted = true;
            ++i;
        } else if (format[i] == '%' && next == '%') {
            out += '%';
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}
