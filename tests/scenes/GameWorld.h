#pragma once
// A headless world with the game's real scenes loaded: the test drives it as a player would (a press on
// the screen, a click on an overlay button by name, the back key) and reads the match state on
// "GameController".
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Ui.h"
#include "scenes/SceneCatalog.h"

namespace dunk::test {

class GameWorld : public TestWorld {
public:
    // The first-shot tutorial is marked done unless `tutorialDue`, so play runs on past its request.
    explicit GameWorld(std::string_view scene, EngineDef def = {}, bool tutorialDue = false) : TestWorld(def) {
        if (!tutorialDue) engine->GetSettings().SetInt("TutorAvailability", 0);
        SceneCatalog::RegisterAll(*engine);
        engine->LoadSceneNow(scene);
    }

    GameObject& Controller() const { return *engine->Find("GameController"); }
    template <class T>
    T& On(std::string_view object = "GameController") const {
        return *Any(object)->GetComponent<T>();
    }

    // An object of the scene by name, active or not (every object of the scenes carries a component).
    GameObject* Any(std::string_view name) const {
        for (Component* c : engine->LiveComponents()) {
            if (c->Object().Name() == name && !c->Object().DestroyPending()) return &c->Object();
        }
        return nullptr;
    }
    bool Shown(std::string_view name) const {
        const GameObject* object = Any(name);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // Shown and overlapping the visible canvas.
    bool Covers(std::string_view name) const {
        const GameObject* object = Any(name);
        Vec2 centre, size;
        if (object == nullptr || !object->ActiveInHierarchy() || !engine->GetUi().CanvasRect(*object, centre, size))
            return false;
        return std::abs(centre.x) < (Ui::kCanvasWidth + size.x) * 0.5f &&
               std::abs(centre.y) < (Ui::kCanvasHeight + size.y) * 0.5f;
    }

    // A press and release on the centre of an overlay object, in one frame.
    void Click(std::string_view name) {
        GameObject* object = Any(name);
        ASSERT_NE(object, nullptr) << name;
        Vec2 centre, size;
        ASSERT_TRUE(engine->GetUi().CanvasRect(*object, centre, size)) << name;
        const Vec2 screen = engine->GetUi().CanvasToScreen(centre);
        engine->GetInput().PointerDown(screen);
        engine->GetInput().PointerUp(screen);
        Frame();
    }
    // A tap on the court, away from every button.
    void Tap() {
        const Vec2 screen(engine->ScreenSize().x * 0.5f, engine->ScreenSize().y * 0.3f);
        engine->GetInput().PointerDown(screen);
        Frame();
        engine->GetInput().PointerUp(screen);
        Frame();
    }
    void Back() {
        engine->GetInput().BackKey();
        Frame();
    }

    // Runs frames until `done` holds (checked before each frame), at most `maxSeconds` of unscaled time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 120.0) {
        const long frames = static_cast<long>(maxSeconds / kFrame);
        for (long i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Names of the clips played since play number `from` (a PlayCount()); older plays may be gone.
    std::vector<std::string> SoundsSince(size_t from) const {
        std::vector<std::string> names;
        const Audio& audio = engine->GetAudio();
        const auto& plays = audio.Plays();
        const size_t dropped = audio.PlayCount() - plays.size();
        for (size_t i = from > dropped ? from - dropped : 0; i < plays.size(); ++i) names.push_back(plays[i].clip);
        return names;
    }
    double GameTime() const { return engine->GetTime().GameSeconds(); }
    float TimeScale() const { return engine->GetTime().TimeScale(); }
};

}  // namespace dunk::test
