/*
 * Records evidence found during a level in the profile's temporary sets, which CommitEvidence
 * later merges into the committed sets; only evidence not yet committed is added.
 */
#include "game/progress/Evidence.h"

#include "game/progress/PlayerProfile.h"

bool AddEvidence(PlayerProfile& profile, const std::string& name) {
    if (profile.evidences.count(name)) {
        return false;
    }
    profile.tempLastEvidences.insert(name);
    profile.tempEvidences.insert(name);
    return true;
}

void CommitEvidence(PlayerProfile& profile) {
    profile.evidences.merge(profile.tempEvidences);
    profile.lastEvidences.merge(profile.tempLastEvidences);
    profile.tempEvidences.clear();
    profile.tempLastEvidences.clear();
}
