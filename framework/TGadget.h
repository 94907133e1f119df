#pragma once
// One element of a control bar or status bar, drawn by a widget of its own.
// A gadget with a command number shows that command's hint.

class QWidget;

class TGadget {
public:
    enum class Border {
        None,
        Plain,
        Raised,
        Recessed,
        Embossed
    };

    explicit TGadget(int id = 0) : id_(id) { }
    virtual ~TGadget() = default;
    TGadget(const TGadget &) = delete;
    TGadget &operator=(const TGadget &) = delete;

    int GetId() const { return id_; }
    virtual QWidget &GetWidget() = 0;

private:
    int id_;
};
