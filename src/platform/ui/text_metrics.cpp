/*
 * Estimates character widths and line heights from fixed proportions of the size, and hands out
 * the metrics object in force. While no pointer is set, the built-in estimate answers, so callers
 * get a usable reference either way.
 */
#include "platform/ui/text_metrics.h"

#include "platform/ui/text_layout.h"

namespace engine {

namespace {
ApproxTextMetrics gApproximation;
TextMetrics* gMetrics = nullptr;
}  // namespace

float ApproxTextMetrics::Advance(std::string_view, float size, uint8_t style, char32_t c) {
    float em = 0.56f;
    if (c == ' ')
        em = 0.32f;
    else if (BreaksAnywhere(c) || (c >= 0x3000 && c <= 0x303F))
        em = 1.f;
    else if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == '\'' || c == '!' || c == ':')
        em = 0.3f;
    else if ((c >= 'A' && c <= 'Z') || c == 'm' || c == 'w' || c == 'W' || c == 'M')
        em = 0.72f;
    // A bold 'A' at size 100 measures 0.72 * 100 * 1.06 = 76.32; italic does not change the width.
    return em * size * ((style & kFontBold) ? 1.06f : 1.f);
}

LineMetrics ApproxTextMetrics::Line(std::string_view, float size, uint8_t) {
    return {0.93f * size, 0.24f * size, 1.17f * size};
}

TextMetrics& CurrentTextMetrics() {
    return gMetrics ? *gMetrics : gApproximation;
}

void SetTextMetrics(TextMetrics* metrics) {
    gMetrics = metrics;
}

bool HasFontMetrics() {
    return gMetrics != nullptr;
}

}  // namespace engine
