#pragma once
// Hears a slider's cursor every frame while it is dragged; the slider itself implements it.

namespace KorbitFramework {

class CSlCurListener {
public:
    virtual ~CSlCurListener() = default;
    virtual void OnCursorDrag() {}
};

}  // namespace KorbitFramework
