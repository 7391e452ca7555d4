// What the program sets up about its own process before anything else runs:
// standard streams that are really there, and the failure report that needs
// no host.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora::platform {

// Opens /dev/null on any of fds 0, 1 and 2 that is closed, so that the next
// file opened (the lock, the X connection) cannot take a standard stream's
// number and have stray output written into it; and makes a write to a pipe
// whose reader has gone fail instead of killing the program, so that a fatal
// error still ends with its report and status 1; and sets how the process's
// allocator hands memory back. Call first thing in main.
void PrepareProcess();

// "velmora: <message>" on stderr, allocating nothing: the report of a failure
// that came before there was a host to show it, or while memory ran out.
void WriteFatalLine(std::string_view message);

// The least address space (ulimit -v) the program runs in, measured: a few
// megabytes less and the font configuration, the X library and the start of
// a thread meet an exhausted address space, and the first two crash rather
// than fail; the rest is room for our own failures to be reported.
inline constexpr std::size_t kAddressSpaceFloor = std::size_t{96} << 20;

// Under an address-space limit below the floor: says so in one line, naming
// the limit and the floor, and is true; the program then ends with status 1.
bool RefuseTooLittleAddressSpace();

// How many more bytes the process may map before its address-space or data
// limit (ulimit -v, -d) makes an allocation fail; nothing when neither is set.
// A library that crashes when memory runs out is asked to load only with room.
std::optional<std::size_t> AddressSpaceLeft();

}  // namespace velmora::platform
