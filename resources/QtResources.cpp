#include "resources/QtResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be used inside a namespace.
static void InitVarnoltResources() { Q_INIT_RESOURCE(varnolt_resources); }

namespace resources {

void EnsureQtResources()
{
    static const bool registered = (InitVarnoltResources(), true);
    (void)registered;
}

} // namespace resources
