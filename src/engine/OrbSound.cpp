// The engine's own sound operations. The game plays all of its sound through its audio manager and keeps
// ORB_USESOUND off, so no back-end stands behind these: each answers as a stopped back-end does.
#include "engine/OrbImpl.h"

// Loads ignore their data and size and return handle 0, and the frees accept any handle and do
// nothing.
HEFFECT ORB_Impl::Effect_Load(const char*, std::uint32_t) { return 0; }
void ORB_Impl::Effect_Free(HEFFECT) {}
// Every play call returns channel 0 whatever handle it gets, so the Channel_ calls below only ever
// receive 0 from this code.
HCHANNEL ORB_Impl::Effect_Play(HEFFECT) { return 0; }
HCHANNEL ORB_Impl::Effect_PlayEx(HEFFECT, int, int, float, bool) { return 0; }

HMUSIC ORB_Impl::Music_Load(const char*, std::uint32_t) { return 0; }
void ORB_Impl::Music_Free(HMUSIC) {}
HCHANNEL ORB_Impl::Music_Play(HMUSIC, bool, int, int, int) { return 0; }
void ORB_Impl::Music_SetAmplification(HMUSIC, int) {}
// Int queries answer -1, and the setters store nothing that a later query could read back.
int ORB_Impl::Music_GetAmplification(HMUSIC) { return -1; }
int ORB_Impl::Music_GetLength(HMUSIC) { return -1; }
void ORB_Impl::Music_SetPos(HMUSIC, int, int) {}
// Answers false and leaves both out-pointers untouched.
bool ORB_Impl::Music_GetPos(HMUSIC, int*, int*) { return false; }
void ORB_Impl::Music_SetInstrVolume(HMUSIC, int, int) {}
int ORB_Impl::Music_GetInstrVolume(HMUSIC, int) { return -1; }
void ORB_Impl::Music_SetChannelVolume(HMUSIC, int, int) {}
int ORB_Impl::Music_GetChannelVolume(HMUSIC, int) { return -1; }

HSTREAM ORB_Impl::Stream_Load(const char*, std::uint32_t) { return 0; }
void ORB_Impl::Stream_Free(HSTREAM) {}
HCHANNEL ORB_Impl::Stream_Play(HSTREAM, bool, int) { return 0; }

// Setters, pause, resume and stop keep no state, so Channel_GetPos still answers -1 afterwards.
void ORB_Impl::Channel_SetPanning(HCHANNEL, int) {}
void ORB_Impl::Channel_SetVolume(HCHANNEL, int) {}
void ORB_Impl::Channel_SetPitch(HCHANNEL, float) {}
void ORB_Impl::Channel_Pause(HCHANNEL) {}
void ORB_Impl::Channel_Resume(HCHANNEL) {}
void ORB_Impl::Channel_Stop(HCHANNEL) {}
void ORB_Impl::Channel_PauseAll() {}
void ORB_Impl::Channel_ResumeAll() {}
void ORB_Impl::Channel_StopAll() {}
// A channel never reports playing or sliding, so a loop that waits for either ends at once.
bool ORB_Impl::Channel_IsPlaying(HCHANNEL) { return false; }
float ORB_Impl::Channel_GetLength(HCHANNEL) { return -1.0f; }
float ORB_Impl::Channel_GetPos(HCHANNEL) { return -1.0f; }
void ORB_Impl::Channel_SetPos(HCHANNEL, float) {}
void ORB_Impl::Channel_SlideTo(HCHANNEL, float, int, int, float) {}
bool ORB_Impl::Channel_IsSliding(HCHANNEL) { return false; }
