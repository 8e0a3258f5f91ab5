// The input operations and the per-frame input state built from the window's events.
#include <algorithm>
#include <cstring>

#include "engine/KeyNames.h"
#include "engine/OrbImpl.h"
#include "engine/backend/GraphicsDevice.h"

void ORB_Impl::InputInit() {
    // Clears everything, including buttons held by a script and the capture flag. The mouse
    // position and mouseOver_ are kept.
    std::memset(keyz_, 0, sizeof(keyz_));
    std::memset(buttonHeld_, 0, sizeof(buttonHeld_));
    queue_.clear();
    lastKey_ = lastChar_ = wheel_ = 0;
    captured_ = false;
}

void ORB_Impl::BuildEvent(int type, int key, int flags, int chr, int wheel, float x, float y) {
    orbInputEvent ev;
    ev.type = type;
    ev.chr = chr;
    ev.flags = flags;
    const bool validKey = key >= 0 && key < 256;

    // In keyz_, bit 1 means pressed this frame and bit 2 means released this frame; both can be
    // set in the same frame. Auto-repeats skip bit 1 but are still queued.
    if (type == ORBINP_KEYDOWN && validKey && !(flags & ORBINP_REPEAT))
        keyz_[key] |= 1;
    if (type == ORBINP_KEYUP && validKey)
        keyz_[key] |= 2;

    if (type == ORBINP_MOUSEWHEEL) {
        ev.key = 0;
        ev.wheel = wheel;
    } else {
        ev.key = key;
        ev.wheel = 0;
    }

    // Only the three button codes index the 8-entry buttonHeld_ array.
    const bool button = key == ORBK_LBUTTON || key == ORBK_RBUTTON || key == ORBK_MBUTTON;
    if (type == ORBINP_MBUTTONDOWN) {
        if (validKey)
            keyz_[key] |= 1;
        if (button)
            buttonHeld_[key] = true;
        // Capture keeps drags reported outside the window. On release the pointer is warped back,
        // and the event takes the last logical position.
        captured_ = true;
        platform_->SetMouseCapture(true);
    } else if (type == ORBINP_MBUTTONUP) {
        if (validKey)
            keyz_[key] |= 2;
        if (button)
            buttonHeld_[key] = false;
        captured_ = false;
        platform_->SetMouseCapture(false);
        Input_SetMousePos(mouseX_, mouseY_);
        x = mouseX_;
        y = mouseY_;
    }

    // The modifier and lock flags come from the platform's live state when the event is queued.
    if (platform_->IsKeyHeld(ORBK_SHIFT))
        ev.flags |= ORBINP_SHIFT;
    if (platform_->IsKeyHeld(ORBK_CTRL))
        ev.flags |= ORBINP_CTRL;
    if (platform_->IsKeyHeld(ORBK_ALT))
        ev.flags |= ORBINP_ALT;
    ev.flags |= platform_->ToggledLocks() & (ORBINP_CAPSLOCK | ORBINP_SCROLLLOCK | ORBINP_NUMLOCK);

    // An x of -1 means the event has no position of its own. Otherwise the position is clamped, so
    // on 800x600 an x of 900 becomes 799.
    if (x == -1) {
        ev.x = mouseX_;
        ev.y = mouseY_;
    } else {
        ev.x = std::clamp(x, 0.0f, static_cast<float>(screenWidth_ - 1));
        ev.y = std::clamp(y, 0.0f, static_cast<float>(screenHeight_ - 1));
    }

    queue_.push_back(ev);

    if (type == ORBINP_KEYDOWN || type == ORBINP_MBUTTONDOWN) {
        lastKey_ = ev.key;
        lastChar_ = ev.chr;
    } else if (type == ORBINP_MOUSEMOVE) {
        mouseX_ = ev.x;
        mouseY_ = ev.y;
    } else if (type == ORBINP_MOUSEWHEEL) {
        wheel_ += ev.wheel;
    }
}

void ORB_Impl::UpdateMouseOver() {
    // While captured, the mouse counts as over the window even when it is outside.
    mouseOver_ = captured_ || platform_->IsMouseInClient();
}

void ORB_Impl::ClearQueue() {
    // Unlike InputInit, this leaves buttonHeld_ and the capture in place, so a held button stays
    // held across frames.
    std::memset(keyz_, 0, sizeof(keyz_));
    queue_.clear();
    lastKey_ = lastChar_ = wheel_ = 0;
}

void ORB_Impl::Input_GetMousePos(float* x, float* y) {
    if (x)
        *x = mouseX_;
    if (y)
        *y = mouseY_;
}

void ORB_Impl::Input_SetMousePos(float x, float y) {
    float wx = x, wy = y;
    ScreenToWindow(wx, wy);
    platform_->WarpMouse(wx, wy);
}

orb::backend::Letterbox ORB_Impl::WindowLetterbox() {
    int w = screenWidth_, h = screenHeight_;
    // The logical size is passed as the starting value in case the platform leaves w and h
    // unchanged.
    platform_->DrawableSize(w, h);
    return orb::backend::ComputeLetterbox(w, h, screenWidth_, screenHeight_);
}

void ORB_Impl::WindowToScreen(float& x, float& y) {
    orb::backend::WindowToLogical(WindowLetterbox(), screenWidth_, screenHeight_, x, y, x, y);
}

void ORB_Impl::ScreenToWindow(float& x, float& y) {
    orb::backend::LogicalToWindow(WindowLetterbox(), screenWidth_, screenHeight_, x, y, x, y);
}

int ORB_Impl::Input_GetMouseWheel() {
    return wheel_;
}

bool ORB_Impl::Input_IsMouseOver() {
    return mouseOver_;
}

bool ORB_Impl::Input_KeyDown(int key) {
    return key >= 0 && key < 256 && (keyz_[key] & 1) != 0;
}

bool ORB_Impl::Input_KeyUp(int key) {
    return key >= 0 && key < 256 && (keyz_[key] & 2) != 0;
}

bool ORB_Impl::Input_GetKeyState(int key) {
    const bool button = key == ORBK_LBUTTON || key == ORBK_RBUTTON || key == ORBK_MBUTTON;
    // A button counts as held if the device reports it or if a press was seen (scripted included)
    // with no release yet.
    return platform_->IsKeyHeld(key) || (button && buttonHeld_[key]);
}

const char* ORB_Impl::Input_GetKeyName(int key) {
    return orb::KeyName(key);
}

int ORB_Impl::Input_GetKey() {
    return lastKey_;
}

int ORB_Impl::Input_GetChar() {
    return lastChar_;
}

bool ORB_Impl::Input_GetEvent(orbInputEvent* event) {
    if (queue_.empty())
        return false;
    // Events come out oldest first. A null event pointer still uses one up.
    if (event)
        *event = queue_.front();
    queue_.pop_front();
    return true;
}
