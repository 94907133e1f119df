#pragma once
// The version resource of the varnolt program.

#include "resources/version/VersionBlock.h"

namespace resources {

VersionData VarnoltVersion();

} // namespace resources
