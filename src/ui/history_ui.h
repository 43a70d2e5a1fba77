// HistoryUI: the line history popup. It lists what was said in the running case (speaker and
// text, in the current language), opens scrolled to the newest line, scrolls by drag, by its
// arrows and by the Up and Down keys, and holds the game while it is open (the clock stands
// still and the sound is paused), so nothing is missed while reading. The back key closes it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/widgets.h"

namespace verdict {

class HistoryUI : public engine::Component {
public:
    static inline engine::Handle<HistoryUI> current;
    static constexpr const char* kHold = "line history";

    // --- scene content (set by the HUD builder) ---
    engine::Handle<engine::GameObject> popup;
    engine::Handle<engine::RectTransform> viewport;  // rows are laid out top-down inside it
    std::vector<engine::Handle<engine::Text>> rows;  // a pool; one entry per row
    engine::Handle<engine::GameObject> emptyText;    // "Nothing has been said yet."
    engine::Handle<engine::GameObject> openButton;   // the HUD control; shown in case scenes
    float rowSpacing = 18;                           // canvas px between entries
    float lineHeight = 1.25f;                        // of the font size

    bool isOpen() const { return open_; }
    void Open();
    void Close();  // also through the back stack
    void Toggle();
    void OnClickHistoryButton() { Open(); }
    // Scrolls by entries: negative towards older lines.
    void Scroll(int entries);
    int firstShown() const { return first_; }
    // The texts of the shown rows, top-down (for tests and the driver's eyes).
    std::vector<std::string> ShownRows() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float RowHeight(const engine::Text& row, const std::string& text) const;
    std::string RowText(size_t entry) const;
    void Layout();
    int LastFirst() const;  // the first entry when the newest lines fill the view

    bool open_ = false;
    int first_ = 0;
};

// Drags over the history's viewport scroll it.
class HistoryDrag : public engine::PointerHandler {
public:
    engine::Handle<HistoryUI> history;
    float entryDrag = 110;  // canvas px of drag per entry

    void OnPointerDown(engine::Vec2 canvasPos) override;
    void OnPointerDrag(engine::Vec2 canvasPos) override;

private:
    float lastY_ = 0, carried_ = 0;
};

}  // namespace verdict
