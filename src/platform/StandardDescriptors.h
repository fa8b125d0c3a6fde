// Hosts that start the program with some of descriptors 0, 1 and 2 closed (xautolock closes
// standard output and error before it starts its locker) would otherwise hand those numbers
// to the first files, sockets and pipes the program opens, and a message meant for standard
// error would then be written into the X connection or the signal pipe.
#pragma once

namespace vortisma {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed (read-only for 0,
// write-only for 1 and 2). Call first, before anything else opens a descriptor. Returns
// false when one of them could not be opened.
bool OpenClosedStandardDescriptors();

}  // namespace vortisma
