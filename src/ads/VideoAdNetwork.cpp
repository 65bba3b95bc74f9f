/*
 * Keeps at most one video advert and one banner in stock, each filled by an asynchronous fetch
 * with its own in-flight flag. A video advert is used up by the card that shows it, and the end of
 * that card starts the next fetch; a banner is kept and shown again. Update() supplies the clock
 * that retries are timed by. The callbacks capture `this`, so the object has to outlive pending
 * fetches and an open card.
 */
#include "ads/VideoAdNetwork.h"

#include "ads/AdPresenter.h"
#include "ads/AdServer.h"
#include "platform/Log.h"

namespace dunk {

bool VideoAdNetwork::IsSupported() const { return server_.Configured(); }

bool VideoAdNetwork::IsReady() const { return ready_.has_value() && !presenter_.CardUp(); }

const char* VideoAdNetwork::ResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "failed";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Finished: return "finished";
    }
    return "unknown";
}

void VideoAdNetwork::Initialize(const std::string& gameId, bool /*testMode: house ads are never test ads*/) {
    gameId_ = gameId;
    wanted_ = true;
    FetchVideo();
}

void VideoAdNetwork::Update(double unscaledSeconds) {
    now_ = unscaledSeconds;
    // A pending fetch or an advert in stock holds the retry back.
    if (retryAt_ >= 0.0 && now_ >= retryAt_ && !fetching_ && !ready_ && wanted_) {
        retryAt_ = -1.0;
        FetchVideo();
    }
}

void VideoAdNetwork::FetchVideo() {
    if (fetching_) return;
    fetching_ = true;
    server_.Fetch("video", "game=" + AdServer::Encode(gameId_), "ad_video",
                  [this](std::optional<AdCreative> creative, const std::string&, bool reached) {
                      // Cleared before the early return below, or a fetch without an advert would
                      // block every later one.
                      fetching_ = false;
                      if (reached) initialized_ = true;  // the network is up, with or without an advert
                      if (!creative) {
                          // Counted from the last Update(): an empty answer at 12 s is retried in
                          // the first frame at or after 42 s.
                          retryAt_ = now_ + kRetrySeconds;
                          return;
                      }
                      ready_ = std::move(creative);
                  });
}

void VideoAdNetwork::Show(ResultHandler onResult) {
    const auto finish = [this](ShowResult result, const ResultHandler& handler) {
        // Set before the handler runs, so LastResult() is already current inside it.
        lastResult_ = ResultName(result);
        if (handler) handler(result);
    };
    if (!IsReady()) {
        log_.Error("Video advert asked for while none is ready");
        finish(ShowResult::Failed, onResult);
        return;
    }
    const AdCreative creative = std::move(*ready_);
    // Moving out of the optional leaves it engaged, so without the reset IsReady() could report an
    // emptied advert.
    ready_.reset();
    ++shown_;
    presenter_.ShowCard(AdPresenter::CardKind::Video, creative,
                        [this, finish, onResult = std::move(onResult)](AdPresenter::CardEnd end) {
                            finish(end == AdPresenter::CardEnd::Finished ? ShowResult::Finished : ShowResult::Skipped,
                                   onResult);
                            FetchVideo();  // the next advert
                        });
}

void VideoAdNetwork::ShowBanner(const std::string& placementId) {
    bannerWanted_ = true;
    if (banner_) {
        presenter_.ShowBanner(*banner_);
        return;
    }
    if (bannerFetching_) return;
    bannerFetching_ = true;
    server_.Fetch("banner", "game=" + AdServer::Encode(gameId_) + "&placement=" + AdServer::Encode(placementId),
                  "ad_banner", [this](std::optional<AdCreative> creative, const std::string&, bool) {
                      bannerFetching_ = false;
                      if (!creative) return;
                      banner_ = std::move(creative);
                      // HideBanner() may have come during the fetch; the banner is then kept for
                      // the next ShowBanner() but not shown.
                      if (bannerWanted_) presenter_.ShowBanner(*banner_);
                  });
}

void VideoAdNetwork::HideBanner() {
    bannerWanted_ = false;
    presenter_.HideBanner();
}

bool VideoAdNetwork::BannerShown() const { return presenter_.BannerShown(); }

}  // namespace dunk
