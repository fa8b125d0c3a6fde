// The program's entry: the Unix options and the screen saver's switches, then exactly one
// mode. The modes that draw into another program's window (the hack, the still preview) run
// here on Qt's core library and Xlib alone; the modes with windows, dialogs or pictures of
// their own are in the window module, loaded only for them. When the mode returns, the
// process ends.
#pragma once

namespace vortisma {

int Main(int argc, char** argv);

}  // namespace vortisma
