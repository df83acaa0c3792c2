#pragma once

#include "menus/gui/panel.hpp"

namespace quillon {

/// A panel whose content is dragged and flung, and springs back from beyond its ends.
class ScrollPanel : public GUIPanel {
public:
    enum class Type { None, Horizontal, Vertical, Both };

    Vec2 contentSize;
    Type type = Type::Horizontal;
    Ref<engine::Transform> items;  ///< Carries the content, which reaches right and down from it.
    Vec2 scrollSpeed;
    float offBoundsSpeed = 0.4f;  ///< How much of a drag counts beyond the ends.

    /// X runs down from 0, and y up from 0.
    Vec2 ScrollPos() const { return scrollPos_; }
    void setScrollPos(Vec2 position);
    /// These take Horizontal or Vertical, and throw on anything else.
    float getContentSize(Type axis) const;
    void setContentSize(Type axis, float length);
    void setBounds(const Rect& area) override;

    float acc() const;
    /// `required` is the way back to the range.
    static bool outOfBounds(float size, float content, float position, float& required);
    float calculateAcc(float size, float content, float position) const;

    bool cursorDown(const ButtonEventArgs& args) override;
    bool cursorMoved(const ButtonEventArgs& args) override;
    void cursorUp(const ButtonEventArgs& args) override;

    static void describe(engine::TypeBuilder<ScrollPanel>& type);

protected:
    void whenCreated() override;

private:
    void eachFrame() override;
    void cursorMove(const engine::Ray& ray);
    bool scrolls(int axis) const;
    std::optional<float> wayBack(int axis) const;

    Vec2 touch_;
    Vec2 scrollPos_;
};

}  // namespace quillon
