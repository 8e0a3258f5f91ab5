/*
 * Steps a sprite's texture rectangle through an animation's frames. Update adds elapsed time and
 * advances current_ by delta_ once per frame period, and mode_ decides at each end whether to
 * stop, turn around or wrap. SetFrame turns a frame number into texture coordinates, wrapping onto
 * later rows by origWidth_. Play resets the clock, so the first Update after it shows the starting
 * frame without advancing.
 */
#include "engine/helpers/orbAnimation.h"

#include <cmath>

namespace {
// A corrupt frame rate (say 1e9 fps) must not spin a frame forever; beyond this many steps in one
// Update the remainder is dropped.
constexpr int kMaxStepsPerUpdate = 4096;

int Nearest(float v) {
    return static_cast<int>(std::lround(v));
}
}  // namespace

orbAnimation::orbAnimation(HTEXTURE tex, int frames, float fps, float x, float y, float w, float h)
    : orbSprite(tex, x, y, w, h) {
    // Zero without a texture, which turns off row wrapping in SetFrame.
    origWidth_ = tex ? orb_->Texture_GetWidth(tex, true) : 0;
    // An fps of 0 gives an infinite period, so frames never advance; a negative fps makes Update
    // do nothing.
    speed_ = 1.0f / fps;
    frames_ = frames > 0 ? frames : 1;
}

void orbAnimation::SetTexture(HTEXTURE tex) {
    orbSprite::SetTexture(tex);
    origWidth_ = tex ? orb_->Texture_GetWidth(tex, true) : 0;
}

void orbAnimation::Play() {
    playing_ = true;
    sinceLastFrame_ = -1.0f;
    // Restarts from the mode's first frame: the last one in reverse modes, 0 otherwise.
    SetMode(mode_);
}

void orbAnimation::SetMode(int mode) {
    mode_ = mode;
    if (mode_ & ORBANIM_REV) {
        delta_ = -1;
        SetFrame(frames_ - 1);
    } else {
        delta_ = 1;
        SetFrame(0);
    }
}

void orbAnimation::Update(float deltaTime) {
    // The negated test also rejects a NaN period.
    if (!playing_ || !(speed_ > 0.0f)) {
        return;
    }
    if (sinceLastFrame_ == -1.0f) {
        sinceLastFrame_ = 0;
    } else {
        sinceLastFrame_ += deltaTime;
    }
    int steps = 0;
    while (sinceLastFrame_ >= speed_) {
        if (++steps > kMaxStepsPerUpdate) {
            // fmod keeps the phase within one period.
            sinceLastFrame_ = std::fmod(sinceLastFrame_, speed_);
            break;
        }
        sinceLastFrame_ -= speed_;
        // The forward end is reached when the next frame would equal frames_, the backward end
        // when it would drop below 0. Modes with no case here go to default, and SetFrame's modulo
        // wraps: with 4 frames in FWD|LOOP, frame 3 steps to 4 and becomes 0.
        if (current_ + delta_ == frames_) {
            switch (mode_) {
                case ORBANIM_FWD:
                case ORBANIM_REV | ORBANIM_PINGPONG:
                    playing_ = false;
                    break;
                case ORBANIM_FWD | ORBANIM_PINGPONG:
                case ORBANIM_FWD | ORBANIM_PINGPONG | ORBANIM_LOOP:
                case ORBANIM_REV | ORBANIM_PINGPONG | ORBANIM_LOOP:
                    // The turned delta_ is applied in this same step: at frame 3 of 4 the next
                    // frame is 2.
                    delta_ = -delta_;
                    break;
                default:
                    break;
            }
        } else if (current_ + delta_ < 0) {
            switch (mode_) {
                case ORBANIM_REV:
                case ORBANIM_FWD | ORBANIM_PINGPONG:
                    playing_ = false;
                    break;
                case ORBANIM_REV | ORBANIM_PINGPONG:
                case ORBANIM_FWD | ORBANIM_PINGPONG | ORBANIM_LOOP:
                case ORBANIM_REV | ORBANIM_PINGPONG | ORBANIM_LOOP:
                    delta_ = -delta_;
                    break;
                default:
                    break;
            }
        }
        // A stopped animation stays on the frame it reached.
        if (playing_) {
            SetFrame(current_ + delta_);
        }
    }
}

void orbAnimation::SetFrame(int n) {
    const int frameWidth = Nearest(width_);
    const int columns = frameWidth > 0 ? origWidth_ / frameWidth : 0;
    // Brings any n into [0, frames_): -1 with 4 frames gives 3.
    n %= frames_;
    if (n < 0) {
        n += frames_;
    }
    current_ = n;

    float x = tx_ + n * width_;
    float y = ty_;
    // With origWidth_ 256, width 64 and tx_ 128, frame 2 would sit at x 256. It is past 192, so n
    // becomes 2 - 128/64 = 0, giving x 0 on the next row.
    if (columns > 0 && x > origWidth_ - width_) {
        // The strip ran past the image's right edge: continue at x = 0 on the following rows.
        n -= Nearest(origWidth_ - tx_) / frameWidth;
        x = width_ * (n % columns);
        y = ty_ + height_ * (1 + n / columns);
    }
    SetTexCoords(x, y, width_, height_);
}
