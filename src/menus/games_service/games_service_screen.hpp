#pragma once

#include <map>

#include "engine/audio/sound_id.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "input/input.hpp"
#include "menus/games_service/service_rows.hpp"
#include "menus/navigation/menu_control.hpp"
#include "platform/social/games_service.hpp"

namespace quillon {

class UILocalizableText;

/// The local games service's screen: the achievements with their progress on one page, the levels'
/// best times on the other. It drops in over the map or the level's results, which wait under it,
/// and holds the game's controls as a platform's own screen does. Up and down scroll, the tabs turn
/// the page, and the back button, the cross or a tap beside the card close it.
class KXGamesServiceScreen : public engine::Component,
                             public Norvak::SocialPlatforms::LocalGamesService::Screen {
public:
    using Service = Norvak::SocialPlatforms::LocalGamesService;
    using Page = Service::Page;

    Ref<engine::ui::Canvas> canvas;
    Ref<engine::ClipPlayer> anim;
    std::string openAnim;
    std::string closeAnim;
    Ref<UILocalizableText> title;
    Ref<engine::ui::Text> summary;
    Ref<engine::ui::Toggle> achievementsTab;
    Ref<engine::ui::Toggle> timesTab;
    Ref<engine::ui::ScrollView> list;
    Ref<engine::ui::Group> listGroup;  ///< Fades as the page turns.
    Ref<KXServiceAchievementRow> achievementRow;
    Ref<KXServiceTimeRow> timeRow;
    Ref<KXServiceHeadingRow> headingRow;
    /// By `ListedAchievement::family`; "default" for a family that has none.
    std::map<std::string, KXMedalLook> looks;
    float scrollSpeed = 900.0f;  ///< Canvas units a second, by keys or pad.
    engine::audio::Id akOpen;
    engine::audio::Id akClose;
    engine::audio::Id akTab;

    /// The scene's one screen, made on first use.
    static Ref<KXGamesServiceScreen> shared();

    void show(Service& service, Page page, const std::string& leaderboard) override;
    void hide() override;
    bool isOpen() const { return state_ != State::closed; }
    Page page() const { return page_; }

    /// What the cross and a tap beside the card do once it has dropped in: the service is asked,
    /// as by the back button.
    void closeAction();

    static void describe(engine::TypeBuilder<KXGamesServiceScreen>& type);

private:
    enum class State { closed, open, closing };

    void whenCreated() override;
    void eachFrame() override;
    void whenDestroyed() override;

    void turnTo(Page page, bool fade);
    void tabChanged(Page page, bool on);
    void fill();
    void fillAchievements();
    void fillTimes();
    void scrollByInput();
    engine::ClipState& playAnim(std::string_view clip, Callback<> onFinish = {});
    void finishClosing();

    template <class Row>
    Row& nextRow(std::vector<Ref<Row>>& pool, Row& authored, std::size_t& used);

    State state_ = State::closed;
    Page page_ = Page::achievements;
    std::string leaderboard_;
    Ref<Service> service_;
    KXInput input_;
    KXMenuControlWithoutCursor menuControl_;
    NVActionManager actionManager_;
    NVActionManager::Handle fadeAction_;
    std::vector<Ref<KXServiceAchievementRow>> achievementRows_;
    std::vector<Ref<KXServiceTimeRow>> timeRows_;
    std::vector<Ref<KXServiceHeadingRow>> headingRows_;
    Ref<engine::ui::Box> centerOn_;  ///< Brought into view once the rows have been laid out,
    int filledInFrame_ = 0;          ///< after the frame that filled them.
    bool turning_ = false;           ///< The tabs are being set from code.
    bool droppedIn_ = false;         ///< The opening clip has ended.
};

}  // namespace quillon
