#pragma once
// The world map's edge scrolling as a pure rule: where the mouse is against the window's edges gives
// whether the map scrolls, the way it moves and the edge cursor shown. The map screen applies it with
// its speed and bounds; tests read it as a table.

namespace MapScroll {

inline constexpr float kBand = 45;           // the edge band at zoom 1, in screen pixels
inline constexpr float kMaxSpeed = 350;      // pixels per second
inline constexpr float kAcceleration = 300;  // speed gained per second, once the delay has passed
inline constexpr float kDeceleration = 200;  // speed lost per second while not scrolling
inline constexpr float kDelay = 0.3f;        // seconds at the edge before the speed grows

inline constexpr float kPi = 3.14159265f;

// The edge cursors, by the angle of the way the map is scrolled.
enum class Cursor { None, Right, Down, Left, Up };

struct Edge {
    bool scrolling = false;
    float direction = 0;    // the way the view travels (the map moves the opposite way), radians
    float cursorAngle = 0;  // 0 right, pi/2 down, pi left, 3pi/2 up
    Cursor cursor = Cursor::None;
};

// The edges the mouse (in screen pixels) touches at this zoom (the band is 45 x zoom).
inline Edge EdgeAt(float mouseX, float mouseY, float zoom) {
    const float band = kBand * zoom;
    const bool left = mouseX < band;
    const bool top = mouseY <= band;
    const bool right = mouseX >= 800 - band;
    const bool bottom = mouseY >= 600 - band;
    Edge edge;
    edge.scrolling = left || top || right || bottom;
    if (!edge.scrolling) {
        return edge;
    }
    edge.cursorAngle = top ? 3 * kPi / 2 : bottom ? kPi / 2 : left ? kPi : 0;
    edge.cursor = top ? Cursor::Up : bottom ? Cursor::Down : left ? Cursor::Left : Cursor::Right;
    float direction = left ? kPi : 0;
    if (top) {
        direction = left ? direction + kPi / 4 : right ? direction - kPi / 4 : 3 * kPi / 2;
    } else if (bottom) {
        direction = left ? direction - kPi / 4 : right ? direction + kPi / 4 : kPi / 2;
    }
    edge.direction = direction;
    return edge;
}

}  // namespace MapScroll
