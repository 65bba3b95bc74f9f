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

    static constexpr OperationEntry<SendButtonsEvents> kOperations[] = {
        {"LeaderboardBtnPressed", &SendButtonsEvents::LeaderboardBtnPressed},
        {"RateGameBtnPressed", &SendButtonsEvents::RateGameBtnPressed},
        {"MoreBtnPressed", &SendButtonsEvents::MoreBtnPressed},
    };
    static void Describe(TypeBuilder<SendButtonsEvents>& t) { t.Name("SendButtonsEvents"); }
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

    static constexpr OperationEntry<GooglePlayServicesController> kOperations[] = {
        {"ShowLeaderboard", &GooglePlayServicesController::ShowLeaderboard},
        {"OnPlayerConnectedFromBtnPress", &GooglePlayServicesController::OnPlayerConnectedFromBtnPress},
    };
    static void Describe(TypeBuilder<GooglePlayServicesController>& t) { t.Name("GooglePlayServicesController"); }
};

class GPSconnectBtn : public ComponentOf<GPSconnectBtn> {
public:
    void ConnectGPS() {}

    static constexpr OperationEntry<GPSconnectBtn> kOperations[] = {
        {"ConnectGPS", &GPSconnectBtn::ConnectGPS},
    };
    static void Describe(TypeBuilder<GPSconnectBtn>& t) { t.Name("GPSconnectBtn"); }
};

class TimeTrackingAnalytics : public ComponentOf<TimeTrackingAnalytics> {
public:
    static constexpr const char* kKey = "StartGameTime";

    void Start() override;
    void OnApplicationQuit() override;
};

}  // namespace dunk
