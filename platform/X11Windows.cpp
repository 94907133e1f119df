/*
 * Talks to the X server and the window manager over Qt's own connection, for what Qt's widgets do
 * not offer. Other programs' windows are found by title and then driven through X requests; files
 * pass between copies of the program through a property on the receiver's window. Two objects
 * listen to native events for property changes on a window of this program and hand their results
 * on through queued calls, after the event has been delivered. Without an X11 connection the entry
 * points do nothing and return an empty or false answer.
 */
#include "platform/X11Windows.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace platform::x11 {
namespace {

// Null before the application object exists and on platforms other than X11, so entry points test
// it before any request. The connection belongs to Qt and must not be closed here.
xcb_connection_t *Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The 0 asks the server to create the atom if it does not exist yet. Each call waits for a reply,
// so loops are better served by an atom fetched once.
xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The property's bytes, or nothing when the window has no such property.
std::optional<std::string> Property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    // The length is counted in 32-bit units, so up to 4 MiB are read.
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1 << 20), nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<std::string> value;
    // The server answers a request for the wrong type with the real type and no bytes. Such a
    // property therefore gives an empty string, and only a missing one gives nothing.
    if (reply->type != XCB_ATOM_NONE)
        value.emplace(static_cast<const char *>(xcb_get_property_value(reply)),
                      std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return value;
}

std::vector<xcb_window_t> Windows(const std::optional<std::string> &bytes)
{
    std::vector<xcb_window_t> windows;
    if (bytes)
        for (std::size_t i = 0; i + sizeof(xcb_window_t) <= bytes->size(); i += sizeof(xcb_window_t)) {
            // Copied out because the string's bytes need not be aligned for a window id.
            xcb_window_t w;
            std::memcpy(&w, bytes->data() + i, sizeof w);
            windows.push_back(w);
        }
    return windows;
}

bool IsViewable(xcb_connection_t *c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return viewable;
}

// The windows a user sees as programs' windows. Without a window manager's
// list, the root's children hold hidden helper windows too (a toolkit's
// client leader carries the program's name): only those shown, or managed
// and minimised, count.
std::vector<xcb_window_t> TopLevels(xcb_connection_t *c)
{
    const xcb_window_t root = Root(c);
    // A list that is present but empty is still the answer: the tree is searched only when the
    // property is missing.
    if (auto listed = Property(c, root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))
        return Windows(listed);
    std::vector<xcb_window_t> shown;
    if (xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
        const xcb_window_t *list = xcb_query_tree_children(tree);
        // Window managers set WM_STATE on the windows they manage, with the atom itself as the
        // type.
        const xcb_atom_t wmState = Atom(c, "WM_STATE");
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            if (IsViewable(c, list[i]) || Property(c, list[i], wmState, wmState))
                shown.push_back(list[i]);
        std::free(tree);
    }
    return shown;
}

std::optional<std::string> Title(xcb_connection_t *c, xcb_window_t w)
{
    if (auto name = Property(c, w, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING")))
        return name;
    return Property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
}

// The frame extents (left, right, top, bottom) the window manager has put
// on the window, as QMargins (left, top, right, bottom).
std::optional<QMargins> StatedFrameExtents(xcb_connection_t *c, xcb_window_t w)
{
    const auto bytes = Property(c, w, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!bytes || bytes->size() != 4 * sizeof(std::uint32_t))
        return std::nullopt;
    std::uint32_t e[4];
    std::memcpy(e, bytes->data(), sizeof e);
    // Stated extents of 4, 5, 24, 6 become the margins 4, 24, 5, 6.
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

bool Supports(xcb_connection_t *c, const char *hint)
{
    const auto supported = Property(c, Root(c), Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t wanted = Atom(c, hint);
    for (xcb_window_t atom : Windows(supported)) // a list of 32-bit ids, as windows are
        if (atom == wanted)
            return true;
    return false;
}

// Sends a request about window `w` to the root window, where the event masks bring it to the
// window manager. The two data fields not offered as parameters stay 0. The flush is needed
// because xcb otherwise keeps the request in its buffer.
void SendToRoot(xcb_connection_t *c, xcb_window_t w, const char *message, std::uint32_t data0 = 0,
                std::uint32_t data1 = 0, std::uint32_t data2 = 0)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    event.type = Atom(c, message);
    event.data.data32[0] = data0;
    event.data.data32[1] = data1;
    event.data.data32[2] = data2;
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

// The property of a program's window on which other copies leave the
// files it is to open: each full path followed by a zero byte, appended.
constexpr const char *OpenFilesProperty = "_VARNOLT_OPEN_FILES";

// Holds only a window id and the borrowed connection; destroying the object leaves the window as
// it is.
class X11Window : public TopLevelWindow {
public:
    X11Window(xcb_connection_t *c, xcb_window_t w) : c_(c), w_(w) { }

    bool IsIconic() override
    {
        const xcb_atom_t wmState = Atom(c_, "WM_STATE");
        // The first 32 bits of WM_STATE are the state. Where the property is missing, an unmapped
        // window counts as minimised.
        if (auto state = Property(c_, w_, wmState, wmState); state && state->size() >= 4) {
            std::uint32_t value;
            std::memcpy(&value, state->data(), sizeof value);
            return value == 3; // IconicState
        }
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w_), nullptr);
        const bool unmapped = a && a->map_state == XCB_MAP_STATE_UNMAPPED;
        std::free(a);
        return unmapped;
    }

    void ShowNormal() override
    {
        // Mapping is how a minimised window is asked back to its normal state. The flush in
        // Activate sends this request too.
        xcb_map_window(c_, w_);
        Activate();
    }

    void BringToTop() override
    {
        // Without a window manager the restacking takes effect by itself, and nobody answers the
        // message that Activate sends.
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c_, w_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        Activate();
    }

    void OpenFiles(const std::vector<std::string> &paths) override
    {
        // "/a" and "/b" become the six bytes /a, zero, /b, zero.
        std::string list;
        for (const std::string &path : paths)
            list.append(path).push_back('\0');
        if (list.empty())
            return;
        const xcb_atom_t property = Atom(c_, OpenFilesProperty);
        // Appending is one request: lists of copies started together stay whole.
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, w_, property, property, 8, std::uint32_t(list.size()),
                            list.data());
        xcb_flush(c_);
    }

private:
    // Asks the window manager to raise and focus the window, as a pager
    // would (2: a request on the user's behalf).
    void Activate() { SendToRoot(c_, w_, "_NET_ACTIVE_WINDOW", 2, XCB_CURRENT_TIME); }

    xcb_connection_t *c_;
    xcb_window_t w_;
};

// Takes the files left on the window as they arrive.
class FilesReceiver : public QObject, public QAbstractNativeEventFilter {
public:
    // Needs a connection, which ReceiveFiles has checked. The window is the parent, so the
    // receiver goes with it. c_ must stay declared before property_, whose initialiser uses it.
    FilesReceiver(QWidget &window, OpenFilesHandler openFiles)
        : QObject(&window),
          window_(&window),
          openFiles_(std::move(openFiles)),
          c_(Connection()),
          property_(Atom(c_, OpenFilesProperty))
    {
        qApp->installNativeEventFilter(this);
        Take(); // a list left before the window listened
    }
    ~FilesReceiver() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || !window_)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit only marks events sent by another client, so it is masked off before the
        // comparison.
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // Take's own deletion raises a notice as well; testing for a new value keeps it from
        // causing another read.
        if (change->atom == property_ && change->state == XCB_PROPERTY_NEW_VALUE
            && change->window == xcb_window_t(window_->winId()))
            Take();
        return false;
    }

private:
    void Take()
    {
        // Read and deleted in one request: a list appended meanwhile comes
        // with a notice of its own.
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 1, xcb_window_t(window_->winId()), property_, property_, 0, 1 << 24), nullptr);
        if (!reply)
            return;
        std::vector<std::string> paths;
        if (reply->type == property_ && reply->format == 8) {
            const std::string_view list(static_cast<const char *>(xcb_get_property_value(reply)),
                                        std::size_t(xcb_get_property_value_length(reply)));
            // For /a, zero, /b, zero the paths end at 2 and 5 and the next start, 6, ends the
            // loop. Empty entries are dropped, and a last path without its zero is still taken.
            for (std::size_t start = 0; start < list.size();) {
                std::size_t end = list.find('\0', start);
                if (end == std::string_view::npos)
                    end = list.size();
                if (end > start)
                    paths.emplace_back(list.substr(start, end - start));
                start = end + 1;
            }
        }
        // The list is a view into the reply, so the paths had to be copied out before this.
        std::free(reply);
        if (!paths.empty())
            // Opening may ask the user: not from inside the event's delivery.
            QMetaObject::invokeMethod(
                this, [this, paths] { openFiles_(paths); }, Qt::QueuedConnection);
    }

    QPointer<QWidget> window_;
    OpenFilesHandler openFiles_;
    xcb_connection_t *c_;
    xcb_atom_t property_;
};

// Tells once when the window manager first states the window's frame.
class FrameExtentsWatcher : public QObject, public QAbstractNativeEventFilter {
public:
    // Looks at no extents already stated: it waits for the next change of the property. Like the
    // files receiver, it belongs to the window.
    FrameExtentsWatcher(QWidget &window, std::function<void(const QMargins &)> known)
        : QObject(&window),
          window_(&window),
          known_(std::move(known)),
          c_(Connection()),
          property_(Atom(c_, "_NET_FRAME_EXTENTS"))
    {
        qApp->installNativeEventFilter(this);
    }
    ~FrameExtentsWatcher() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        // More changes can arrive before the queued call has run and the watcher is gone; told_
        // keeps known_ from being called twice.
        if (type != "xcb_generic_event_t" || !window_ || told_)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        const auto w = xcb_window_t(window_->winId());
        if (change->atom != property_ || change->window != w)
            return false;
        // A deleted property ends up here too, but yields no extents, so the watcher goes on
        // waiting.
        if (const std::optional<QMargins> extents = StatedFrameExtents(c_, w)) {
            told_ = true;
            // Qt reads the new extents on this same event: act after it.
            QMetaObject::invokeMethod(
                this,
                [this, margins = *extents] {
                    known_(margins);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void(const QMargins &)> known_;
    xcb_connection_t *c_;
    xcb_atom_t property_;
    bool told_ = false;
};

} // namespace

// Relies on the property by which window managers following the EWMH standard announce themselves;
// others count as none.
bool WindowManagerRuns()
{
    xcb_connection_t *c = Connection();
    return c && Property(c, Root(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).has_value();
}

// Takes extents already stated, or else asks the window manager for an estimate before the window
// is shown. This blocks the calling thread for about `wait` at most, and gives nothing when no
// answer comes in time.
std::optional<QMargins> FrameExtents(QWidget &window, std::chrono::milliseconds wait)
{
    xcb_connection_t *c = Connection();
    if (!c || !WindowManagerRuns())
        return std::nullopt;
    // winId() would create the native window, so extents are looked up only where one exists
    // already.
    if (window.testAttribute(Qt::WA_WState_Created))
        if (auto stated = StatedFrameExtents(c, xcb_window_t(window.winId())))
            return stated;
    if (window.isVisible() || !Supports(c, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    const auto w = xcb_window_t(window.winId()); // the window manager frames a window that exists
    SendToRoot(c, w, "_NET_REQUEST_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Read before the deadline is tested, so even a wait of zero looks once. With 500 ms and
        // pauses of 5 ms there are at most about 100 tries.
        if (auto stated = StatedFrameExtents(c, w))
            return stated;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The watcher is owned by the window through its parent. Without a connection `known` is never
// called.
void WhenFrameExtentsKnown(QWidget &window, std::function<void(const QMargins &)> known)
{
    if (Connection())
        new FrameExtentsWatcher(window, std::move(known));
}

// The handler runs only from the event loop, even for files that were waiting on the window before
// this call.
void ReceiveFiles(QWidget &window, OpenFilesHandler openFiles)
{
    if (Connection())
        new FilesReceiver(window, std::move(openFiles));
}

bool Available() { return Connection() != nullptr; }

// The title must match byte for byte, and the first match in the list's order wins. A window
// without a title matches nothing, not even an empty string. This program's own windows are not
// left out.
std::unique_ptr<TopLevelWindow> FindWindow(std::string_view title)
{
    xcb_connection_t *c = Connection();
    if (!c)
        return nullptr;
    for (xcb_window_t w : TopLevels(c))
        if (Title(c, w) == title)
            return std::make_unique<X11Window>(c, w);
    return nullptr;
}

namespace {

// The root names a check window, and that window carries the name. Empty both without a window
// manager and for one that gives no name.
std::string WindowManagerName(xcb_connection_t *c)
{
    const auto check = Windows(Property(c, Root(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW));
    if (check.empty())
        return {};
    return Property(c, check[0], Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING")).value_or(std::string());
}

} // namespace

// Acts only under the one window manager it names. The property is replaced as a whole, with the
// toolbar type first, since the order states the preference.
void KeepMinimiseButtonOff(QWidget *dialog)
{
    xcb_connection_t *c = Connection();
    if (!c || !dialog || WindowManagerName(c) != "Openbox")
        return;
    // The window type is read when the window is first shown; the dialog
    // type stays listed for whatever reads the second entry.
    const xcb_atom_t types[] = {Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), Atom(c, "_NET_WM_WINDOW_TYPE_DIALOG")};
    const auto window = xcb_window_t(dialog->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
    xcb_flush(c);
}

// True means that the request was sent, not that the move or resize has begun. A window manager
// that gives no name is treated as absent.
bool StartKeyboardMoveResize(QWidget &window, KeyboardMoveResize what)
{
    xcb_connection_t *c = Connection();
    if (!c || WindowManagerName(c).empty())
        return false;
    // _NET_WM_MOVERESIZE with the keyboard directions (no button held).
    constexpr std::uint32_t SizeKeyboard = 9, MoveKeyboard = 10;
    // Built by hand because SendToRoot fills three data fields and this message needs the fifth.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window.winId());
    request.type = Atom(c, "_NET_WM_MOVERESIZE");
    const QPoint pointer = QCursor::pos();
    request.data.data32[0] = std::uint32_t(pointer.x());
    request.data.data32[1] = std::uint32_t(pointer.y());
    request.data.data32[2] = what == KeyboardMoveResize::Move ? MoveKeyboard : SizeKeyboard;
    request.data.data32[3] = 0;
    request.data.data32[4] = 1; // from an application
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(c);
    return true;
}

namespace {

// A dialog's window exists by the time it is told it shows, and is mapped
// right after: the window type set then is the one the window manager reads.
class DialogsWithoutMinimiseButton : public QObject {
public:
    using QObject::QObject;

    // Sees the events of the application's objects, so the widget test must come before the cast.
    // False lets the event go on to the dialog.
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Show && receiver->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(receiver);
            if (widget->isWindow() && widget->windowType() == Qt::Dialog)
                KeepMinimiseButtonOff(widget);
        }
        return false;
    }
};

} // namespace

// Must be called once the application object exists, which then owns the filter; before that it
// does nothing.
void KeepMinimiseButtonsOffDialogs()
{
    if (qGuiApp && Connection())
        qGuiApp->installEventFilter(new DialogsWithoutMinimiseButton(qGuiApp));
}

} // namespace platform::x11
