#pragma once
// Operating-system services: the device's language and opening an address in the system's browser or
// store. Every address asked for is logged and kept in OpenedUrls(). The opener that hands it to the
// system is SDL's in a windowed run; a headless run records the address and opens nothing; tests put a
// recorder of their own in its place. A failure to open is logged at error level and returned as false,
// never reported as success.
#include <functional>
#include <string>
#include <vector>

namespace dunk {

class Log;

class Os {
public:
    // Hands `address` to the system; false with the reason in `error` when the system refused it.
    using UrlOpener = std::function<bool(const std::string& address, std::string& error)>;

    Os(Log& log, std::string languageOverride, bool headless);

    // Lower-case ISO 639-1 code of the system language ("en", "ru", "uk", "be", "es", "fr", "de", ...):
    // the override when set, else the first preferred locale, else LANG/LANGUAGE, else "en".
    const std::string& SystemLanguage() const { return language_; }
    void SetLanguage(std::string code);

    // True when the system took the address (SDL cannot tell whether a browser actually showed it).
    bool OpenUrl(const std::string& address);
    const std::vector<std::string>& OpenedUrls() const { return opened_; }
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

private:
    Log& log_;
    std::string language_;
    UrlOpener opener_;
    std::vector<std::string> opened_;
};

}  // namespace dunk
