#pragma once
// Anything that can answer commands and events through its class's table:
// windows and the application object.

#include "framework/TResponseTable.h"

class TEventHandler {
public:
    virtual ~TEventHandler() = default;

    static const TResponseTable &Table();
    virtual const TResponseTable &ResponseTable() const { return Table(); }

    bool HandlesCommand(int id) const;
    // Runs the command's handler; false when this object's table has none.
    bool DispatchCommand(int id);
    // Runs the command's enabler; false when this object's table has none.
    bool DispatchEnabler(TCommandEnabler &enabler);

    template <class Args> bool HandlesEvent() const
    {
        return ResponseTable().Find(TResponseTable::Kind::Event, Args::Event) != nullptr;
    }
    // Runs the event's handler; false when this object's table has none.
    template <class Args> bool DispatchEvent(Args &args)
    {
        const TResponseTable::Entry *entry = ResponseTable().Find(TResponseTable::Kind::Event, Args::Event);
        if (!entry)
            return false;
        entry->call(*this, &args);
        return true;
    }
};
