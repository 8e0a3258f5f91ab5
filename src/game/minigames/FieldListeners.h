#pragma once
// The two small interfaces of the bottle game: the field tells its screen how the game goes
// (CFieldListener), each bottle tells its field what happened to it (CBrickListener). Everything does
// nothing by default.

class CBrickEntity;

class CFieldListener {
public:
    virtual ~CFieldListener() = default;
    virtual void OnFieldIdle() {}
    virtual void OnFieldSolved() {}
    virtual void OnFieldHook1() {}
    virtual void OnFieldHook2() {}
    virtual void OnFieldHook3() {}
};

class CBrickListener {
public:
    virtual ~CBrickListener() = default;
    virtual void OnBrickClicked(CBrickEntity* brick) {}
    virtual void OnBrickDestroyed(CBrickEntity* brick) {}
};
