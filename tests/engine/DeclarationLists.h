#pragma once
// The bookkeeping half of a resource manager for tests of the resource scripts: one descriptor list per
// type, newest first, as orbResourceManager keeps them. Tests add what creating resources needs.

#include <memory>
#include <string>
#include <vector>

#include "engine/helpers/IResourceManager.h"
#include "engine/helpers/ResDescTypes.h"

class DeclarationLists : public IResourceManager {
public:
    ResDesc* FindDesc(int type, const std::string& name) override {
        for (auto& d : lists[type]) {
            if (d->name == name) {
                return d.get();
            }
        }
        return nullptr;
    }
    void AddDesc(std::unique_ptr<ResDesc> desc) override {
        auto& list = lists[desc->Type()];
        list.insert(list.begin(), std::move(desc));
    }

    std::vector<std::unique_ptr<ResDesc>> lists[RES_TYPE_COUNT];
};
