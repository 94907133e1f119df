"""Answering a request for a selection this process owns, for the fixture's
helpers that hold the clipboard or a drag's data."""

from Xlib import X
from Xlib.protocol import event


def answer(screen, request, offers):
    """Gives the requestor the data offered for its target, as a (type,
    format, data) triple from `offers(target)`, or refuses where that is None."""
    prop = request.property if request.property != X.NONE else request.target
    offered = offers(request.target)
    if offered is None:
        prop = X.NONE
    else:
        request.requestor.change_property(prop, *offered)
    request.requestor.send_event(event.SelectionNotify(
        time=request.time, requestor=request.requestor, selection=request.selection,
        target=request.target, property=prop))
    screen.flush()
