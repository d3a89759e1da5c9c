// Pages 0 to 15 of the help window: where numbers go, backgrounds and the numbering settings.
#include "help/helppages.h"

namespace quintora::help {

std::vector<PageElement> settingsPageElements(int) { return {}; }

} // namespace quintora::help
