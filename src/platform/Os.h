#pragma once
// Operating-system services: the device's language, opening an address in the browser or store, and the
// list of addresses opened so far (headless runs and tests record them instead of opening anything).
#include <string>
#include <vector>

namespace dunk {

class Log;

class Os {
public:
    Os(Log& log, std::string languageOverride, bool headless);

    // Lower-case ISO 639-1 code of the system language ("en", "ru", "uk", "be", "es", "fr", "de", ...):
    // the override when set, else the first preferred locale, else LANG/LANGUAGE, else "en".
    const std::string& SystemLanguage() const { return language_; }
    void SetLanguage(std::string code);

    void OpenUrl(const std::string& address);
    const std::vector<std::string>& OpenedUrls() const { return opened_; }

private:
    Log& log_;
    std::string language_;
    bool headless_;
    std::vector<std::string> opened_;
};

}  // namespace dunk
