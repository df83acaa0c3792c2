#pragma once

#include "engine/ui/text.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// A canvas text that shows the text of a key; nothing, for a key that is missing.
class UILocalizableText : public engine::ui::Text {
public:
    const std::string& key() const { return key_; }
    void setKey(std::string key);
    void refreshText();

    static void describe(engine::TypeBuilder<UILocalizableText>& type);

private:
    void whenStarted() override { refreshText(); }

    std::string key_;
};

/// The same for a text in the scene.
class UILocalizableTextMesh : public engine::Component {
public:
    Ref<engine::TextMesh> text;
    /// In the text's local units: a longer line breaks at its last space that fits. 0 for none.
    float width = 0.0f;

    const std::string& key() const { return key_; }
    void setKey(std::string key);
    void refreshText();

    static void describe(engine::TypeBuilder<UILocalizableTextMesh>& type);

private:
    void whenCreated() override;
    void whenStarted() override { refreshText(); }

    std::string key_;
};

}  // namespace quillon
