#pragma once
// A sprite that steps through frames laid out left to right in its texture, continuing on the following
// rows when a strip runs past the image's right edge. Like the sprite, it does not own its texture.

#include "engine/helpers/orbSprite.h"

// Mode bits.
constexpr int ORBANIM_FWD = 0;
constexpr int ORBANIM_REV = 1;
constexpr int ORBANIM_PINGPONG = 2;
constexpr int ORBANIM_NOPINGPONG = 0;
constexpr int ORBANIM_LOOP = 4;
constexpr int ORBANIM_NOLOOP = 0;

class orbAnimation : public orbSprite {
public:
    // (x, y, w, h) is the first frame's rectangle in texture pixels.
    orbAnimation(HTEXTURE tex, int frames, float fps, float x, float y, float w, float h);
    orbAnimation(const orbAnimation& other) = default;
    orbAnimation& operator=(const orbAnimation& other) = default;

    void Play();
    void Stop() { playing_ = false; }
    void Resume() { playing_ = true; }
    void Update(float deltaTime);
    bool IsPlaying() const { return playing_; }

    // Also takes the new image's width for the row wrapping of frames.
    void SetTexture(HTEXTURE tex);
    void SetMode(int mode);
    void SetSpeed(float fps) { speed_ = 1.0f / fps; }
    void SetFrame(int n);
    void SetFrames(int n) { frames_ = n > 0 ? n : 1; }

    int GetMode() const { return mode_; }
    float GetSpeed() const { return 1.0f / speed_; }
    int GetFrame() const { return current_; }
    int GetFrames() const { return frames_; }

private:
    int origWidth_ = 0;
    bool playing_ = false;
    float speed_ = 0;               // seconds per frame
    float sinceLastFrame_ = -1.0f;  // -1: just started, the first Update only arms the clock
    int mode_ = ORBANIM_FWD | ORBANIM_LOOP;
    int delta_ = 1;
    int frames_ = 1;
    int current_ = 0;
};
