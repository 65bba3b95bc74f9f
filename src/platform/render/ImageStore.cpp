/*
 * Holds images by name beside a list of changed names, which TakeChanged empties as it hands it
 * over.
 */
#include "platform/render/ImageStore.h"

#include <algorithm>
#include <utility>

namespace dunk {

void ImageStore::Add(const std::string& name, ImageData image) {
    images_[name] = std::move(image);
    // A name added twice between two TakeChanged calls is listed once, at its first place, with
    // the newer image.
    if (std::find(changed_.begin(), changed_.end(), name) == changed_.end()) changed_.push_back(name);
}

std::vector<std::string> ImageStore::TakeChanged() {
    std::vector<std::string> out;
    out.swap(changed_);
    return out;
}

const ImageData* ImageStore::Find(const std::string& name) const {
    const auto it = images_.find(name);
    return it != images_.end() ? &it->second : nullptr;
}

std::optional<ImageData> ImageStore::Take(const std::string& name) {
    const auto it = images_.find(name);
    if (it == images_.end()) return std::nullopt;
    // Puts an empty image in explicitly, as a moved-from one need not be empty.
    return std::exchange(it->second, ImageData{});
}

}  // namespace dunk
