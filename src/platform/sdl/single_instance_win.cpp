// The single-instance test on Windows: a mutex named after the user, which
// the system releases when its holder ends, however it ends; beside it, a
// small named mapping with the holder's process id, for the notice.
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/sdl/single_instance.h"
#include "platform/utf.h"

namespace velmora::platform {

namespace {

// The user's security identifier as text ("S-1-5-21-..."); empty where it cannot be read.
std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::unique_ptr<BYTE[]> user(new BYTE[size]);
  std::wstring text;
  wchar_t* sid = nullptr;
  if (GetTokenInformation(token, TokenUser, user.get(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid, &sid)) {
    text = sid;
    LocalFree(sid);
  }
  CloseHandle(token);
  return text;
}

}  // namespace

SingleInstance::SingleInstance(std::string name) : name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
  if (holderId_) CloseHandle(holderId_);
  if (mutex_) {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
}

// Global: one copy per user across all of the user's sessions.
std::string SingleInstance::DefaultName() {
  const std::wstring sid = UserSid();
  return "Global\\velmora-" + (sid.empty() ? std::string("user") : std::string(sid.begin(), sid.end()));
}

bool SingleInstance::OtherInstanceRunning() {
  if (mutex_) return false;  // we hold it already
  const std::u16string name16 = Utf8ToUtf16(name_);
  const std::wstring name(name16.begin(), name16.end());
  HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
  const DWORD error = GetLastError();
  if (!mutex) {
    // Another user's object of that name (made to keep this user out) is not ours to wait on.
    std::fprintf(stderr, "velmora: cannot use the mutex %ls (error %lu); not checking for another copy\n", name.c_str(),
                 static_cast<unsigned long>(error));
    return false;
  }
  // The id's mapping lives in the session's namespace: Global\ mappings need a privilege.
  const std::wstring idName = L"Local\\" + name.substr(name.find_last_of(L'\\') + 1) + L"-process";
  if (error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    DWORD pid = 0;
    if (HANDLE id = OpenFileMappingW(FILE_MAP_READ, FALSE, idName.c_str())) {
      if (const void* view = MapViewOfFile(id, FILE_MAP_READ, 0, 0, sizeof pid)) {
        pid = *static_cast<const volatile DWORD*>(view);
        UnmapViewOfFile(view);
      }
      CloseHandle(id);
    }
    if (pid > 0) {
      std::fprintf(stderr, "velmora: another copy is running (process %lu); this one ends\n",
                   static_cast<unsigned long>(pid));
    } else {
      std::fprintf(stderr, "velmora: another copy is running (it holds %ls); this one ends\n", name.c_str());
    }
    return true;
  }
  mutex_ = mutex;
  holderId_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(DWORD), idName.c_str());
  if (holderId_) {
    if (void* view = MapViewOfFile(holderId_, FILE_MAP_WRITE, 0, 0, sizeof(DWORD))) {
      *static_cast<volatile DWORD*>(view) = GetCurrentProcessId();
      UnmapViewOfFile(view);
    }
  }
  return false;
}

}  // namespace velmora::platform
