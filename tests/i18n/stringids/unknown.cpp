// A text the strings table does not hold: this must not compile.
#include "i18n/stringids.h"

const char *const missing = ids::IDS_99999;
