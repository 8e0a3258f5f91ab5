#include "framework/TextLookup.h"

namespace KorbitFramework {

// TODO(merge app): the string manager.
std::string LookupText(const CEngine*, const std::string&) {
    return {};
}

}  // namespace KorbitFramework
