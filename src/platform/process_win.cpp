// The process set-up on Windows. The program is a GUI program: Windows gives
// it no standard streams unless it was started with them redirected, so a
// program started from a console writes its stderr lines to that console.
#include <windows.h>

#include <cstdio>

#include "platform/process.h"

namespace velmora::platform {

namespace {

bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void PrepareProcess() {
  // Redirected streams (a file, a pipe) are kept as they are; missing ones go
  // to the console the program was started from, where there is one.
  const bool hasErr = HasHandle(STD_ERROR_HANDLE);
  const bool hasOut = HasHandle(STD_OUTPUT_HANDLE);
  if ((!hasErr || !hasOut) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!hasErr) (void)!std::freopen("CONOUT$", "w", stderr);
    if (!hasOut) (void)!std::freopen("CONOUT$", "w", stdout);
  }
  // A report is one whole line, written as it happens, as on a terminal.
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  // A crash shows no box of Windows' own on top of the program's report.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

void WriteFatalLine(std::string_view message) {
  std::fflush(stderr);
  constexpr char kPrefix[] = "velmora: ";
  std::fwrite(kPrefix, 1, sizeof kPrefix - 1, stderr);
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

// Windows sets no address-space limit on a process of its own; a job's
// memory limit shows as an allocation that fails, which the program reports.
bool RefuseTooLittleAddressSpace() { return false; }

std::optional<std::size_t> AddressSpaceLeft() { return std::nullopt; }

}  // namespace velmora::platform
