/*
 * Asks the window manager, over Qt's own X connection, to stretch a window across the monitors at
 * the desktop's edges. Both public functions first look for the request's atom in the root
 * window's _NET_SUPPORTED list, so a window manager that does not announce it is sent nothing. The
 * request is a client message to the root window, and no reply is awaited.
 */
#include "platform/widgets/X11FullScreenMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/widgets/AllMonitors.h"

namespace vortisma {

namespace {

bool WindowManagerSupports(Display* d, Atom wanted) {
  // True creates no atom: zero means no client has named it yet, so no such list can exist.
  const Atom supported = XInternAtom(d, "_NET_SUPPORTED", True);
  if (supported == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), supported, 0, 4096, False, XA_ATOM, &type,
                         &format, &count, &after, &data) != Success || data == nullptr) {
    return false;
  }
  bool found = false;
  // Xlib returns format-32 items as C longs, the size of Atom, even where a long has 64 bits.
  const Atom* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  XFree(data);
  return found;
}

}  // namespace

namespace {

Display* X11Display() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

bool WindowManagerSpansFullScreen() {
  Display* d = X11Display();
  return d != nullptr &&
         WindowManagerSupports(d, XInternAtom(d, "_NET_WM_FULLSCREEN_MONITORS", False));
}

void SpanAllMonitors(QWidget* window) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  Display* d = X11Display();
  if (screens.size() < 2 || window == nullptr || d == nullptr) return;
  const Atom request = XInternAtom(d, "_NET_WM_FULLSCREEN_MONITORS", False);
  if (!WindowManagerSupports(d, request)) return;
  QList<QRect> rects;
  for (const QScreen* s : screens) rects << s->geometry();
  const EdgeMonitors e = FindEdgeMonitors(rects);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(window->winId());
  event.xclient.message_type = request;
  event.xclient.format = 32;
  event.xclient.data.l[0] = e.top;
  event.xclient.data.l[1] = e.bottom;
  event.xclient.data.l[2] = e.left;
  event.xclient.data.l[3] = e.right;
  event.xclient.data.l[4] = 1;  // a normal application
  // These masks deliver the message to the client that manages the root window's children.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  // Without this the request could sit in Xlib's output buffer until the connection is next used.
  XFlush(d);
}

}  // namespace vortisma
