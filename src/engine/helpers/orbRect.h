#pragma once
// An axis-aligned rectangle (x1, y1)-(x2, y2) in screen pixels, used for bounding boxes of sprites and
// particle systems. A "clean" rectangle holds no point yet; the first Encapsulate sets it.

class orbRect {
public:
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    orbRect() = default;
    orbRect(float ax1, float ay1, float ax2, float ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2), clean_(false) {}

    void Clear() { clean_ = true; }
    bool IsClean() const { return clean_; }
    void Set(float ax1, float ay1, float ax2, float ay2) {
        x1 = ax1;
        y1 = ay1;
        x2 = ax2;
        y2 = ay2;
        clean_ = false;
    }
    // Grows the rectangle to hold (x, y); the first point of a clean rectangle becomes the rectangle.
    void Encapsulate(float x, float y) {
        if (clean_) {
            Set(x, y, x, y);
            return;
        }
        if (x < x1)
            x1 = x;
        if (x > x2)
            x2 = x;
        if (y < y1)
            y1 = y;
        if (y > y2)
            y2 = y;
    }
    bool TestPoint(float x, float y) const { return !clean_ && x >= x1 && x < x2 && y >= y1 && y < y2; }
    bool Intersect(const orbRect& other) const {
        return !clean_ && !other.clean_ && x1 < other.x2 && other.x1 < x2 && y1 < other.y2 && other.y1 < y2;
    }

private:
    bool clean_ = true;
};
