#include "platform/X11Windows.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace platform::x11 {
namespace {

xcb_connection_t *Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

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
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1 << 20), nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<std::string> value;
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
    if (auto listed = Property(c, root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))
        return Windows(listed);
    std::vector<xcb_window_t> shown;
    if (xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
        const xcb_window_t *list = xcb_query_tree_children(tree);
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

class X11Window : public TopLevelWindow {
public:
    X11Window(xcb_connection_t *c, xcb_window_t w) : c_(c), w_(w) {}

    bool IsIconic() override
    {
        const xcb_atom_t wmState = Atom(c_, "WM_STATE");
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
        xcb_map_window(c_, w_);
        Activate();
    }

    void BringToTop() override
    {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c_, w_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        Activate();
    }

private:
    // Asks the window manager to raise and focus the window, as a pager would.
    void Activate()
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w_;
        event.type = Atom(c_, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2; // a request on the user's behalf
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, Root(c_),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(c_);
    }

    xcb_connection_t *c_;
    xcb_window_t w_;
};

} // namespace

bool Available() { return Connection() != nullptr; }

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

std::string WindowManagerName(xcb_connection_t *c)
{
    const auto check = Windows(Property(c, Root(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW));
    if (check.empty())
        return {};
    return Property(c, check[0], Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING")).value_or(std::string());
}

} // namespace

void KeepMinimiseButtonOff(QWidget *dialog)
{
    xcb_connection_t *c = Connection();
    if (!c || !dialog || WindowManagerName(c) != "Openbox")
        return;
    // The window type is read when the window is first shown; the dialog
    // type stays listed for whatever reads the second entry.
    const xcb_atom_t types[] = {Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), Atom(c, "_NET_WM_WINDOW_TYPE_DIALOG")};
    const auto window = xcb_window_t(dialog->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2,
                        types);
    xcb_flush(c);
}

} // namespace platform::x11
