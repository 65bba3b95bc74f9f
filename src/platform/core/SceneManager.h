#pragma once
// Scenes are named builders. A load is requested now and happens at the end of the frame: every object
// not kept across loads is destroyed, the builder runs, then the created hooks of the new objects.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dunk {

class Engine;

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;
    const Builder* Find(std::string_view name) const;

    const std::string& ActiveName() const { return active_; }

    // Engine use.
    void RequestLoad(std::string name) { pending_ = std::move(name); }
    std::optional<std::string> TakePending() {
        std::optional<std::string> p = std::move(pending_);
        pending_.reset();
        return p;
    }
    void SetActive(std::string name) { active_ = std::move(name); }

private:
    std::map<std::string, Builder, std::less<>> scenes_;
    std::string active_;
    std::optional<std::string> pending_;
};

}  // namespace dunk
