/*
 * Turns the bytes of a sound file into a clip whose length, rate and channels come from
 * libsndfile. LoadFile reads the file and hands over to FromBytes, which stores the bytes in the
 * clip before Decode reads them through the in-memory callbacks. A failed open or decode gives a
 * null pointer instead of a half-filled clip. MakeWav goes the other way, from samples to file
 * bytes.
 */
#include "engine/audio/SoundClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/Resources.h"

namespace engine {

namespace {

// The clip's bytes as a file for libsndfile.
struct Memory {
    const std::vector<uint8_t>* bytes;
    sf_count_t at = 0;
};
sf_count_t MemLength(void* user) {
    return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes->size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<Memory*>(user);
    const sf_count_t size = static_cast<sf_count_t>(m->bytes->size());
    sf_count_t to = whence == SEEK_SET ? offset : (whence == SEEK_CUR ? m->at + offset : size + offset);
    // Keeps the position within 0..size, which MemRead counts on for its pointer arithmetic. With
    // 100 bytes, a seek to -10 from the end lands on 90, and one to 130 lands on 100.
    m->at = std::clamp<sf_count_t>(to, 0, size);
    return m->at;
}
sf_count_t MemRead(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    const sf_count_t size = static_cast<sf_count_t>(m->bytes->size());
    // A short count signals the end: with 100 bytes and the position at 90, asking for 20 gives
    // 10.
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - m->at));
    if (n > 0) std::memcpy(out, m->bytes->data() + m->at, static_cast<size_t>(n));
    m->at += n;
    return n;
}
sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t MemTell(void* user) {
    return static_cast<Memory*>(user)->at;
}

// Length, rate and channels as the decoder reads the file (WAV, OGG Vorbis or Opus), not as its
// header claims: a header's byte rate or sizes may lie, and a format the decoder cannot read is
// no clip at all.
bool Decode(SoundClip& c) {
    // Borrows the clip's bytes, and libsndfile keeps a pointer to this local, so both must stay
    // put until sf_close.
    Memory m{&c.bytes};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &m);
    if (!f) return false;
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const bool known = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_OGG;
    // A frame must decode: a header over samples the decoder cannot read is no clip.
    std::vector<float> frame(static_cast<size_t>(std::max(1, info.channels)));
    // A file with zero frames passes without a read and can become a clip of length 0.
    const bool decodes = info.frames == 0 || sf_readf_float(f, frame.data(), 1) == 1;
    // Closed ahead of the checks, so no return below leaks the handle.
    sf_close(f);
    if (!known || !decodes || info.samplerate <= 0 || info.channels <= 0 || info.frames < 0) return false;
    c.sampleRate = info.samplerate;
    c.channels = info.channels;
    // The cast keeps the fraction: 22050 frames at 44100 Hz give 0.5 seconds, not 0.
    c.length = static_cast<double>(info.frames) / info.samplerate;
    return true;
}

}  // namespace

std::shared_ptr<SoundClip> SoundClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    auto c = std::make_shared<SoundClip>();
    c->name = std::move(name);
    c->bytes = std::move(bytes);
    if (!Decode(*c)) return nullptr;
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
    // Counts what follows this field: 100 samples make 200 data bytes, so 236 here in a file of
    // 244.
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
