// The media command strings ("open ... alias midifile", "play midifile from 0",
// "status midifile mode", ...) interpreted over a table of devices by alias.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media.h"
#include "platform/media/sequencer.h"

namespace velmora::platform {

// The desktop media layer's error codes, for the failures this interpreter can report.
constexpr std::uint32_t kMciUnrecognizedKeyword = 259;
constexpr std::uint32_t kMciUnrecognizedCommand = 261;
constexpr std::uint32_t kMciCannotLoadDriver = 266;
constexpr std::uint32_t kMciMissingCommandString = 267;
constexpr std::uint32_t kMciMissingStringArgument = 269;
constexpr std::uint32_t kMciBadInteger = 270;
constexpr std::uint32_t kMciMissingParameter = 273;
constexpr std::uint32_t kMciUnsupportedFunction = 274;
constexpr std::uint32_t kMciFileNotFound = 275;
constexpr std::uint32_t kMciExtensionNotFound = 281;
constexpr std::uint32_t kMciDuplicateAlias = 289;
constexpr std::uint32_t kMciMissingDeviceName = 292;
constexpr std::uint32_t kMciNoClosingQuote = 294;
constexpr std::uint32_t kMciInvalidFile = 296;
constexpr std::uint32_t kMciSequencerNoMidiPresent = 343;

class MediaInterpreter final : public Media {
 public:
  // File names resolve against `base`, or against the current directory at the
  // time of each open when `base` is empty.
  explicit MediaInterpreter(std::unique_ptr<Sequencer> sequencer, std::filesystem::path base = {});
  ~MediaInterpreter() override;

  MediaInterpreter(const MediaInterpreter&) = delete;
  MediaInterpreter& operator=(const MediaInterpreter&) = delete;

  std::uint32_t SendString(std::string_view command, char* reply, std::uint32_t replyLength,
                           std::uintptr_t notifyWindow) override;

 private:
  struct Device {
    std::string alias;  // as written at open; looked up ignoring ASCII case
    Sequencer::Piece piece;
  };

  std::uint32_t Open(const std::vector<std::string>& tokens);
  std::uint32_t Play(Device& device, const std::vector<std::string>& tokens);
  std::uint32_t Stop(Device& device, const std::vector<std::string>& tokens);
  std::uint32_t Close(std::vector<Device>::iterator device, const std::vector<std::string>& tokens);
  std::uint32_t Status(Device& device, const std::vector<std::string>& tokens, char* reply, std::uint32_t replyLength);
  std::vector<Device>::iterator Find(std::string_view alias);

  std::unique_ptr<Sequencer> sequencer_;
  std::filesystem::path base_;
  std::vector<Device> devices_;
};

}  // namespace velmora::platform
