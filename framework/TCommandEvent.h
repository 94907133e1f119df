#pragma once
// A command travelling through Qt's event queue to a window.

#include <QEvent>

class TCommandEvent : public QEvent {
public:
    explicit TCommandEvent(int id) : QEvent(EventType()), id_(id) { }
    int GetId() const { return id_; }
    static QEvent::Type EventType();

private:
    int id_;
};
