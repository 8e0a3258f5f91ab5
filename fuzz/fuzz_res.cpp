// libFuzzer target: the resource-script tokenizer and parser. The input is the main script; every
// included script name resolves to the same text, so includes and their repeats are exercised too.
// Declaring needs no engine; nothing is created.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/helpers/IResourceManager.h"
#include "engine/helpers/ResDesc.h"
#include "engine/helpers/ResScriptParser.h"

namespace {

class Declarations : public IResourceManager {
public:
    ResDesc* FindDesc(int type, const std::string& name) override {
        for (auto& d : lists_[type]) {
            if (d->name == name) {
                return d.get();
            }
        }
        return nullptr;
    }
    void AddDesc(std::unique_ptr<ResDesc> desc) override {
        if (!desc || desc->Type() < 0 || desc->Type() >= RES_TYPE_COUNT || desc->name.size() > kResNameMax) {
            __builtin_trap();
        }
        lists_[desc->Type()].push_back(std::move(desc));
    }
    HTEXTURE GetTexture(const char*, int) override { return 0; }
    orbSprite* GetSprite(const char*) override { return nullptr; }

private:
    std::vector<std::unique_ptr<ResDesc>> lists_[RES_TYPE_COUNT];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ResScriptParser::Io io;
    io.load = [&text](const std::string&, std::string& out) {
        out = text;
        return true;
    };
    io.log = [](const std::string&) {};
    Declarations manager;
    ResScriptParser::ParseScript(manager, nullptr, "fuzz.res", io);
    return 0;
}
