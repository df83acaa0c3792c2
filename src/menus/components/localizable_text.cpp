/*
 * Looks up a key in the shared localization strings and shows the result, either in a canvas text
 * or in a text mesh. Setting a key refreshes the text at once, and both classes refresh again when
 * they start. The mesh version also prepares its text on creation and can break lines to a width.
 */
#include "menus/components/localizable_text.hpp"

#include "engine/render/text_mesh.hpp"
#include "game/localization/localization_strings.hpp"
#include "hud/text/string_operations.hpp"

namespace quillon {

namespace {

std::string textOf(const std::string& key) {
    const Ref<NVLocalizationStrings> strings = NVLocalizationStrings::Shared();
    // A missing string table and a missing key both end in an empty text, so callers need no check
    // of their own.
    return strings ? strings->tryGetString(key).value_or("") : "";
}

}  // namespace

void UILocalizableText::setKey(std::string key) {
    key_ = std::move(key);
    refreshText();
}

void UILocalizableText::refreshText() {
    setText(textOf(key_));
}

void UILocalizableText::describe(engine::TypeBuilder<UILocalizableText>& type) {
    type.base<Text>()
        .field("key", &UILocalizableText::key_)
        .method("setKey", &UILocalizableText::setKey);
}
ENGINE_REGISTER(UILocalizableText);

void UILocalizableTextMesh::setKey(std::string key) {
    // An unchanged key does no work here; call refreshText to look the same key up again.
    if (key != key_) {
        key_ = std::move(key);
        refreshText();
    }
}

void UILocalizableTextMesh::whenCreated() {
    // The text is shown from the start, but its glyphs can be drawn while the level loads.
    if (text) {
        text->prepare(textOf(key_));
    }
}

void UILocalizableTextMesh::refreshText() {
    if (!text) {
        return;
    }
    text->text = textOf(key_);
    // The width is divided by the character size to get the limit in the units of unscaled
    // characters: 10 at size 0.5 allows 20. A size of 0 must skip this, as it would divide by
    // zero.
    if (width > 0.0f && text->characterSize > 0.0f) {
        StringOperations::setText(*text, text->text, width / text->characterSize);
    }
}

void UILocalizableTextMesh::describe(engine::TypeBuilder<UILocalizableTextMesh>& type) {
    type.field("text", &UILocalizableTextMesh::text)
        .field("key", &UILocalizableTextMesh::key_)
        .field("width", &UILocalizableTextMesh::width)
        .method("setKey", &UILocalizableTextMesh::setKey);
}
ENGINE_REGISTER(UILocalizableTextMesh);

}  // namespace quillon
