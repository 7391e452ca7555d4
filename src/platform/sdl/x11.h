// The little the host does on X11 beneath SDL: X errors logged instead of
// ending the process, no compose table for an input method that takes no
// text, and a wait for events that sends the X server nothing.
#pragma once

#include <SDL.h>

namespace velmora::platform {

// Xlib's own handler ends the process on any X error, even one about a window
// that is already going. This one writes the error on stderr and carries on.
// Call it before SDL first connects to the X server: SDL puts a handler of
// its own in front and hands every error on to the one it found.
void InstallXErrorHandler();

// Xlib's input method, which SDL opens with the display, reads an empty
// compose table from now on instead of the locale's: the program takes no
// text, and parsing the locale's table of several thousand lines was half of
// SDL's start on X11. It sets the environment, so call it before any thread
// starts; the program starts no other program that could miss the user's own.
void UseEmptyComposeTable();

// The X connection the window's events come on, or -1 where SDL does not run
// on X11.
int XConnectionOf(SDL_Window* window);

// The next event, as SDL_WaitEventTimeout gives it (false once `timeoutMs`
// has passed; -1 waits for ever), but waiting on the X connection itself.
// SDL's wait, for every event that arrives while it waits, sends its window a
// wake-up message over a second connection to the X server; when that event
// ends the program (EXIT), the window can be destroyed before the server has
// taken the message, which then fails with BadWindow. This wait sends nothing.
bool WaitForEvent(SDL_Event& event, int timeoutMs, int xConnection);

}  // namespace velmora::platform
