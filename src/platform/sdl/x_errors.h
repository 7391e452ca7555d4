// The X server's protocol errors that are no failure of the program.
#pragma once

namespace velmora::platform {

// From now on, a BadWindow answer to SendEvent is let pass; every other X
// error goes to the handler there was. SDL wakes its own event wait by
// sending an event to the window over a second connection to the server; the
// server may handle that after the window's destruction on the first one, at
// the end of a run, and the default handler would end the run with status 1.
void IgnoreWakeupsOfAGoneWindow();

}  // namespace velmora::platform
