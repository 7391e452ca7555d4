// The stop signals' Windows forms: console control events and the session's
// end. A handler of a console event runs on a thread of its own, which
// Windows starts for it.
#include <SDL.h>
#include <windows.h>

#include "platform/sdl/signals.h"

namespace velmora::platform {

namespace {

// Set once the fatal-error box is about to show: then every stop ends the
// process at once with this status.
volatile LONG endAtOnceStatus = -1;

void EndNowIfAsked() {
  const LONG status = endAtOnceStatus;
  if (status >= 0) TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
}

void PushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  EndNowIfAsked();
  PushQuit();
  // For a closing console or an ending session Windows ends the process as
  // soon as this returns: wait here for shut-down to end it first (Windows
  // gives up waiting after some seconds).
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(INFINITE);
  return TRUE;
}

// A GUI process hears of the session's end as a message to its top-level
// windows, on the thread that made them; SDL's window does not answer it.
LRESULT CALLBACK OnSessionMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) {
    EndNowIfAsked();
    PushQuit();
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

constexpr wchar_t kSessionClass[] = L"velmora-session";

}  // namespace

HangUpAsTerminate::HangUpAsTerminate() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = OnSessionMessage;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kSessionClass;
  RegisterClassW(&windowClass);
  // Never shown; a message-only window would not be told.
  sessionWindow_ =
      CreateWindowExW(0, kSessionClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);
}

HangUpAsTerminate::~HangUpAsTerminate() {
  if (sessionWindow_) DestroyWindow(static_cast<HWND>(sessionWindow_));
  UnregisterClassW(kSessionClass, GetModuleHandleW(nullptr));
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

// The box is SDL's, shown by this thread; nothing else needs ending first.
void EndAtOnceOnStopSignals(int status) {
  InterlockedExchange(&endAtOnceStatus, status);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

}  // namespace velmora::platform
