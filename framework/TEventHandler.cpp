/*
 * Looks up a command number in the object's own response table and calls the entry found, passing
 * the object itself.
 */
#include "framework/TEventHandler.h"

const TResponseTable &TEventHandler::Table()
{
    // A class that defines no table of its own gets this empty one, so its lookups find nothing.
    static const TResponseTable table(nullptr, {});
    return table;
}

bool TEventHandler::HandlesCommand(int id) const
{
    return ResponseTable().Find(TResponseTable::Kind::Command, id) != nullptr;
}

bool TEventHandler::DispatchCommand(int id)
{
    const TResponseTable::Entry *entry = ResponseTable().Find(TResponseTable::Kind::Command, id);
    if (!entry)
        return false;
    entry->call(*this, nullptr);
    return true;
}

bool TEventHandler::DispatchEnabler(TCommandEnabler &enabler)
{
    const TResponseTable::Entry *entry = ResponseTable().Find(TResponseTable::Kind::Enabler, enabler.GetId());
    if (!entry)
        return false;
    entry->call(*this, &enabler);
    return true;
}
