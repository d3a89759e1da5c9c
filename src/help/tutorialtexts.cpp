#include "help/helptexts.h"

namespace quintora::help {

std::vector<HelpText> tutorialTexts() { return {}; }

} // namespace quintora::help
