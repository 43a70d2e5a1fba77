// LobbyUI: the screen between cases. Each time the lobby becomes active it rebuilds the day row
// and the execution list from the saved progress, then opens the loading cover. It runs the
// execution shop (buy a method once with gems, then select it: the court plays the selected
// one), offers 200 gems for a rewarded video, and opens the office's decoration screen.
//
// Sections: scene content · state · bound to buttons · lifecycle
#pragma once

#include <string>
#include <vector>

#include "economy/office.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/widgets.h"

namespace verdict {

// One method of the execution screen, as its builder made it.
struct ExecutionButton {
    engine::Handle<engine::GameObject> button;
    engine::Handle<engine::Image> icon;  // the method's picture; dark until owned
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Image> selectionMark;  // its alpha shows the selection
    engine::Handle<engine::GameObject> priceTag;  // hidden once owned
    engine::Handle<engine::Text> priceText;       // the price, a plain integer
};

class LobbyUI : public engine::Component {
public:
    static constexpr const char* kGemPlacement = "Lobby_ExtraGem_200";
    static constexpr int kGemReward = 200;

    // --- scene content ---
    engine::Handle<engine::GameObject> mainMenuButtons;  // hidden while a sub-screen is open
    engine::Handle<engine::GameObject> executionUI;
    engine::Handle<engine::GameObject> decorationUI;
    std::vector<ExecutionButton> executionObjects;  // in method order (position 1 first)
    std::string boughtExecutionBGSprite;            // background of an owned method (empty: keep)
    engine::Color ownedBackgroundColor = engine::Color::White();
    engine::Color ownedIconColor = engine::Color::White();
    engine::Color lockedIconColor{0.25f, 0.25f, 0.3f, 1};
    engine::Color affordablePriceColor = engine::Color::White();
    engine::Color unaffordablePriceColor{1, 0.35f, 0.3f, 1};
    engine::Handle<engine::Text> executionCountTMP;      // number of owned methods
    engine::Handle<engine::Text> dayText;                // of the day row
    std::vector<engine::Handle<engine::Image>> dayDots;  // one per phase of the day row
    std::string passedLevelSprite;
    engine::Handle<engine::GameObject> decorButton;  // opens the decoration screen (stays once all is bought)
    engine::Handle<Office> officeScript;
    int executionCount = 6;
    float selectionFadeDuration = 1.f;  // s

    // --- state ---
    std::string _tempLocalizationString;  // the last day text that was set

    // --- bound to buttons ---
    void AddGemWithAd();
    void OnAddGemWithAdResult(bool isSuccess);
    void OnClickOpenExecutionUIButton();
    // Selects an owned method, or buys it (index from 0, in executionObjects).
    void OnClickExecutionButton(int index);
    void OnClickOpenDecorationUIButton();

    // The price written on a method's tag; -1 when the tag holds no number.
    int PriceOf(int index) const;
    bool Owns(int position) const;  // position from 1

protected:
    void OnEnable() override;
    void Update() override;

private:
    void LoadDayRow();
    void LoadExecutionList();
    void ShowOwned(const ExecutionButton& button);
    void Select(int index);
    void FadeMark(int position, float alpha);
    void ShowAffordability();
    void CloseDecorationScreen();
    bool HasMethod(int index) const;
};

// The close control of the execution screen: it runs the newest back-stack action.
class ExecutionsUI : public engine::Component {
public:
    void OnClickCloseExecutionUIButton();
};

}  // namespace verdict
