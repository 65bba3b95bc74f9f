#pragma once
// Images made while the game runs (advert creatives), by name, for the window to upload as textures of
// that name. Adding a name again replaces its image. Headless runs only keep them; the window takes each
// one's pixels once it made the texture, so an advert's image is not held twice.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/ImageData.h"

namespace dunk {

class ImageStore {
public:
    void Add(const std::string& name, ImageData image);
    bool Has(const std::string& name) const { return images_.count(name) != 0; }
    // Names added or replaced since the last call, oldest first; their images stay in the store.
    std::vector<std::string> TakeChanged();
    const ImageData* Find(const std::string& name) const;
    // The image of that name handed over whole (nullopt for a name never added); the name stays, with an
    // empty image, until it is added again.
    std::optional<ImageData> Take(const std::string& name);

private:
    std::map<std::string, ImageData> images_;
    std::vector<std::string> changed_;
};

}  // namespace dunk
