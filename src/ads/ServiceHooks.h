#pragma once
// Hooks that buttons and scenes bind to where a store build talks to outside services (analytics,
// leaderboards). Here they observe nothing and change nothing, except TimeTrackingAnalytics, which stores
// the game time at which the main menu started under "StartGameTime".
#include "platform/core/Component.h"

namespace dunk {

class SendButtonsEvents : public ComponentOf<SendButtonsEvents> {
public:
    void LeaderboardBtnPressed() {}
    void RateGameBtnPressed() {}
    void MoreBtnPressed() {}

    static void Describe(TypeBuilder<SendButtonsEvents>& t) {
        t.Name("SendButtonsEvents")
            .Op("LeaderboardBtnPressed", &SendButtonsEvents::LeaderboardBtnPressed)
            .Op("RateGameBtnPressed", &SendButtonsEvents::RateGameBtnPressed)
            .Op("MoreBtnPressed", &SendButtonsEvents::MoreBtnPressed);
    }
};

// Tells the active scene apart, and does nothing with it.
class SendLoadedLvlName : public ComponentOf<SendLoadedLvlName> {
public:
    void Created() override { Compare(); }
    void Start() override { Compare(); }

private:
    void Compare();
};

class GooglePlayServicesController : public ComponentOf<GooglePlayServicesController> {
public:
    void Created() override;
    void SubmitScore(int /*score*/) {}
    void ShowLeaderboard() {}
    void OnPlayerConnectedFromBtnPress() {}

    static void Describe(TypeBuilder<GooglePlayServicesController>& t) {
        t.Name("GooglePlayServicesController")
            .Op("ShowLeaderboard", &GooglePlayServicesController::ShowLeaderboard)
            .Op("OnPlayerConnectedFromBtnPress", &GooglePlayServicesController::OnPlayerConnectedFromBtnPress);
    }
};

class GPSconnectBtn : public ComponentOf<GPSconnectBtn> {
public:
    void ConnectGPS() {}

    static void Describe(TypeBuilder<GPSconnectBtn>& t) { t.Name("GPSconnectBtn").Op("ConnectGPS", &GPSconnectBtn::ConnectGPS); }
};

class TimeTrackingAnalytics : public ComponentOf<TimeTrackingAnalytics> {
public:
    static constexpr const char* kKey = "StartGameTime";

    void Start() override;
    void OnApplicationQuit() override;
};

}  // namespace dunk
