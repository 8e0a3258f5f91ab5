#pragma once
// Checks a built data folder against the fixed names the code uses (content_names.h): fonts parse and cover
// the required glyphs, sounds and music decode with sane length and level, particle files are whole,
// string tables parse and hold every alias in every language, and the settings file names them.
#include <string>
#include <vector>

struct DataProblem {
    std::string file;
    std::string message;
};

struct DataCheckResult {
    std::vector<DataProblem> problems;
    int filesChecked = 0;
};

/// `root` is the folder that holds "data/" (and "app.ini", the shipped settings beside it).
DataCheckResult CheckData(const std::string& root);

// The single checks, usable on their own; each appends its problems and returns false when it found any.
bool CheckFont(const std::string& root, const std::string& codePath, std::vector<DataProblem>& problems);
bool CheckAudio(const std::string& root, const std::string& codePath, bool music, std::vector<DataProblem>& problems);
bool CheckParticle(const std::string& root, const std::string& codePath, std::vector<DataProblem>& problems);
bool CheckStringTable(const std::string& root, const std::string& codePath, std::vector<DataProblem>& problems);
bool CheckAppIni(const std::string& root, std::vector<DataProblem>& problems);
