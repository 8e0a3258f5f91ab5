/*
 * Each track keeps its name, cut to 127 characters, its volume and its device handle; a file-wide
 * counter, read by GetLiveCount, counts live tracks.
 */
#include "content/CTrack.h"

namespace KorbitFramework {

namespace {
int g_liveTracks = 0;
constexpr std::size_t kMaxNameLength = 127;
}  // namespace

CTrack::CTrack(const std::string& name, float volume, orb::backend::IAudioDevice::Handle sound)
    : name_(name.substr(0, kMaxNameLength)), volume_(volume), sound_(sound) {
    ++g_liveTracks;
}

CTrack::~CTrack() {
    --g_liveTracks;
}

int CTrack::GetLiveCount() {
    return g_liveTracks;
}

}  // namespace KorbitFramework
