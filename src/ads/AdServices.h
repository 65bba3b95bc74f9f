#pragma once
// The game's adverts as one service of the engine: the house-ad server, the presenter that draws their
// cards, and the video and display networks over them. Added to the engine once, before the first scene
// (Install); the engine polls it every frame and destroys it after its objects.
#include <memory>

#include "platform/Engine.h"

namespace dunk {

class AdPresenter;
class AdServer;
class DisplayAdNetwork;
class VideoAdNetwork;

class AdServices final : public Engine::AddedService {
public:
    // The engine's adverts, added on the first call.
    static AdServices& Install(Engine& engine);
    // The engine's adverts; Install must have run.
    static AdServices& Of(Engine& engine);

    explicit AdServices(Engine& engine);
    ~AdServices() override;

    AdServer& Server() { return *server_; }
    AdPresenter& Presenter() { return *presenter_; }
    VideoAdNetwork& Video() { return *video_; }
    DisplayAdNetwork& Display() { return *display_; }

    // Answers the requests made without a server, and times the video network's retries.
    void Poll(double unscaledSeconds) override;

private:
    std::unique_ptr<AdServer> server_;
    std::unique_ptr<AdPresenter> presenter_;
    std::unique_ptr<VideoAdNetwork> video_;
    std::unique_ptr<DisplayAdNetwork> display_;
};

}  // namespace dunk
