// Opening a provider's or the program's home page: only http and https addresses reach the
// desktop's browser; anything else is refused with a message.
#pragma once

#include "controls/dialogs.hpp"

#include <string>

namespace brisomat {

void HomepageOeffnen(IDialoge& dialoge, QWidget* eltern, const std::string& homepage);

} // namespace brisomat
