#pragma once

#include "foundation/core.hpp"

namespace quillon {

namespace KXAchievementHandler {
struct ListedAchievement;
}

/// How the medals of one family of achievements look: a rosette in `tint`, and an icon drawn in
/// `ink` on its face.
struct KXMedalLook {
    Ref<engine::Sprite> icon;
    Color tint = Color::white();
    Color ink = Color::white();

    static void describe(engine::TypeBuilder<KXMedalLook>& type);
};

/// One achievement on the games service's screen: its medal, faint until it is won, its title,
/// what it asks, and how far the player has come.
class KXServiceAchievementRow : public engine::Component {
public:
    Ref<engine::ui::Group> medal;  ///< Faint until won.
    Ref<engine::ui::Image> rosette;
    Ref<engine::ui::Image> icon;
    Ref<engine::ui::Text> title;
    Ref<engine::ui::Text> about;
    Ref<engine::ui::Text> progress;  ///< "3/10", or a percentage.
    Ref<engine::ui::Image> bar;      ///< Filled as far as the player has come.
    Ref<engine::SceneObject> track;  ///< The bar's groove, shown with it.
    Ref<engine::SceneObject> won;    ///< The mark of a won achievement.
    float faintAlpha = 0.3f;

    /// `percent` is the service's, which may be over 100.
    void set(const KXAchievementHandler::ListedAchievement& achievement, const KXMedalLook& look,
             double percent);
    bool isWon() const { return won_; }

    static void describe(engine::TypeBuilder<KXServiceAchievementRow>& type);

private:
    bool won_ = false;
};

/// A level's best time on the games service's screen, beside the time it asks for.
class KXServiceTimeRow : public engine::Component {
public:
    Ref<engine::ui::Text> level;
    Ref<engine::ui::Text> goal;
    Ref<engine::ui::Text> best;
    Ref<engine::ui::Group> badge;         ///< Faint until the goal is beaten.
    Ref<engine::SceneObject> pointedOut;  ///< Shown on the row of the level just finished.
    float faintAlpha = 0.3f;

    /// `seconds` is NaN when the board has no score.
    void set(const std::string& levelName, float goalSeconds, float seconds, bool isPointedOut);
    bool beaten() const { return beaten_; }

    static void describe(engine::TypeBuilder<KXServiceTimeRow>& type);

private:
    bool beaten_ = false;
};

/// A world's name above its levels' times.
class KXServiceHeadingRow : public engine::Component {
public:
    Ref<engine::ui::Text> text;

    static void describe(engine::TypeBuilder<KXServiceHeadingRow>& type);
};

}  // namespace quillon
