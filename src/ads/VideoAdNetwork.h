#pragma once
// The video ad network, as house ads: full-screen video cards (AdPresenter) and a bottom banner, with
// their adverts fetched from the ad server. Supported when an ad server is configured. Initialize() asks
// the server for a first video advert; the network reports itself initialized once the server has
// answered (with an advert or with none to show). After every card shown it fetches the next, so an advert is ready again soon after.
// Without a server, or with none reachable, it never has an advert ready and never shows a banner.
//
// Results reach the Show() callback on the main loop: Finished (watched to the end), Skipped, Failed
// (nothing could be shown). Lifetime: owned by AdServices, with the ad server and the presenter.
#include <functional>
#include <optional>
#include <string>

#include "ads/AdCreative.h"

namespace dunk {

class AdPresenter;
class AdServer;
class Log;

class VideoAdNetwork {
public:
    enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };
    enum class BannerPosition { BottomCenter };
    using ResultHandler = std::function<void(ShowResult)>;

    VideoAdNetwork(AdServer& server, AdPresenter& presenter, Log& log)
        : server_(server), presenter_(presenter), log_(log) {}

    bool IsSupported() const;
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized_; }
    bool IsReady() const;
    // Shows the ready advert; without one, `onResult` gets Failed at once.
    void Show(ResultHandler onResult);

    void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
    void ShowBanner(const std::string& placementId);
    void HideBanner();
    bool BannerShown() const;

    // From AdServices every frame: after a fetch that brought no advert, the next is asked for
    // kRetrySeconds of unscaled time later (only once initialization was asked for).
    void Update(double unscaledSeconds);
    static constexpr double kRetrySeconds = 30.0;

    int Shown() const { return shown_; }
    // "none" until a card has ended, then "finished", "skipped" or "failed".
    const char* LastResult() const { return lastResult_; }
    static const char* ResultName(ShowResult result);

private:
    void FetchVideo();

    AdServer& server_;
    AdPresenter& presenter_;
    Log& log_;
    std::string gameId_;
    std::optional<AdCreative> ready_;
    std::optional<AdCreative> banner_;
    bool initialized_ = false;
    bool fetching_ = false;
    bool wanted_ = false;           // Initialize() was called
    double now_ = 0.0;              // unscaled seconds, from Update()
    double retryAt_ = -1.0;         // < 0: no retry pending
    bool bannerFetching_ = false;
    bool bannerWanted_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    int shown_ = 0;
    const char* lastResult_ = "none";
};

}  // namespace dunk
