#pragma once
// Tells the player once per run, in their language, that this browser keeps no records (Settings::Lasting
// is false: no lasting storage, or it refused to store them): `band` (a strip with one line of text,
// built hidden) shows for kShowSeconds of unscaled time the first time that is seen, in whatever scene is
// up. The object is kept across scene loads so that "once" holds for the whole run.
#include "localization/LanguageRule.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class Label;

class RecordsNotice : public ComponentOf<RecordsNotice> {
public:
    static constexpr double kShowSeconds = 6.0;

    Handle<GameObject> band;  // set when built: shown and hidden whole
    Handle<Label> line;       // its text

    // The notice in `set`.
    static const char* Text(TextSet set);

    void Update() override;

    static void Describe(TypeBuilder<RecordsNotice>& t) { t.Name("RecordsNotice"); }

private:
    bool shown_ = false;
    double shownAt_ = 0.0;
};

}  // namespace dunk
