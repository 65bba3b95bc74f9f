#pragma once
// Whether the program may end itself (a quit button, the back key on the first screen). A desktop
// program may; a page has nothing to quit: ending its loop would leave a dead last picture in the tab.
namespace dunk {

class ProgramExit {
public:
    static bool Available();
};

}  // namespace dunk
