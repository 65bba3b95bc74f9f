/*
 * Keeps the builders in a map sorted by name, so registering a name again replaces its builder.
 */
#include "platform/core/SceneManager.h"

namespace dunk {

void SceneManager::Register(std::string name, Builder builder) { scenes_[std::move(name)] = std::move(builder); }

bool SceneManager::Has(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) names.push_back(name);
    return names;
}

// The pointer leads into the map and stays valid when other names are registered.
const SceneManager::Builder* SceneManager::Find(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

}  // namespace dunk
