/*
 * Builds the path afresh at each call, so a changed tail or parent window counts from the next
 * command on; both routing functions walk it in order and stop at the first object that answers.
 */
#include "framework/CommandRouting.h"

namespace {
TEventHandler *routingTail = nullptr;
}

void SetRoutingTail(TEventHandler *tail) { routingTail = tail; }
TEventHandler *GetRoutingTail() { return routingTail; }

std::vector<TEventHandler *> RoutingPath(TWindow &start)
{
    std::vector<TEventHandler *> path;
    for (TWindow *window = &start; window; window = window->GetParentWindow())
        path.push_back(window);
    if (routingTail)
        path.push_back(routingTail);
    return path;
}

bool RouteCommand(TWindow &start, int id)
{
    for (TEventHandler *handler : RoutingPath(start))
        if (handler->DispatchCommand(id))
            return true;
    return false;
}

TCommandEnabler RouteCommandEnable(TWindow &start, int id)
{
    TCommandEnabler enabler(id);
    for (TEventHandler *handler : RoutingPath(start)) {
        if (handler->DispatchEnabler(enabler)) {
            enabler.DecideByHandler(true); // an enabler that said nothing leaves it enabled
            return enabler;
        }
        // A nearer object with a handler but no enabler ends the search here, so an enabler
        // further up cannot grey its command.
        if (handler->HandlesCommand(id)) {
            enabler.Enable(true);
            return enabler;
        }
    }
    enabler.Enable(false);
    return enabler;
}
