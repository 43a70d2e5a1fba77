/*
 * Shows the entries of the current LineHistory in a fixed pool of text rows. Open and Scroll set
 * first_, the index of the entry in the top row, and Layout then measures entries from there on
 * and places them downwards until one no longer fits. LastFirst walks the same heights from the
 * newest entry back, which gives both the opening position and the limit for scrolling. Open
 * pushes an action that calls Close onto GeneralUI's back stack, and open_ pairs each hold on the
 * clock with its release. HistoryDrag turns pointer movement into whole-entry Scroll calls.
 */
#include "ui/history_ui.h"

#include <algorithm>
#include <cmath>

#include "content/interface_text.h"
#include "dialogue/line_history.h"
#include "localization/localization_manager.h"
#include "platform/core/rect_transform.h"
#include "platform/input/input.h"
#include "platform/time/clock.h"
#include "platform/ui/text_layout.h"
#include "ui/general_ui.h"

namespace verdict {

namespace {

constexpr const char* kSpeakerColor = "#F2C14E";
constexpr const char* kJudgeColor = "#8EC9FF";

// Wide scripts take about a square per character, Latin about half of one.
float EstimatedWidth(const std::string& text, float fontSize) {
    float width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 sequence gives its length. Sequences of three or four bytes
        // count as wide, shorter ones as narrow.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += fontSize * (length >= 3 ? 1.f : 0.54f);
        i += length;
    }
    return width;
}

const std::vector<LineHistory::Entry>& Entries() {
    // The static empty list lets callers keep a reference when there is no LineHistory.
    static const std::vector<LineHistory::Entry> none;
    auto* history = LineHistory::current.get();
    return history ? history->entries() : none;
}

bool Held() {
    return engine::Clock::current && engine::Clock::current->IsHeldFor(HistoryUI::kHold);
}

}  // namespace

void HistoryUI::Awake() {
    current = this;
}

void HistoryUI::OnDestroy() {
    // Cleared only while it still points here, so another HistoryUI that has since become current
    // stays so.
    if (current.id() == id()) current.Reset();
}

void HistoryUI::OnDisable() {
    // A scene that ends while the history is open must not leave the game held.
    if (open_ && engine::Clock::current) engine::Clock::current->Release(kHold);
    // A later Close, such as from the entry left on the back stack, then returns at once and does
    // not release the hold again.
    open_ = false;
}

void HistoryUI::Update() {
    if (auto* button = openButton.get()) {
        auto* ui = GeneralUI::UI.get();
        // Without a GeneralUI or its settings button the bar counts as shown.
        const bool barShown = !ui || !ui->settingsButtonObject || ui->settingsButtonObject->activeSelf();
        const bool want = LineHistory::current && barShown;
        if (button->activeSelf() != want) button->SetActive(want);
    }
    if (!open_) return;
    auto* input = engine::Input::current;
    if (!input) return;
    if (input->KeyDown(engine::Key::Up)) Scroll(-1);
    if (input->KeyDown(engine::Key::Down)) Scroll(1);
}

void HistoryUI::Open() {
    if (open_) return;
    if (auto* ui = GeneralUI::UI.get()) {
        ui->OnClickVibrate();
        // The action holds a handle, not a bare this, so it does nothing if the popup's component
        // is gone when it runs.
        ui->backButtonActions.push(popup, [self = engine::Handle<HistoryUI>(this)] {
            if (auto* h = self.get()) h->Close();
        });
    }
    open_ = true;
    if (auto* p = popup.get()) p->SetActive(true);
    first_ = LastFirst();
    Layout();
    if (engine::Clock::current && !Held()) engine::Clock::current->Hold(kHold);
}

void HistoryUI::Close() {
    if (!open_) return;
    open_ = false;
    if (auto* p = popup.get()) p->SetActive(false);
    if (engine::Clock::current) engine::Clock::current->Release(kHold);
}

void HistoryUI::Toggle() {
    if (!open_) {
        Open();
        return;
    }
    // Closing through the back stack takes the history's own entry off it.
    if (auto* ui = GeneralUI::UI.get()) {
        ui->OnClickHomeButton();
        // If the back stack did not run the history's own action, open_ is still set and Close is
        // called directly.
        if (!open_) return;
    }
    Close();
}

void HistoryUI::Scroll(int entries) {
    // With 30 entries of which the last 6 fit, LastFirst is 24, so scrolling down stops there and
    // the view never runs past the newest line.
    first_ = std::clamp(first_ + entries, 0, LastFirst());
    Layout();
}

std::string HistoryUI::RowText(size_t entry) const {
    const auto& e = Entries()[entry];
    const std::string speaker = Localize(InterfaceText::Get(e.speakerId), &gameObject());
    const std::string text = e.english ? Localize(e.text, &gameObject()) : e.text;
    return std::string("<b><color=") + (e.answer ? kJudgeColor : kSpeakerColor) + ">" + speaker +
           "</color></b>\n" + text;
}

float HistoryUI::RowHeight(const engine::Text& row, const std::string& text) const {
    // The floor of 1 keeps the division below from dividing by zero.
    const float width = std::max(1.f, row.rectTransform() ? row.rectTransform()->rect().w : 800.f);
    const size_t split = text.find('\n');
    // The first line holds the colour tags and the speaker. It is left out of the width estimate
    // and counted as one line instead.
    const std::string body = split == std::string::npos ? text : text.substr(split + 1);
    // 50 Latin letters at size 40 come to about 1080 px. In a row 800 px wide that is 2 lines, 3
    // with the speaker, so 150 px at a lineHeight of 1.25.
    const float lines = 1 + std::max(1.f, std::ceil(EstimatedWidth(body, row.fontSize) / width));
    // The estimate is short where the real breaks fall worse (a script written without spaces),
    // and a row too short shrinks its text: the row is at least as tall as the text laid out.
    engine::TextBlock block = engine::BlockOf(row);
    const std::string font = LocalizedFont();
    block.text = text;
    block.font = font;
    block.width = width;
    block.height = 0;
    block.minSize = 0;
    return std::max(lines * row.fontSize * lineHeight, engine::CachedLayout(block).height);
}

int HistoryUI::LastFirst() const {
    const auto& entries = Entries();
    auto* view = viewport.get();
    // Each entry is measured with the first row, so the pool's rows need the same width and font
    // size for this to agree with Layout.
    auto* sample = rows.empty() ? nullptr : rows.front().get();
    if (entries.empty() || !view || !sample) return 0;
    const float height = view->rect().h;
    float used = 0;
    int first = int(entries.size());
    while (first > 0) {
        const float h = RowHeight(*sample, RowText(size_t(first - 1))) + (used > 0 ? rowSpacing : 0);
        // The newest entry is counted even when it is taller than the view. In a 600 px view,
        // newest heights of 150, 200 and 180 with two gaps of 18 use 566; if the next does not
        // fit, 10 entries give 7.
        if (used + h > height && first < int(entries.size())) break;
        used += h;
        --first;
    }
    return first;
}

void HistoryUI::Layout() {
    const auto& entries = Entries();
    if (auto* empty = emptyText.get()) empty->SetActive(entries.empty());
    auto* view = viewport.get();
    const float height = view ? view->rect().h : 0;
    float y = 0;
    size_t entry = size_t(std::max(0, first_));
    for (auto& handle : rows) {
        auto* row = handle.get();
        if (!row) continue;
        bool shown = false;
        // Rows left over after the last entry are hidden. An entry that does not fit is not
        // stepped past, so no later line can slip in ahead of it.
        if (entry < entries.size()) {
            const std::string text = RowText(entry);
            const float h = RowHeight(*row, text);
            // The first row always shows, so a very long line can still be read from its start.
            if (y == 0 || y + h <= height) {
                row->text = text;
                row->font = LocalizedFont();
                auto* rt = row->rectTransform();
                // Anchored to the viewport's top edge with the pivot on the row's top, so -y is
                // the distance down from the top and a width delta of 0 means full width.
                rt->anchorMin = {0, 1};
                rt->anchorMax = {1, 1};
                rt->pivot = {0.5f, 1};
                rt->anchoredPosition = {0, -y};
                rt->sizeDelta = {0, h};
                y += h + rowSpacing;
                ++entry;
                shown = true;
            }
        }
        if (row->gameObject().activeSelf() != shown) row->gameObject().SetActive(shown);
    }
}

std::vector<std::string> HistoryUI::ShownRows() const {
    std::vector<std::string> out;
    for (const auto& handle : rows)
        if (auto* row = handle.get(); row && row->gameObject().activeInHierarchy())
            out.push_back(row->VisibleText());
    return out;
}

void HistoryDrag::OnPointerDown(engine::Vec2 canvasPos) {
    lastY_ = canvasPos.y;
    // Drops what the last drag left over, so each drag starts from zero.
    carried_ = 0;
}

void HistoryDrag::OnPointerDrag(engine::Vec2 canvasPos) {
    // Canvas y points up: dragging the list up brings newer lines.
    carried_ += canvasPos.y - lastY_;
    lastY_ = canvasPos.y;
    auto* h = history.get();
    if (!h) return;
    // A drag of 250 px with entryDrag at 110 scrolls two entries and carries 30 on to the next
    // move. entryDrag must be above zero, or these loops would not end.
    while (carried_ >= entryDrag) {
        carried_ -= entryDrag;
        h->Scroll(1);
    }
    while (carried_ <= -entryDrag) {
        carried_ += entryDrag;
        h->Scroll(-1);
    }
}

}  // namespace verdict
