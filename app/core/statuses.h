#pragma once
// The two values that drive the app: which brochure page is shown and which
// weather state its diorama is in.

#include "engine/core/type_of.h"

namespace app {

KELVARO_ENUM(pageStatus, none, airport, park, field)
KELVARO_ENUM(weatherStatus, sunny, dust)

}  // namespace app
