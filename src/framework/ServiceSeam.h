#pragma once
// SEAM, to be replaced when the content layer lands: until then the framework writes its game-log
// rows through these functions, and a test can listen to them with SetLogHook. With the content
// layer, these forward to the game log's LogInfo/LogWarning and this file goes away.

#include <functional>
#include <string>

namespace KorbitFramework::seam {

using LogHook = std::function<void(const std::string& level, const std::string& text)>;
void SetLogHook(LogHook hook);  // an empty hook drops the rows

void LogInfo(const std::string& text);
void LogWarning(const std::string& text);

}  // namespace KorbitFramework::seam
