/*
 * Each frame settles whether the field is in use, takes in what was typed, reports an end of
 * editing and then refreshes the label, so that the label shows the same frame's text. Enter
 * merely clears the selection; the end is noticed and reported on the next turn.
 */
#include "engine/ui/input_field.hpp"

#include "engine/input/input.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

void InputField::eachFrame() {
    const bool wasEditing = editing_;
    editing_ = selectedObject() == &object() && isInteractable();
    if (editing_) {
        type(input::typedText());
    }
    if (wasEditing && !editing_) {
        onEndEdit(text);
    }
    show();
}

void InputField::type(std::string_view typed) {
    if (typed.empty()) {
        return;
    }
    // Edited as whole code points, so that a backspace never leaves part of a UTF-8 sequence.
    std::u32string characters = decodeUtf8(text);
    for (const char32_t character : decodeUtf8(typed)) {
        if (character == U'\b') {
            // The size is unsigned: taking at least 1 keeps an empty text at 0.
            characters.resize(std::max<std::size_t>(characters.size(), 1) - 1);
        } else if (character == U'\n' && !multiline) {
            setSelectedObject(nullptr);
        } else {
            characters.push_back(character);
        }
    }
    text = encodeUtf8(characters);
}

void InputField::show() {
    if (label) {
        // Shows for the first half of each second. The caret goes into the label only, never into
        // `text`.
        const bool caret = editing_ && repeat(time::unscaledNow(), 1.0f) < 0.5f;
        label->text = caret ? text + "|" : text;
    }
    if (placeholder) {
        placeholder->setEnabled(text.empty() && !editing_);
    }
}

void InputField::describe(TypeBuilder<InputField>& type) {
    type.base<Selectable>()
        .field("text", &InputField::text)
        .field("label", &InputField::label)
        .field("placeholder", &InputField::placeholder)
        .field("multiline", &InputField::multiline)
        .field("onEndEdit", &InputField::onEndEdit);
}
ENGINE_REGISTER(InputField);

}  // namespace engine::ui
