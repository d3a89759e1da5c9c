#include "help/helptexts.h"

namespace quintora::help {

std::vector<HelpText> guidePageTexts() { return {}; }

} // namespace quintora::help
