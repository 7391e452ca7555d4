#include "platform/media/media_interpreter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "platform/ascii_case.h"
#include "platform/host_paths.h"

namespace velmora::platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits at blanks; a double-quoted part is one token without its quotes, so a
// file name with blanks in it stays whole. Nothing when a quote is not closed.
std::optional<std::vector<std::string>> Tokenize(std::string_view command) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < command.size()) {
    if (IsBlank(command[i])) {
      ++i;
      continue;
    }
    std::string token;
    while (i < command.size() && !IsBlank(command[i])) {
      if (command[i] == '"') {
        const std::size_t close = command.find('"', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        token.append(command.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        token.push_back(command[i++]);
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool IsMidiExtension(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  return EqualsIgnoringCase(extension, ".mid") || EqualsIgnoringCase(extension, ".midi") ||
         EqualsIgnoringCase(extension, ".rmi");
}

// "notify" asks for a completion notice that this host never sends, so it is
// accepted and has no effect.
bool IsNotify(std::string_view token) { return EqualsIgnoringCase(token, "notify"); }

void WriteReply(std::string_view text, char* reply, std::uint32_t replyLength) {
  if (reply == nullptr || replyLength == 0) return;
  const std::size_t n = std::min<std::size_t>(text.size(), replyLength - 1);
  std::memcpy(reply, text.data(), n);
  reply[n] = '\0';
}

std::uint32_t OpenErrorCode(SequencerError error) {
  switch (error) {
    case SequencerError::None:
      return kMciSuccess;
    case SequencerError::FileNotFound:
      return kMciFileNotFound;
    case SequencerError::InvalidFile:
      return kMciInvalidFile;
    case SequencerError::NoOutput:
      return kMciSequencerNoMidiPresent;
  }
  return kMciSequencerNoMidiPresent;
}

}  // namespace

MediaInterpreter::MediaInterpreter(std::unique_ptr<Sequencer> sequencer, std::filesystem::path base)
    : sequencer_(std::move(sequencer)), base_(std::move(base)) {}

MediaInterpreter::~MediaInterpreter() {
  for (const Device& device : devices_) sequencer_->Close(device.piece);
}

std::uint32_t MediaInterpreter::SendString(std::string_view command, char* reply, std::uint32_t replyLength,
                                           std::uintptr_t) {
  const std::optional<std::vector<std::string>> tokens = Tokenize(command);
  if (!tokens) return kMciNoClosingQuote;
  if (tokens->empty()) return kMciMissingCommandString;
  const std::string& verb = (*tokens)[0];

  if (EqualsIgnoringCase(verb, "open")) {
    const std::uint32_t result = Open(*tokens);
    if (result == kMciSuccess) WriteReply("", reply, replyLength);
    return result;
  }
  const bool known = EqualsIgnoringCase(verb, "play") || EqualsIgnoringCase(verb, "stop") ||
                     EqualsIgnoringCase(verb, "close") || EqualsIgnoringCase(verb, "status");
  if (!known) return kMciUnrecognizedCommand;
  if (tokens->size() < 2) return kMciMissingDeviceName;
  const auto device = Find((*tokens)[1]);
  if (device == devices_.end()) return kMciInvalidDeviceName;

  std::uint32_t result = kMciSuccess;
  if (EqualsIgnoringCase(verb, "status")) return Status(*device, *tokens, reply, replyLength);
  if (EqualsIgnoringCase(verb, "play")) result = Play(*device, *tokens);
  if (EqualsIgnoringCase(verb, "stop")) result = Stop(*device, *tokens);
  if (EqualsIgnoringCase(verb, "close")) result = Close(device, *tokens);
  if (result == kMciSuccess) WriteReply("", reply, replyLength);
  return result;
}

std::uint32_t MediaInterpreter::Open(const std::vector<std::string>& tokens) {
  if (tokens.size() < 2 || tokens[1].empty()) return kMciMissingDeviceName;
  const std::string& element = tokens[1];
  std::optional<std::string> type;
  std::string alias = element;
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    if (EqualsIgnoringCase(tokens[i], "type") || EqualsIgnoringCase(tokens[i], "alias")) {
      if (i + 1 >= tokens.size()) return kMciMissingStringArgument;
      if (EqualsIgnoringCase(tokens[i], "type")) {
        type = tokens[i + 1];
      } else {
        alias = tokens[i + 1];
      }
      ++i;
    } else if (!IsNotify(tokens[i]) && !EqualsIgnoringCase(tokens[i], "wait")) {
      return kMciUnrecognizedKeyword;
    }
  }
  const std::filesystem::path file = base_.empty() ? ResolveHostPath(element) : ResolveHostPath(element, base_);
  if (type) {
    if (!EqualsIgnoringCase(*type, "sequencer")) return kMciCannotLoadDriver;
  } else if (!IsMidiExtension(file)) {
    return kMciExtensionNotFound;
  }
  if (Find(alias) != devices_.end()) return kMciDuplicateAlias;

  const Sequencer::OpenResult opened = sequencer_->Open(file);
  if (opened.error != SequencerError::None) return OpenErrorCode(opened.error);
  devices_.push_back(Device{alias, opened.piece});
  return kMciSuccess;
}

std::uint32_t MediaInterpreter::Play(Device& device, const std::vector<std::string>& tokens) {
  std::optional<long long> from;
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    if (EqualsIgnoringCase(tokens[i], "from")) {
      if (i + 1 >= tokens.size()) return kMciMissingParameter;
      const std::string& value = tokens[++i];
      long long position = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), position);
      if (error != std::errc() || end != value.data() + value.size()) return kMciBadInteger;
      from = position;
    } else if (!IsNotify(tokens[i])) {
      // "wait" would block the one thread the program has; "to" and friends are never sent.
      return kMciUnrecognizedKeyword;
    }
  }
  // Only a restart from the beginning is offered; resuming mid-piece is never asked for.
  if (from != 0) return kMciUnsupportedFunction;
  return sequencer_->PlayFromStart(device.piece) ? kMciSuccess : kMciSequencerNoMidiPresent;
}

std::uint32_t MediaInterpreter::Stop(Device& device, const std::vector<std::string>& tokens) {
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    if (!IsNotify(tokens[i]) && !EqualsIgnoringCase(tokens[i], "wait")) return kMciUnrecognizedKeyword;
  }
  sequencer_->Stop(device.piece);
  return kMciSuccess;
}

std::uint32_t MediaInterpreter::Close(std::vector<Device>::iterator device, const std::vector<std::string>& tokens) {
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    if (!IsNotify(tokens[i]) && !EqualsIgnoringCase(tokens[i], "wait")) return kMciUnrecognizedKeyword;
  }
  sequencer_->Close(device->piece);
  devices_.erase(device);
  return kMciSuccess;
}

std::uint32_t MediaInterpreter::Status(Device& device, const std::vector<std::string>& tokens, char* reply,
                                       std::uint32_t replyLength) {
  if (tokens.size() < 3) return kMciMissingParameter;
  if (!EqualsIgnoringCase(tokens[2], "mode")) return kMciUnrecognizedKeyword;
  for (std::size_t i = 3; i < tokens.size(); ++i) {
    if (!IsNotify(tokens[i]) && !EqualsIgnoringCase(tokens[i], "wait")) return kMciUnrecognizedKeyword;
  }
  WriteReply(sequencer_->IsFinished(device.piece) ? "stopped" : "playing", reply, replyLength);
  return kMciSuccess;
}

std::vector<MediaInterpreter::Device>::iterator MediaInterpreter::Find(std::string_view alias) {
  return std::find_if(devices_.begin(), devices_.end(),
                      [alias](const Device& device) { return EqualsIgnoringCase(device.alias, alias); });
}

}  // namespace velmora::platform
