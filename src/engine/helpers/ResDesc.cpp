/*
 * Behaviour shared by every resource descriptor: an engine reference taken on first use and
 * released with the descriptor, the group parameter that all types accept, and the factory that
 * maps each ResType number to its class.
 */
#include "engine/helpers/ResDesc.h"

#include "engine/helpers/ResDescTypes.h"
#include "engine/helpers/ResScriptParser.h"

ResDesc::~ResDesc() {
    // Only a descriptor that has called Engine holds a reference to give back.
    if (orb_) {
        orb_->Release();
    }
}

ORB* ResDesc::Engine() {
    if (!orb_) {
        orb_ = orbCreate(ORB_VERSION);
    }
    return orb_;
}

bool ResDesc::ReadParam(int param, ResScriptParser& in) {
    // Derived types pass unknown parameters down to this call last, so the group is read here and
    // everything else returns false.
    if (param == TTPAR_RESGROUP) {
        in.ReadInt(resgroup);
        return true;
    }
    return false;
}

// Each case builds the class whose kType is that number; the manager depends on this when it casts
// a descriptor by the type it files it under.
std::unique_ptr<ResDesc> CreateResDesc(int type) {
    switch (type) {
        case RES_SCRIPT:
            return std::make_unique<RScript>();
        case RES_RESOURCE:
            return std::make_unique<RResource>();
        case RES_TEXTURE:
            return std::make_unique<RTexture>();
        case RES_EFFECT:
            return std::make_unique<REffect>();
        case RES_MUSIC:
            return std::make_unique<RMusic>();
        case RES_STREAM:
            return std::make_unique<RStream>();
        case RES_TARGET:
            return std::make_unique<RTarget>();
        case RES_SPRITE:
            return std::make_unique<RSprite>();
        case RES_ANIMATION:
            return std::make_unique<RAnimation>();
        case RES_FONT:
            return std::make_unique<RFont>();
        case RES_PARTICLE:
            return std::make_unique<RParticle>();
        case RES_DISTORT:
            return std::make_unique<RDistort>();
        case RES_STRTABLE:
            return std::make_unique<RStringTable>();
        default:
            return nullptr;
    }
}
