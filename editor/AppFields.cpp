/*
 * The command routing's tail supplies the fields when it is a mailtoAppFields.
 */
#include "editor/AppFields.h"

#include "framework/CommandRouting.h"

mailtoAppFields &AppFields()
{
    if (auto *fields = dynamic_cast<mailtoAppFields *>(GetRoutingTail()))
        return *fields;
    static mailtoAppFields standIn;
    return standIn;
}
