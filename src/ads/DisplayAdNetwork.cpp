/*
 * Keeps at most one loaded interstitial in ready_, fetched by LoadInterstitial() and used up by
 * Show(), and tells the subscribed listeners when its card ends.
 */
#include "ads/DisplayAdNetwork.h"

#include <algorithm>

#include "ads/AdPresenter.h"
#include "ads/AdServer.h"
#include "platform/Log.h"

namespace dunk {

bool DisplayAdNetwork::IsLoaded() const { return ready_.has_value() && !presenter_.CardUp(); }

void DisplayAdNetwork::LoadInterstitial() {
    if (!created_ || loading_ || ready_) return;
    loading_ = true;
    ++loads_;
    server_.Fetch("display", "app=" + AdServer::Encode(appId_) + "&unit=" + AdServer::Encode(adUnitId_), "ad_display",
                  [this](std::optional<AdCreative> creative, const std::string&, bool) {
                      // A failed load arrives as an empty creative, so ready_ stays empty and the
                      // next call may try again.
                      loading_ = false;
                      ready_ = std::move(creative);
                  });
}

void DisplayAdNetwork::Show() {
    if (!IsLoaded()) {
        log_.Error("Display interstitial asked for while none is loaded");
        return;
    }
    const AdCreative creative = std::move(*ready_);
    // Moving the value out leaves the optional engaged; without the reset LoadInterstitial() would
    // go on ignoring calls.
    ready_.reset();
    ++shown_;
    presenter_.ShowCard(AdPresenter::CardKind::Display, creative, [this](AdPresenter::CardEnd) {
        // A listener may unsubscribe itself (or others) while it runs.
        const auto listeners = closed_;
        for (const auto& [id, listener] : listeners) {
            // Skips a listener that an earlier one removed in this round. One added meanwhile is
            // not in the copy and waits for the next close.
            const bool still = std::any_of(closed_.begin(), closed_.end(), [id = id](const auto& e) { return e.first == id; });
            if (still && listener) listener();
        }
    });
}

uint64_t DisplayAdNetwork::SubscribeClosed(ClosedListener listener) {
    const uint64_t id = nextSubscription_++;
    closed_.emplace_back(id, std::move(listener));
    return id;
}

void DisplayAdNetwork::UnsubscribeClosed(uint64_t subscription) {
    std::erase_if(closed_, [subscription](const auto& e) { return e.first == subscription; });
}

}  // namespace dunk
