#pragma once
// The three advert switches, fetched from the remote configuration service when the component is
// created. One instance exists per run and is kept across scene loads: a later copy (its scene loaded
// again) destroys its own object, but still asks for one more fetch, whose answer the kept instance takes.
// The switches are false until an answer fetched in this run arrives; every such answer sets all three
// again (a missing key, or one that is not a boolean, gives false). A cached or default answer leaves them
// as they are, so without network in this run no advert is ever allowed.
#include <cstdint>

#include "platform/core/Component.h"

namespace dunk {

struct ConfigResponse;

class RemoteConfigCtrl : public ComponentOf<RemoteConfigCtrl> {
public:
    // The single kept instance; empty until the first copy is created, and again once it is destroyed.
    static inline RemoteConfigCtrl* Instance = nullptr;

    // Remote configuration keys, in the order of the three switches.
    static constexpr const char* kAdmobKey = "SetAdmobOn";
    static constexpr const char* kBannerKey = "SetNimbusBannerInGameOn";
    static constexpr const char* kInterstitialsKey = "SetAllInterstitialsOn";

    struct userAttributes {};
    struct appAttributes {};

    bool AllowAdmob() const { return allowAdmob; }
    bool AllowBannerInGame() const { return allowBannerInGame; }
    bool AllowAllInterstitials() const { return allowAllInterstitials; }

    void Created() override;
    void OnDestroyed() override;
    // Runs when a fetch completes (also for the fetches of destroyed copies).
    void ApplyRemoteSettings(const ConfigResponse& configResponse);

    static void Describe(TypeBuilder<RemoteConfigCtrl>& t) { t.Name("RemoteConfigCtrl"); }

private:
    bool allowAdmob = false;
    bool allowBannerInGame = false;
    bool allowAllInterstitials = false;
    uint64_t subscription_ = 0;
};

}  // namespace dunk
