#pragma once
// The languages the game offers: the string tables listed in the "LANGUAGES" section of app.ini, by
// number, each named by its own table ("LANGUAGE_NAME"). Switching loads the table at once, keeps the
// choice as "Language" in app.ini and has every text on screen look its alias up again.

#include <string>
#include <vector>

namespace KorbitFramework {
class CEngine;
}

struct Language {
    int number = 0;
    std::string file;  // the string table, as app.ini names it
    std::string name;  // in the language itself; the file name when the table has no name
};

std::vector<Language> ListLanguages(const KorbitFramework::CEngine* engine);
int CurrentLanguage(const KorbitFramework::CEngine* engine);  // the number in app.ini
// Loads the language's table and keeps the choice; false (and nothing changes) for an unknown number.
bool SwitchLanguage(KorbitFramework::CEngine* engine, int number);
