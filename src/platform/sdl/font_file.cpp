#include "platform/sdl/font_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace velmora::platform {

namespace {

class BlockCache {
 public:
  static constexpr Sint64 kBlock = 4096;
  static constexpr std::size_t kBlocks = 16;

  BlockCache(SDL_RWops* file, Sint64 size) : file_(file), size_(size) {}
  ~BlockCache() { SDL_RWclose(file_); }
  BlockCache(const BlockCache&) = delete;
  BlockCache& operator=(const BlockCache&) = delete;

  Sint64 size() const { return size_; }
  Sint64 Seek(Sint64 offset, int whence) {
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? position_ : size_;
    const Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("seek before the start of the font file");
    position_ = to;
    return position_;
  }
  // Whole objects, as SDL counts them; short only at the end of the file or
  // where the file cannot be read.
  std::size_t Read(void* into, std::size_t bytes) {
    auto* out = static_cast<std::uint8_t*>(into);
    // A table read whole as the face opens goes straight to the file, in one
    // read, and leaves the glyphs' blocks kept.
    if (bytes >= 2 * static_cast<std::size_t>(kBlock)) {
      if (SDL_RWseek(file_, position_, RW_SEEK_SET) < 0) return 0;
      const std::size_t read = SDL_RWread(file_, out, 1, bytes);
      position_ += static_cast<Sint64>(read);
      return read;
    }
    std::size_t done = 0;
    while (done < bytes && position_ < size_) {
      const Block* block = Find(position_ / kBlock);
      if (!block) break;
      const auto inside = static_cast<std::size_t>(position_ % kBlock);
      if (inside >= block->length) break;
      const std::size_t take = std::min(bytes - done, block->length - inside);
      std::memcpy(out + done, block->bytes.data() + inside, take);
      done += take;
      position_ += static_cast<Sint64>(take);
    }
    return done;
  }

 private:
  struct Block {
    Sint64 index = -1;
    std::uint64_t used = 0;
    std::size_t length = 0;
    std::array<std::uint8_t, kBlock> bytes{};
  };

  // The block, read now if it is not kept, in place of the one used longest ago.
  const Block* Find(Sint64 index) {
    Block* oldest = &blocks_[0];
    for (Block& b : blocks_) {
      if (b.index == index) {
        b.used = ++clock_;
        return &b;
      }
      if (b.used < oldest->used) oldest = &b;
    }
    oldest->index = -1;
    if (SDL_RWseek(file_, index * kBlock, RW_SEEK_SET) < 0) return nullptr;
    oldest->length = SDL_RWread(file_, oldest->bytes.data(), 1, kBlock);
    if (oldest->length == 0) return nullptr;
    oldest->index = index;
    oldest->used = ++clock_;
    return oldest;
  }

  SDL_RWops* file_;
  Sint64 size_;
  Sint64 position_ = 0;
  std::uint64_t clock_ = 0;
  std::array<Block, kBlocks> blocks_{};
};

BlockCache* CacheOf(SDL_RWops* rw) { return static_cast<BlockCache*>(rw->hidden.unknown.data1); }

Sint64 SizeOf(SDL_RWops* rw) { return CacheOf(rw)->size(); }
Sint64 SeekIn(SDL_RWops* rw, Sint64 offset, int whence) { return CacheOf(rw)->Seek(offset, whence); }
std::size_t ReadFrom(SDL_RWops* rw, void* into, std::size_t size, std::size_t count) {
  if (size == 0 || count == 0) return 0;
  return CacheOf(rw)->Read(into, size * count) / size;
}
std::size_t WriteTo(SDL_RWops*, const void*, std::size_t, std::size_t) {
  SDL_SetError("the font file is read only");
  return 0;
}
int Close(SDL_RWops* rw) {
  delete CacheOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* OpenFontFile(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  const Sint64 size = SDL_RWsize(file);
  SDL_RWops* rw = size >= 0 ? SDL_AllocRW() : nullptr;
  BlockCache* cache = rw ? new (std::nothrow) BlockCache(file, size) : nullptr;
  if (!cache) {
    if (rw) SDL_FreeRW(rw);
    SDL_RWclose(file);
    if (size >= 0) SDL_OutOfMemory();
    return nullptr;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = SizeOf;
  rw->seek = SeekIn;
  rw->read = ReadFrom;
  rw->write = WriteTo;
  rw->close = Close;
  rw->hidden.unknown.data1 = cache;
  return rw;
}

}  // namespace velmora::platform
