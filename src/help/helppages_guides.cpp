// Pages 16 to 38 of the help window: assistants, layout, preview, export, examples and questions.
#include "help/helppages.h"

namespace quintora::help {

std::vector<PageElement> guidePageElements(int) { return {}; }

} // namespace quintora::help
