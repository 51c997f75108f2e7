#pragma once
// A sound clip: the bytes of an OGG (Vorbis or Opus) or WAV file and what its header says
// (length, rate, channels). Loaded by resource path through Resources::Load<SoundClip>; decoding
// for playback is the backend's business, so a clip is cheap to load in headless runs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    std::string name;
    std::vector<uint8_t> bytes;  // the whole file
    double length = 0;           // seconds at pitch 1
    int sampleRate = 0;
    int channels = 0;

    static std::vector<std::string> Extensions() { return {".ogg", ".wav"}; }
    static std::shared_ptr<SoundClip> LoadFile(const std::filesystem::path& file);
    // A clip from file bytes in memory; nullptr when the header cannot be read.
    static std::shared_ptr<SoundClip> FromBytes(std::string name, std::vector<uint8_t> bytes);
    // A 16-bit mono WAV file holding these samples (sounds made in code).
    static std::vector<uint8_t> MakeWav(int sampleRate, const std::vector<int16_t>& samples);
};

// Convenience: Resources::Load<SoundClip>(path).
std::shared_ptr<SoundClip> LoadSound(const std::string& resourcePath);

}  // namespace engine
