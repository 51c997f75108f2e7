#include "engine/audio/SoundClip.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/Resources.h"

namespace engine {

namespace {

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int64_t I64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
}

bool ReadWav(SoundClip& c) {
    const auto& b = c.bytes;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = U32(&b[at + 4]);
        const size_t body = at + 8;
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > b.size()) return false;
            c.channels = U16(&b[body + 2]);
            c.sampleRate = static_cast<int>(U32(&b[body + 4]));
            byteRate = U32(&b[body + 8]);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!byteRate || c.channels <= 0 || c.sampleRate <= 0) return false;
            // Streams written without knowing their size say 0xFFFFFFFF: take what the file holds.
            const size_t held = std::min<size_t>(size, b.size() - body);
            c.length = static_cast<double>(held) / byteRate;
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

bool ReadOgg(SoundClip& c) {
    const auto& b = c.bytes;
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4) != 0) return false;
    const uint32_t serial = U32(&b[14]);
    const size_t segments = b[26];
    const size_t packet = 27 + segments;
    if (packet + 19 > b.size()) return false;
    const uint8_t* p = &b[packet];
    double granuleRate = 0;
    int64_t preSkip = 0;
    if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
        c.channels = p[11];
        c.sampleRate = static_cast<int>(U32(p + 12));
        granuleRate = c.sampleRate;
    } else if (std::memcmp(p, "OpusHead", 8) == 0) {
        c.channels = p[9];
        preSkip = U16(p + 10);
        c.sampleRate = 48000;
        granuleRate = 48000;
    } else {
        return false;
    }
    if (c.channels <= 0 || granuleRate <= 0) return false;
    // The last page of this stream with a granule position holds the sample count.
    for (size_t at = b.size() - 27; at > 0; --at) {
        if (std::memcmp(&b[at], "OggS", 4) != 0 || U32(&b[at + 14]) != serial) continue;
        const int64_t granule = I64(&b[at + 6]);
        if (granule < 0) continue;
        c.length = std::max<double>(0, static_cast<double>(granule - preSkip) / granuleRate);
        return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<SoundClip> SoundClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    auto c = std::make_shared<SoundClip>();
    c->name = std::move(name);
    c->bytes = std::move(bytes);
    if (!ReadWav(*c) && !ReadOgg(*c)) return nullptr;
    if (!std::isfinite(c->length)) return nullptr;
    return c;
}

std::shared_ptr<SoundClip> SoundClip::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(file.stem().string(), std::move(bytes));
}

std::vector<uint8_t> SoundClip::MakeWav(int sampleRate, const std::vector<int16_t>& samples) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    auto put = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    put("RIFF");
    u32(36 + dataSize);
    put("WAVE");
    put("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    put("data");
    u32(dataSize);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return out;
}

std::shared_ptr<SoundClip> LoadSound(const std::string& resourcePath) {
    return Resources::Load<SoundClip>(resourcePath);
}

}  // namespace engine
