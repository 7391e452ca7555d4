// The little the host does on X11 beneath SDL: X errors logged instead of
// ending the process, a lost connection reported as a failure, no compose
// table for an input method that takes no text, and a wait for events that
// sends the X server nothing.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// Xlib's own handler ends the process on any X error, even one about a window
// that is already going. This one writes the error on stderr and carries on.
// A connection that is lost ends the program with one line and status 1.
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

// What an X event that SDL passes on as it is (SDL_SYSWMEVENT) says about the
// window: that another client destroyed it, or that the screen took a new
// size (a mode change through RandR).
struct WindowNews {
  bool destroyed = false;
  std::optional<SDL_Rect> screen;
};

// Has SDL pass on the X events it does not handle itself, and asks the X
// server for the root window's changes of size. Returns the screen's size
// now, or nothing where SDL does not run on X11.
std::optional<SDL_Rect> WatchWindowAndScreen(SDL_Window* window);
WindowNews ReadWindowNews(const SDL_Event& event, SDL_Window* window);

// SDL hides a window before it destroys it, and on X11 it then waits for the
// server to say the window was unmapped. A window another client destroyed
// can no longer be unmapped, so that word is put in the queue beforehand.
void ExpectWindowGone(SDL_Window* window);

// The X screen's colours as the program's own connection sees them, asked
// only when SDL knows no pixel format for the screen's default visual (8 bits
// of colour map, or 30-bit deep colour). Where the screen also has a
// TrueColor visual of 8 bits per primary, SDL is told to use that one, and
// its video must start again to take it; `withAlpha` says that visual's
// pixels carry alpha, which a compositor would show through.
struct ScreenColours {
  int depth = 0;  // of the default visual
  bool switched = false;
  bool withAlpha = false;
};
std::optional<ScreenColours> UseDrawableVisual();

// `message` broken into lines that SDL's X11 message box shows whole on the
// screen: the box is one row per line, as wide as its longest, and centred,
// so a line wider than the screen is cut at both ends. Measured in the font
// the box draws with; the message as it is where there is no X display or no
// such font (then there is no box either).
std::string FitToMessageBox(std::string_view message);

// The next event, as SDL_WaitEventTimeout gives it (false once `timeoutMs`
// has passed; -1 waits for ever), but waiting on the X connection itself.
// SDL's wait, for every event that arrives while it waits, sends its window a
// wake-up message over a second connection to the X server; when that event
// ends the program (EXIT), the window can be destroyed before the server has
// taken the message, which then fails with BadWindow. This wait sends nothing.
bool WaitForEvent(SDL_Event& event, int timeoutMs, int xConnection);

}  // namespace velmora::platform
