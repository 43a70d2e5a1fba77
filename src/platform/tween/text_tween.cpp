// The typewriter: reveals a text through Text::maxVisibleCharacters, which counts visible
// characters only (tags and UTF-8 continuation bytes are handled by Text::VisibleLength).
#include <algorithm>
#include <cmath>

#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

class TypewriterTrack final : public TweenTrack {
public:
    TypewriterTrack(Text& text, std::string fullText) : text_(&text), fullText_(std::move(fullText)) {}

    void Begin(bool) override {
        // Typing on from a text already shown keeps what the reader has seen.
        from_ = 0;
        if (!text_->text.empty() && fullText_.starts_with(text_->text)) {
            from_ = text_->VisibleLength();
            if (text_->maxVisibleCharacters >= 0) from_ = std::min(from_, text_->maxVisibleCharacters);
        }
        text_->text = std::move(fullText_);
        to_ = text_->VisibleLength();
        text_->maxVisibleCharacters = from_;
    }
    void Apply(float eased, float) override {
        float shown = float(from_) + float(to_ - from_) * eased;
        text_->maxVisibleCharacters =
            std::clamp(int(std::lround(shown)), std::min(from_, to_), std::max(from_, to_));
    }
    void End() override {
        if (text_->maxVisibleCharacters >= to_) text_->maxVisibleCharacters = -1;
    }

private:
    Text* text_;
    std::string fullText_;   // moved into the widget at start
    int from_ = 0, to_ = 0;  // visible characters
};

}  // namespace

Tween DoText(Text& text, std::string fullText, float duration) {
    return detail::AddTween(std::make_unique<TypewriterTrack>(text, std::move(fullText)), duration,
                            TweenTarget::Of(text));
}

}  // namespace engine
