// LobbyUI: the screen between cases. Each time the lobby becomes active it rebuilds the day row
// and the execution list from the saved progress, then opens the loading cover.
// (The execution shop's buying and the office decorations are not part of this build yet.)
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/widgets.h"

namespace verdict {

class LobbyUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> mainMenuButtons;
    // One button per execution method: children 0 icon, 1 background, 3 selection mark, 4 price tag.
    std::vector<engine::Handle<engine::GameObject>> executionObjects;
    std::string boughtExecutionSprite, boughtExecutionBGSprite;
    engine::Handle<engine::Text> executionCountTMP;
    engine::Handle<engine::GameObject> daySectionObject;  // child 0 the day text, then the dots
    std::string passedLevelSprite;
    int executionCount = 6;

    engine::Handle<engine::Text> dayText;
    std::string _tempLocalizationString;

protected:
    void OnEnable() override;

private:
    void LoadDayRow();
    void LoadExecutionList();
};

}  // namespace verdict
