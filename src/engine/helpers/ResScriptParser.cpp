/*
 * Turns resource script text into descriptors in a resource manager. ParseScript registers a
 * script descriptor and runs a parser over the loaded text. Run sends each top-level token to an
 * include, a declaration or recovery. Declaration reads the name, an optional base and the block,
 * and ReadBlock hands each parameter token to the descriptor, which calls back into the Read*
 * value readers. A reader that meets a token it cannot take puts it back so the level above sees
 * it next.
 */
#include "engine/helpers/ResScriptParser.h"

#include "engine/Orb.h"
#include "engine/helpers/IResourceManager.h"
#include "engine/helpers/ResDesc.h"

namespace {

bool EndsValueList(int t) {
    return t == TTEND || t == TTCLOSEBLOCK || IsResourceKeyword(t);
}

// Names are stored and looked up by their first kResNameMax characters only.
std::string Cut(const std::string& s) {
    return s.size() > kResNameMax ? s.substr(0, kResNameMax) : s;
}

}  // namespace

ResScriptParser::Io ResScriptParser::EngineIo() {
    Io io;
    // Each call opens and releases its own engine interface, so an Io carries no engine state.
    io.load = [](const std::string& name, std::string& text) {
        ORB* orb = orbCreate(ORB_VERSION);
        std::uint32_t size = 0;
        void* data = orb->Resource_Load(name.c_str(), &size);
        if (data) {
            text.assign(static_cast<const char*>(data), size);
            orb->Resource_Free(data);
        }
        orb->Release();
        return data != nullptr;
    };
    io.log = [](const std::string& line) {
        ORB* orb = orbCreate(ORB_VERSION);
        orb->System_Log("%s", line.c_str());
        orb->Release();
    };
    return io;
}

// io_ is held by reference, so this local Io must outlive the parse it serves, and it does; nested
// scripts reuse the parent's Io.
void ResScriptParser::ParseScript(IResourceManager& manager, ResScriptParser* parent, const char* name) {
    if (parent) {
        ParseScript(manager, parent, name, parent->io_);
    } else {
        const Io io = EngineIo();
        ParseScript(manager, nullptr, name, io);
    }
}

void ResScriptParser::ParseScript(IResourceManager& manager, ResScriptParser* parent, const char* name, const Io& io) {
    const std::string scriptName = Cut(name ? name : "");
    // A repeat at top level is silent. From an include it is reported against the parent's current
    // token, which is the include's name.
    if (manager.FindDesc(RES_SCRIPT, scriptName)) {
        if (parent) {
            parent->Report("Script ", " already has been parsed.");
        }
        return;
    }
    std::string text;
    if (!io.load(scriptName, text)) {
        if (parent) {
            parent->Report("Script ", " not found.");
        } else {
            io.log("Script '" + scriptName + "' not found.");
        }
        return;
    }
    // Registering the script before parsing it lets a script that includes itself, directly or
    // through others, stop at the check above.
    auto script = CreateResDesc(RES_SCRIPT);
    script->name = scriptName;
    manager.AddDesc(std::move(script));

    ResScriptParser parser(manager, scriptName, text, io);
    parser.Run();
}

ResScriptParser::ResScriptParser(IResourceManager& manager, std::string name, std::string_view text, const Io& io)
    : manager_(manager), name_(std::move(name)), tokens_(text), io_(io) {}

void ResScriptParser::Run() {
    int t = tokens_.Get();
    while (t != TTEND) {
        if (t == TTRES_INCLUDE) {
            tokens_.Get();
            ParseScript(manager_, this, tokens_.Text().c_str(), io_);
        } else if (IsResourceKeyword(t)) {
            // Resource keywords follow Include in type-number order, so Texture, two places after
            // Include, passes type 2.
            Declaration(t - TTRES_INCLUDE);
        } else {
            Report("Unrecognized resource specificator ", ".");
            SkipDeclaration();
        }
        t = tokens_.Get();
    }
}

void ResScriptParser::Declaration(int type) {
    tokens_.Get();
    const std::string name = Cut(tokens_.Text());
    if (manager_.FindDesc(type, name)) {
        Report("Resource ", " of the same type already has been defined.");
        SkipDeclaration();
        return;
    }
    std::unique_ptr<ResDesc> desc = CreateResDesc(type);
    desc->name = name;

    int t = tokens_.Get();
    // The base's parameters are copied before the block is read, so values in the block override
    // them.
    if (t == TTSEPARATOR) {
        tokens_.Get();
        if (const ResDesc* base = manager_.FindDesc(type, tokens_.Text())) {
            desc->CopyParams(*base);
        } else {
            Report("Base resource ", " is not defined.");
        }
        t = tokens_.Get();
    }
    if (t != TTOPENBLOCK) {
        Report("Illegal resource syntax, ", " found; '{' expected.");
        SkipDeclaration();
        return;
    }
    // Also reached after a missing '}', so the descriptor keeps whatever parameters it read.
    ReadBlock(*desc);
    manager_.AddDesc(std::move(desc));
}

void ResScriptParser::ReadBlock(ResDesc& desc) {
    for (;;) {
        const int t = tokens_.Get();
        if (t == TTCLOSEBLOCK) {
            return;
        }
        // A missing '}' shows only when a declaration or the end appears; that token is put back
        // for Run.
        if (t == TTEND || IsResourceKeyword(t)) {
            tokens_.PutBack();
            Report("'}' missed, ", " encountered.");
            return;
        }
        // Any other token, stray values too, is offered as a parameter id.
        if (!desc.ReadParam(t, *this)) {
            Report("Unsupported resource parameter ", ".");
            SkipParameter();
        }
    }
}

void ResScriptParser::SkipDeclaration() {
    for (;;) {
        const int t = tokens_.Get();
        if (t == TTEND || IsResourceKeyword(t)) {
            tokens_.PutBack();
            return;
        }
    }
}

void ResScriptParser::SkipParameter() {
    for (;;) {
        const int t = tokens_.Get();
        if (t == TTEND || t == TTCLOSEBLOCK || IsResourceKeyword(t) || IsParamKeyword(t)) {
            tokens_.PutBack();
            return;
        }
    }
}

void ResScriptParser::Report(const char* first, const char* last) {
    const std::string& token = tokens_.Text();
    io_.log(name_ + ", line " + std::to_string(tokens_.Line()) + ": " + first + "'" +
            (token.empty() ? std::string("<EOF>") : token) + "'" + last);
}

bool ResScriptParser::NextValue() {
    int t = tokens_.Get();
    // If the list ends after the separator, only the ending token is put back; the separator stays
    // consumed and out is unchanged.
    if (t == TTEQUALS || t == TTCOMMA || t == TTSEPARATOR) {
        t = tokens_.Get();
    }
    if (EndsValueList(t)) {
        tokens_.PutBack();
        return false;
    }
    return true;
}

bool ResScriptParser::ReadString(std::string& out) {
    if (!NextValue()) {
        return false;
    }
    out = Cut(tokens_.Text());
    return true;
}

bool ResScriptParser::ReadInt(int& out) {
    if (!NextValue()) {
        return false;
    }
    out = tokens_.Int();
    return true;
}

bool ResScriptParser::ReadFloat(float& out) {
    if (!NextValue()) {
        return false;
    }
    out = tokens_.Float();
    return true;
}

bool ResScriptParser::ReadBool(bool& out) {
    if (!NextValue()) {
        return false;
    }
    out = tokens_.Bool();
    return true;
}

bool ResScriptParser::ReadColor(std::uint32_t& out) {
    if (!NextValue()) {
        return false;
    }
    out = tokens_.Color();
    return true;
}

void ResScriptParser::ReadBlendMode(int& out) {
    ReadConstantList(out, TTCON_COLORMUL, TTCON_NOZWRITE);
}

void ResScriptParser::ReadAnimMode(int& out) {
    ReadConstantList(out, TTCON_FORWARD, TTCON_NOLOOP);
}

// Both lists come as pairs of constants over bits 1, 2 and 4, in the order:
// clear 1, set 1, set 2, clear 2, set 4, clear 4.
void ResScriptParser::ReadConstantList(int& out, int firstConstant, int lastConstant) {
    // Bits start from out's current value, so default or base bits stay unless cleared. Example:
    // blendmode = COLORADD, ZWRITE starting from 0 sets bit 1 and then bit 4, giving 5. Any token
    // other than '=' or ',' before a constant ends the list.
    for (;;) {
        int t = tokens_.Get();
        if (t != TTEQUALS && t != TTCOMMA) {
            tokens_.PutBack();
            return;
        }
        t = tokens_.Get();
        if (EndsValueList(t)) {
            tokens_.PutBack();
            return;
        }
        // A constant from the other list, such as LOOP in a blend mode, is reported and dropped.
        if (t < firstConstant || t > lastConstant) {
            Report("Unsupported value ", ".");
            continue;
        }
        switch (t - firstConstant) {
            case 0:
                out &= ~1;
                break;
            case 1:
                out |= 1;
                break;
            case 2:
                out |= 2;
                break;
            case 3:
                out &= ~2;
                break;
            case 4:
                out |= 4;
                break;
            default:
                out &= ~4;
                break;
        }
    }
}
