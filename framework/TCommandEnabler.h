#pragma once
// The question "may this command run now?", asked along the routing path.

class TCommandEnabler {
public:
    explicit TCommandEnabler(int id) : id_(id) { }

    int GetId() const { return id_; }

    // Called by an enabler; the first answer on the path decides.
    void Enable(bool enable = true)
    {
        enabled_ = enable;
        decided_ = true;
    }
    void SetCheck(bool checked) { checked_ = checked; }

    bool WasDecided() const { return decided_; }
    bool IsEnabled() const { return enabled_; }
    bool IsChecked() const { return checked_; }

    // Without an enabler on the path, a command is enabled when someone handles it.
    void DecideByHandler(bool handled)
    {
        if (!decided_)
            Enable(handled);
    }

private:
    int id_;
    bool enabled_ = false;
    bool decided_ = false;
    bool checked_ = false;
};
