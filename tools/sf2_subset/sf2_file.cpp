#include "sf2_file.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace velmora::sf2_subset {

namespace {

// The record sizes of the preset data's lists.
constexpr std::size_t kPhdr = 38, kBag = 4, kMod = 10, kGen = 4, kInst = 22, kShdr = 46;
// Generators that name another record: a preset zone's instrument, an
// instrument zone's sample.
constexpr std::uint16_t kInstrumentGen = 41, kSampleIdGen = 53;
// Every sample is followed by at least this many zero sample points.
constexpr std::uint32_t kSamplePadding = 46;

std::uint32_t Le(std::span<const std::uint8_t> d, std::size_t at, int bytes) {
  if (at + static_cast<std::size_t>(bytes) > d.size()) throw std::runtime_error("SoundFont cut short");
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | d[at + static_cast<std::size_t>(i)];
  return v;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void SetLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::string Id(std::span<const std::uint8_t> d, std::size_t at) {
  if (at + 4 > d.size()) throw std::runtime_error("SoundFont cut short");
  return std::string(reinterpret_cast<const char*>(d.data() + at), 4);
}

// Calls `each(id, body)` for every chunk in `list`.
template <typename F>
void Chunks(std::span<const std::uint8_t> list, F&& each) {
  for (std::size_t at = 0; at + 8 <= list.size();) {
    const std::size_t size = Le(list, at + 4, 4);
    if (at + 8 + size > list.size()) throw std::runtime_error("SoundFont chunk runs past its list");
    each(Id(list, at), list.subspan(at + 8, size));
    at += 8 + size + (size & 1);
  }
}

std::size_t Count(std::span<const std::uint8_t> records, std::size_t size) {
  if (records.size() % size != 0 || records.size() < size) throw std::runtime_error("SoundFont record list broken");
  return records.size() / size - 1;  // without the terminal record
}

// A zone list written anew: its bags, modulators and generators.
struct Zones {
  std::vector<std::uint8_t> bags, mods, gens;
};

// Copies the zones [firstBag, endBag) of one preset or instrument into
// `zones`, mapping each generator `indexGen`'s amount through `map`.
void CopyZones(const SoundFont& f, bool preset, std::size_t firstBag, std::size_t endBag, std::uint16_t indexGen,
               const std::map<std::uint32_t, std::uint32_t>& map, Zones& zones) {
  const auto& bag = preset ? f.pbag : f.ibag;
  const auto& mod = preset ? f.pmod : f.imod;
  const auto& gen = preset ? f.pgen : f.igen;
  for (std::size_t b = firstBag; b < endBag; ++b) {
    PutLe(zones.bags, static_cast<std::uint32_t>(zones.gens.size() / kGen), 2);
    PutLe(zones.bags, static_cast<std::uint32_t>(zones.mods.size() / kMod), 2);
    const std::size_t g0 = Le(bag, b * kBag, 2), g1 = Le(bag, (b + 1) * kBag, 2);
    const std::size_t m0 = Le(bag, b * kBag + 2, 2), m1 = Le(bag, (b + 1) * kBag + 2, 2);
    for (std::size_t g = g0; g < g1; ++g) {
      const std::uint16_t oper = static_cast<std::uint16_t>(Le(gen, g * kGen, 2));
      std::uint32_t amount = Le(gen, g * kGen + 2, 2);
      if (oper == indexGen) amount = map.at(amount);
      PutLe(zones.gens, oper, 2);
      PutLe(zones.gens, amount, 2);
    }
    const auto mods = mod.subspan(m0 * kMod, (m1 - m0) * kMod);
    zones.mods.insert(zones.mods.end(), mods.begin(), mods.end());
  }
}

// Closes a zone list with its terminal bag, modulator and generator.
void Terminate(Zones& zones) {
  PutLe(zones.bags, static_cast<std::uint32_t>(zones.gens.size() / kGen), 2);
  PutLe(zones.bags, static_cast<std::uint32_t>(zones.mods.size() / kMod), 2);
  zones.mods.insert(zones.mods.end(), kMod, 0);
  zones.gens.insert(zones.gens.end(), kGen, 0);
}

// Every amount of generator `indexGen` in the zones [firstBag, endBag).
std::set<std::uint32_t> Named(const SoundFont& f, bool preset, std::size_t firstBag, std::size_t endBag,
                              std::uint16_t indexGen) {
  const auto& bag = preset ? f.pbag : f.ibag;
  const auto& gen = preset ? f.pgen : f.igen;
  std::set<std::uint32_t> named;
  for (std::size_t g = Le(bag, firstBag * kBag, 2); g < Le(bag, endBag * kBag, 2); ++g) {
    if (Le(gen, g * kGen, 2) == indexGen) named.insert(Le(gen, g * kGen + 2, 2));
  }
  return named;
}

void PutChunk(std::vector<std::uint8_t>& out, const char* id, std::span<const std::uint8_t> body) {
  out.insert(out.end(), id, id + 4);
  PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);
}

std::vector<std::uint8_t> List(const char* type, const std::vector<std::uint8_t>& chunks) {
  std::vector<std::uint8_t> list(4 + chunks.size());
  std::memcpy(list.data(), type, 4);
  std::copy(chunks.begin(), chunks.end(), list.begin() + 4);
  return list;
}

}  // namespace

SoundFont ParseSoundFont(std::span<const std::uint8_t> file) {
  if (Id(file, 0) != "RIFF" || Id(file, 8) != "sfbk") throw std::runtime_error("not a SoundFont 2 file");
  SoundFont f;
  Chunks(file.subspan(12, std::min<std::size_t>(Le(file, 4, 4), file.size() - 8) - 4),
         [&](const std::string& id, auto body) {
           if (id != "LIST") return;
           const std::string type = Id(body, 0);
           if (type == "INFO") f.info.assign(body.begin() + 4, body.end());
           Chunks(body.subspan(4), [&](const std::string& sub, auto data) {
             const std::map<std::string, std::span<const std::uint8_t>*> parts = {
                 {"smpl", &f.samples}, {"sm24", &f.samples24}, {"phdr", &f.phdr}, {"pbag", &f.pbag},
                 {"pmod", &f.pmod},    {"pgen", &f.pgen},      {"inst", &f.inst}, {"ibag", &f.ibag},
                 {"imod", &f.imod},    {"igen", &f.igen},      {"shdr", &f.shdr}};
             if (type != "INFO" && parts.count(sub)) *parts.at(sub) = data;
           });
         });
  if (f.samples.empty() || f.phdr.empty() || f.inst.empty() || f.shdr.empty()) {
    throw std::runtime_error("SoundFont without samples or preset data");
  }
  return f;
}

bool SoundFont::Has(int bank, int program) const {
  for (std::size_t i = 0; i < Count(phdr, kPhdr); ++i) {
    if (static_cast<int>(Le(phdr, i * kPhdr + 22, 2)) == bank &&
        static_cast<int>(Le(phdr, i * kPhdr + 20, 2)) == program) {
      return true;
    }
  }
  return false;
}

std::vector<std::uint8_t> WriteSubset(const SoundFont& f, const std::set<Preset>& presets) {
  // What the chosen presets name, all the way down to the samples.
  std::vector<std::size_t> chosen;
  std::set<std::uint32_t> instruments, samples;
  for (std::size_t i = 0; i < Count(f.phdr, kPhdr); ++i) {
    const Preset p{static_cast<int>(Le(f.phdr, i * kPhdr + 22, 2)), static_cast<int>(Le(f.phdr, i * kPhdr + 20, 2))};
    if (!presets.count(p)) continue;
    chosen.push_back(i);
    instruments.merge(
        Named(f, true, Le(f.phdr, i * kPhdr + 24, 2), Le(f.phdr, (i + 1) * kPhdr + 24, 2), kInstrumentGen));
  }
  for (std::uint32_t i : instruments) {
    samples.merge(Named(f, false, Le(f.inst, i * kInst + 20, 2), Le(f.inst, (i + 1) * kInst + 20, 2), kSampleIdGen));
  }
  for (std::set<std::uint32_t> more = samples; !more.empty();) {
    std::set<std::uint32_t> partners;
    for (std::uint32_t s : more) {
      const std::uint32_t type = Le(f.shdr, s * kShdr + 44, 2);
      if (type != 1 && !(type & 0x8000)) partners.insert(Le(f.shdr, s * kShdr + 42, 2));  // not mono, not ROM
    }
    more.clear();
    for (std::uint32_t p : partners) {
      if (samples.insert(p).second) more.insert(p);
    }
  }
  std::map<std::uint32_t, std::uint32_t> instrumentIndex, sampleIndex;
  for (std::uint32_t i : instruments) instrumentIndex.emplace(i, static_cast<std::uint32_t>(instrumentIndex.size()));
  for (std::uint32_t s : samples) sampleIndex.emplace(s, static_cast<std::uint32_t>(sampleIndex.size()));

  // The samples' points, each followed by its padding of zeros, and their headers.
  std::vector<std::uint8_t> points, points24, shdr;
  for (std::uint32_t s : samples) {
    const std::size_t at = s * kShdr;
    const std::uint32_t start = Le(f.shdr, at + 20, 4), end = Le(f.shdr, at + 24, 4);
    if (end < start || std::size_t{end} * 2 > f.samples.size()) throw std::runtime_error("SoundFont sample broken");
    const auto moved = static_cast<std::uint32_t>(points.size() / 2);
    points.insert(points.end(), f.samples.begin() + start * 2, f.samples.begin() + end * 2);
    points.insert(points.end(), kSamplePadding * 2, 0);
    if (!f.samples24.empty()) {
      points24.insert(points24.end(), f.samples24.begin() + start, f.samples24.begin() + end);
      points24.insert(points24.end(), kSamplePadding, 0);
    }
    const std::size_t header = shdr.size();
    shdr.insert(shdr.end(), f.shdr.begin() + static_cast<std::ptrdiff_t>(at),
                f.shdr.begin() + static_cast<std::ptrdiff_t>(at + kShdr));
    for (std::size_t field = 20; field <= 32; field += 4) {  // start, end, loop start, loop end
      SetLe(shdr, header + field, Le(f.shdr, at + field, 4) - start + moved, 4);
    }
    const std::uint32_t type = Le(f.shdr, at + 44, 2);
    const std::uint32_t link = Le(f.shdr, at + 42, 2);
    SetLe(shdr, header + 42, type != 1 && sampleIndex.count(link) ? sampleIndex.at(link) : 0, 2);
  }
  shdr.insert(shdr.end(), kShdr, 0);
  std::memcpy(shdr.data() + shdr.size() - kShdr, "EOS", 3);

  Zones instrumentZones;
  std::vector<std::uint8_t> inst;
  for (std::uint32_t i : instruments) {
    inst.insert(inst.end(), f.inst.begin() + i * kInst, f.inst.begin() + i * kInst + 20);
    PutLe(inst, static_cast<std::uint32_t>(instrumentZones.bags.size() / kBag), 2);
    CopyZones(f, false, Le(f.inst, i * kInst + 20, 2), Le(f.inst, (i + 1) * kInst + 20, 2), kSampleIdGen, sampleIndex,
              instrumentZones);
  }
  inst.insert(inst.end(), kInst, 0);
  std::memcpy(inst.data() + inst.size() - kInst, "EOI", 3);
  SetLe(inst, inst.size() - 2, static_cast<std::uint32_t>(instrumentZones.bags.size() / kBag), 2);
  Terminate(instrumentZones);

  Zones presetZones;
  std::vector<std::uint8_t> phdr;
  for (std::size_t i : chosen) {
    const std::size_t header = phdr.size();
    phdr.insert(phdr.end(), f.phdr.begin() + static_cast<std::ptrdiff_t>(i * kPhdr),
                f.phdr.begin() + static_cast<std::ptrdiff_t>((i + 1) * kPhdr));
    SetLe(phdr, header + 24, static_cast<std::uint32_t>(presetZones.bags.size() / kBag), 2);
    CopyZones(f, true, Le(f.phdr, i * kPhdr + 24, 2), Le(f.phdr, (i + 1) * kPhdr + 24, 2), kInstrumentGen,
              instrumentIndex, presetZones);
  }
  phdr.insert(phdr.end(), kPhdr, 0);
  std::memcpy(phdr.data() + phdr.size() - kPhdr, "EOP", 3);
  SetLe(phdr, phdr.size() - kPhdr + 24, static_cast<std::uint32_t>(presetZones.bags.size() / kBag), 2);
  Terminate(presetZones);

  std::vector<std::uint8_t> sdta, pdta;
  PutChunk(sdta, "smpl", points);
  if (!points24.empty()) PutChunk(sdta, "sm24", points24);
  PutChunk(pdta, "phdr", phdr);
  PutChunk(pdta, "pbag", presetZones.bags);
  PutChunk(pdta, "pmod", presetZones.mods);
  PutChunk(pdta, "pgen", presetZones.gens);
  PutChunk(pdta, "inst", inst);
  PutChunk(pdta, "ibag", instrumentZones.bags);
  PutChunk(pdta, "imod", instrumentZones.mods);
  PutChunk(pdta, "igen", instrumentZones.gens);
  PutChunk(pdta, "shdr", shdr);

  const std::string form = "sfbk";
  std::vector<std::uint8_t> body(form.begin(), form.end());
  PutChunk(body, "LIST", List("INFO", f.info));
  PutChunk(body, "LIST", List("sdta", sdta));
  PutChunk(body, "LIST", List("pdta", pdta));
  std::vector<std::uint8_t> out;
  PutChunk(out, "RIFF", body);
  return out;
}

}  // namespace velmora::sf2_subset
