// The English build.
#include "k04t77x_texts.h"

const cfg::TextTable& k04t77x::BuildTexts() { return EnglishTexts(); }
