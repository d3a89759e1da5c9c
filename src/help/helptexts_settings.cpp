#include "help/helptexts.h"

namespace quintora::help {

std::vector<HelpText> settingsPageTexts() { return {}; }

} // namespace quintora::help
