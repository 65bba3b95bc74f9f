/*
 * Creates the advert objects, wires them together and takes them down in a fixed order, as one
 * service that the engine stores and finds by type.
 */
#include "ads/AdServices.h"

#include <cassert>

#include "ads/AdPresenter.h"
#include "ads/AdServer.h"
#include "ads/DisplayAdNetwork.h"
#include "ads/VideoAdNetwork.h"

namespace dunk {

AdServices& AdServices::Install(Engine& engine) {
    if (AdServices* installed = engine.FindService<AdServices>()) return *installed;
    return engine.AddService(std::make_unique<AdServices>(engine));
}

AdServices& AdServices::Of(Engine& engine) {
    AdServices* installed = engine.FindService<AdServices>();
    assert(installed != nullptr && "the adverts are installed with the game's scenes");
    return *installed;
}

// The networks are given *server_ and *presenter_, so those two must stay declared before them in
// the class: members are initialised in declaration order.
AdServices::AdServices(Engine& engine)
    : server_(std::make_unique<AdServer>(engine.GetHttp(), engine.GetImageDecoder(), engine.GetImages(),
                                         engine.GetLog(), engine.Services().adServerUrl, engine.Services().timeoutMs)),
      presenter_(std::make_unique<AdPresenter>(engine)),
      video_(std::make_unique<VideoAdNetwork>(*server_, *presenter_, engine.GetLog())),
      display_(std::make_unique<DisplayAdNetwork>(*server_, *presenter_, engine.GetLog())) {}

AdServices::~AdServices() {
    // The networks go first: their pending fetches are the server's to cancel.
    display_.reset();
    video_.reset();
    // Cancels the fetches whose callbacks point into the networks just destroyed; nothing may
    // deliver an answer between these resets.
    server_.reset();
}

void AdServices::Poll(double unscaledSeconds) {
    server_->Poll();
    video_->Update(unscaledSeconds);
}

}  // namespace dunk
