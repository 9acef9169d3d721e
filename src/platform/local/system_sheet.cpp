#include "platform/local/system_sheet.hpp"

namespace kb::platform {

void showSystemSheet(const std::string&, const std::string&, std::vector<SheetChoice>) {
    // TODO(ui): lay the sheet out.
}

} // namespace kb::platform
