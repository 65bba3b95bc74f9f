#pragma once
// The display ad network, as house ads: one interstitial (a full-screen card with a close button) whose
// advert is fetched from the ad server. States: none → loading → loaded → shown (closed listeners told
// when the card is closed) → loading again when asked. A load that fails leaves it not loaded until the
// next LoadInterstitial(). Without a server every load fails, so it is never loaded.
// Lifetime: owned by AdServices, with the ad server and the presenter.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdCreative.h"

namespace dunk {

class AdPresenter;
class AdServer;
class Log;

class DisplayAdNetwork {
public:
    using ClosedListener = std::function<void()>;

    DisplayAdNetwork(AdServer& server, AdPresenter& presenter, Log& log)
        : server_(server), presenter_(presenter), log_(log) {}

    void Initialize(const std::string& appId) { appId_ = appId; }
    void CreateInterstitial(const std::string& adUnitId) { adUnitId_ = adUnitId; created_ = true; }
    // Ignored while loading or loaded, or before CreateInterstitial().
    void LoadInterstitial();
    bool IsLoaded() const;
    // Shows the loaded interstitial; does nothing (logged) when none is loaded.
    void Show();

    uint64_t SubscribeClosed(ClosedListener listener);
    void UnsubscribeClosed(uint64_t subscription);

    int Shown() const { return shown_; }
    int Loads() const { return loads_; }

private:
    AdServer& server_;
    AdPresenter& presenter_;
    Log& log_;
    std::string appId_;
    std::string adUnitId_;
    std::optional<AdCreative> ready_;
    std::vector<std::pair<uint64_t, ClosedListener>> closed_;
    uint64_t nextSubscription_ = 1;
    bool created_ = false;
    bool loading_ = false;
    int shown_ = 0;
    int loads_ = 0;
};

}  // namespace dunk
