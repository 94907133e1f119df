#pragma once
// A class's event table: command numbers and events mapped to its members.
// Each table names its base class's table, which is consulted after it.
//
//   class mailtoEditFile : public TEditFile {
//   public:
//       DECLARE_RESPONSE_TABLE(mailtoEditFile);
//       ...
//   };
//   DEFINE_RESPONSE_TABLE(mailtoEditFile, TEditFile,
//       EvCommand(CM_EDITSELECTALL, &mailtoEditFile::EditSelectAll),
//       EvCommandEnable(CM_EDITSELECTALL, &mailtoEditFile::CeHasText))

#include "framework/TCommandEnabler.h"

#include <functional>
#include <initializer_list>
#include <vector>

class TEventHandler;

class TResponseTable {
public:
    enum class Kind {
        Command,
        Enabler,
        Event
    };

    struct Entry {
        Kind kind;
        int id; // the command number, or the event's number
        std::function<void(TEventHandler &, void *)> call;
    };

    TResponseTable(const TResponseTable *base, std::initializer_list<Entry> entries)
        : base_(base), entries_(entries) { }

    // The first entry of that kind and number, in this table or a base's.
    const Entry *Find(Kind kind, int id) const
    {
        for (const TResponseTable *table = this; table; table = table->base_)
            for (const Entry &entry : table->entries_)
                if (entry.kind == kind && entry.id == id)
                    return &entry;
        return nullptr;
    }

private:
    const TResponseTable *base_;
    std::vector<Entry> entries_;
};

template <class T> TResponseTable::Entry EvCommand(int id, void (T::*handler)())
{
    return {TResponseTable::Kind::Command, id,
            [handler](TEventHandler &self, void *) { (static_cast<T &>(self).*handler)(); }};
}

template <class T> TResponseTable::Entry EvCommandEnable(int id, void (T::*enabler)(TCommandEnabler &))
{
    return {TResponseTable::Kind::Enabler, id, [enabler](TEventHandler &self, void *ce) {
                (static_cast<T &>(self).*enabler)(*static_cast<TCommandEnabler *>(ce));
            }};
}

// An event other than a command. `Args` is a struct naming its event number
// as `static constexpr int Event`; the handler takes it by reference.
template <class Args, class T> TResponseTable::Entry EvEvent(void (T::*handler)(Args &))
{
    return {TResponseTable::Kind::Event, Args::Event, [handler](TEventHandler &self, void *args) {
                (static_cast<T &>(self).*handler)(*static_cast<Args *>(args));
            }};
}

#define DECLARE_RESPONSE_TABLE(cls)                                                                                    \
    static const TResponseTable &Table();                                                                              \
    const TResponseTable &ResponseTable() const override { return cls::Table(); }

#define DEFINE_RESPONSE_TABLE(cls, base, ...)                                                                          \
    const TResponseTable &cls::Table()                                                                                 \
    {                                                                                                                  \
        static const TResponseTable table(&base::Table(), {__VA_ARGS__});                                              \
        return table;                                                                                                  \
    }
