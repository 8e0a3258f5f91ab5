#pragma once
// The two operations on a profile's evidence sets that feed the evidence box: a piece of evidence found in
// the level goes into the temporary sets (and counts as new), and finishing the level commits them.

#include <string>

class PlayerProfile;

// False when the evidence is already committed; otherwise it goes into the temp and temp-last sets.
bool AddEvidence(PlayerProfile& profile, const std::string& name);
// Moves every temp evidence into the evidences and every temp-last one into the last ones; both temp sets
// end empty.
void CommitEvidence(PlayerProfile& profile);
