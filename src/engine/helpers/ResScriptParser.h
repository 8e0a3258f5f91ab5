#pragma once
// Reads resource scripts into a resource manager: declarations become descriptors (nothing is loaded),
// "Include" parses another script at once. Every fault is reported as
//   "<script>, line <n>: <message with the current token>"
// and parsing goes on with the next declaration; a script never stops the program.

#include <functional>
#include <string>

#include "engine/helpers/ResScriptTokenizer.h"

class IResourceManager;
class ResDesc;

class ResScriptParser {
public:
    // Where script text comes from and where reports go. The engine's: Resource_Load and System_Log.
    struct Io {
        std::function<bool(const std::string& name, std::string& text)> load;  // false: no such script
        std::function<void(const std::string& line)> log;
    };
    static Io EngineIo();

    // Parses the script (parent: the including parser, null at the top level) unless a script of that
    // name has been parsed into this manager already.
    static void ParseScript(IResourceManager& manager, ResScriptParser* parent, const char* name);
    static void ParseScript(IResourceManager& manager, ResScriptParser* parent, const char* name, const Io& io);

    // Value readers for the descriptors' parameters: an optional separator ("=", "," or ":"), then the
    // value. A missing value (a "}", a declaration or the end) is left for the block reader and false
    // is returned with out unchanged.
    bool ReadString(std::string& out);  // cut to the longest name
    bool ReadInt(int& out);
    bool ReadFloat(float& out);
    bool ReadBool(bool& out);
    bool ReadColor(std::uint32_t& out);
    // Lists of constants after "=" or ",": blend bits (COLORADD ...) or animation mode bits (REVERSE ...).
    void ReadBlendMode(int& out);
    void ReadAnimMode(int& out);

private:
    ResScriptParser(IResourceManager& manager, std::string name, std::string_view text, const Io& io);
    void Run();
    void Declaration(int type);
    void ReadBlock(ResDesc& desc);
    void SkipDeclaration();
    void SkipParameter();
    bool NextValue();
    void ReadConstantList(int& out, int firstConstant, int lastConstant);
    void Report(const char* first, const char* last);

    IResourceManager& manager_;
    std::string name_;
    ResScriptTokenizer tokens_;
    const Io& io_;
};
