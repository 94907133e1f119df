#pragma once
// The way a command travels: from a start window up through its parents to
// the application object; the first table that holds it carries it out.
// Enabling asks along the same path.

#include "framework/TCommandEnabler.h"
#include "framework/TWindow.h"

#include <vector>

// The object at the end of every path; set by the application object.
void SetRoutingTail(TEventHandler *tail);
TEventHandler *GetRoutingTail();

// The path from `start`: the start, its parent windows, then the tail.
std::vector<TEventHandler *> RoutingPath(TWindow &start);

// Runs the command at the first object on the path that handles it.
bool RouteCommand(TWindow &start, int id);

// The first object on the path that has an enabler or a handler for the
// command decides: its enabler answers, or, with a handler alone, the command
// is enabled. When none does, the command is greyed.
TCommandEnabler RouteCommandEnable(TWindow &start, int id);

template <class Args> bool RouteEvent(TWindow &start, Args &args)
{
    for (TEventHandler *handler : RoutingPath(start))
        if (handler->DispatchEvent(args))
            return true;
    return false;
}
