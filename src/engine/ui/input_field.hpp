#pragma once

#include "engine/ui/selectable.hpp"

namespace engine::ui {

/// Takes typed text while it is the selected object, which a press makes it.
class InputField : public Selectable {
public:
    std::string text;
    Ref<Text> label;
    Ref<Graphic> placeholder;  ///< Shown while it is empty and not in use.
    bool multiline = false;    ///< Otherwise Enter ends the editing.
    AuthoredEvent<std::string> onEndEdit;

    bool isEditing() const { return editing_; }

    static void describe(TypeBuilder<InputField>& type);

private:
    void eachFrame() override;
    void type(std::string_view typed);
    void show();

    bool editing_ = false;
};

}  // namespace engine::ui
