// A text the strings table holds, named by its constant.
#include "i18n/stringids.h"

static_assert(sizeof(ids::IDS_35) == sizeof("IDS_35"));
