/*
 * Draws each kind of row and handles the user's input in the same call. A gui function takes the
 * place of its first line, draws there, runs its callback where one is due, and answers the place
 * just below what it used, where the next row goes on.
 */
#include "tools/debug/rows.hpp"

#include "engine/gui/gui.hpp"
#include "foundation/data/number_text.hpp"

namespace quillon::debug_rows {

namespace controls = engine::gui;

namespace {

constexpr float arrowSize = 20.0f;

Rect below(Rect place, int rows = 1) {
    place.y += place.height * static_cast<float>(rows);
    return place;
}

}  // namespace

Rect Label::gui(Rect place) {
    label_ = update_(label_);
    controls::label(label_, place);
    return below(place);
}

Rect Button::gui(Rect place) {
    if (controls::button(label_, place)) {
        onClick_();
    }
    return below(place);
}

Rect Toggle::gui(Rect place) {
    offer(controls::toggle(value_, label_, place));
    return below(place);
}

Rect IntField::gui(Rect place) {
    const float half = place.width / 2.0f;
    controls::label(label_, Rect{place.x, place.y, half, place.height});
    typed_ = controls::textField(typed_, Rect{place.x + half, place.y, half, place.height});
    // typed_ keeps the user's text even if onChange_ answers another number, so 5 typed where 10
    // is the least is offered again at each draw. Other text offers the old value, which changes
    // nothing.
    offer(tryParseNumber<int>(typed_).value_or(value_));
    return below(place);
}

Rect Switch::gui(Rect place) {
    controls::label(label_, place);
    const Rect second = below(place);
    // at() throws for an index past the end, so the options must be filled before the first draw.
    controls::label(value_ < 0 ? "not selected" : options.at(value_), second);

    const int first = hasNone ? -1 : 0;
    const int last = static_cast<int>(options.size()) - 1;
    const float top = second.center().y - arrowSize / 2.0f;
    // With three options and hasNone the values run from -1 to 2: "<" at -1 goes to 2, and ">" at
    // 2 goes to -1.
    if (controls::button("<", Rect{second.xMax() - 2.0f * arrowSize, top, arrowSize, arrowSize})) {
        value_ = onChange_(value_ <= first ? last : value_ - 1);
    }
    if (controls::button(">", Rect{second.xMax() - arrowSize, top, arrowSize, arrowSize})) {
        value_ = onChange_(value_ >= last ? first : value_ + 1);
    }
    return below(second);
}

Rect TextArea::gui(Rect place) {
    const Rect next = below(place, lineCount_);
    value_ = onChange_(
        controls::textArea(value_, Rect{place.x, place.y, place.width, next.y - place.y}));
    return next;
}

Rect UpdateField::gui(Rect place) {
    update_();
    // The place is handed on unchanged, so the row leaves no gap.
    return place;
}

Rect DownloadableResourceField::gui(Rect place) {
    const Norvak::AssetBundleGroup::BundleInfo& info = group_->bundleInfos.at(entry_);
    const std::string error = info.lastError();
    controls::label(info.name, place);
    controls::settings().alignment = controls::Alignment::Right;
    controls::label(error.empty() ? "no problem" : error, place);
    controls::label("p: " + error, below(place));
    // The slider's answer is dropped, so dragging it has no effect on the download.
    controls::slider(info.progress(), 0.0f, 1.0f, below(place, 2));
    return below(place, 3);
}

}  // namespace quillon::debug_rows
