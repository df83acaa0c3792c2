/*
 * Opens the settings screen, turns its pages and builds each page from pooled rows. A page
 * button's toggle leads to pageSelected, which fades the content out, lets buildPage take rows
 * from the pools, link them and hand them to the page's handler, and then fades in. Clips and
 * fades share actionManager_, which eachFrame drives by unscaled time. state_ guards opening and
 * closing, and the screen gives up its input only when the closing clip has ended.
 */
#include "menus/settings/settings.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/resources/resource_cash.hpp"
#include "menus/gui/safe_area.hpp"
#include "menus/scrubbed_clip.hpp"
#include "menus/settings/pages.hpp"

namespace quillon {

namespace {

constexpr float pageFadeSeconds = 0.15f;

struct SettingsStatics {
    Ref<KXSettings> instance;
};

KXUserPreferences& preferences() {
    return *KXLevelContext::Shared()->userPreferences;
}

}  // namespace

// Each change moves the deadline on. With a delay of 1 second, changes at 5.0 and 5.4 give 6.0 and
// then 6.4, and one apply follows after 6.4.
void KXSettings::sliderDelayHandler::changeComes(const KXSettings& settings) {
    applyTime_ = std::max(engine::time::now() + settings.applySliderDelay, applyTime_);
    waitigApply_ = true;
}

void KXSettings::sliderDelayHandler::update() {
    if (applyTime_ < engine::time::now()) {
        triggerApply();
    }
}

// The flag is cleared before apply runs, so a held change is applied once, although update comes
// here every frame after the deadline.
void KXSettings::sliderDelayHandler::triggerApply() {
    if (std::exchange(waitigApply_, false)) {
        apply();
    }
}

KXSettings::resouceList::resouceList(KXSettingControl& first) : resses_{first} {
    first.object().setActive(false);
}

void KXSettings::resouceList::deactivateAll() {
    while (activeCount_ > 0) {
        resses_[--activeCount_]->object().setActive(false);
    }
}

// The rows in use are the first activeCount_ of the pool. Two toggles take the authored row and
// one clone, and later pages use both again before more are cloned.
KXSettingControl& KXSettings::resouceList::activateOne() {
    if (activeCount_ == std::ssize(resses_)) {
        resses_.push_back(
            engine::instantiate(resses_.front(), resses_.front()->transform().parent()));
    }
    KXSettingControl& row = *resses_[activeCount_++];
    row.object().setActive(true);
    return row;
}

void KXSettings::open(bool open) {
    namespace Cash = ResourceCash::Cash;
    Ref<KXSettings>& instance = engine::shared<SettingsStatics>().instance;
    if (!instance) {
        // Nothing new is instantiated while the engine is ending, but a screen that exists is
        // still shown or hidden.
        if (engine::isEnding()) {
            return;
        }
        instance =
            Cash::Instantiate(Cash::Quillon_menu_templates__settings_menu_template_KXSettings);
    }
    instance->setVisible(open);
}

void KXSettings::whenCreated() {
    canvas->setCamera(engine::Camera::main());
    delayHandler_.apply = bind(&KXSettings::applySliders);
    object().setActive(false);
    prepareControls();
    // The index is that of the button in mainButtons. Slots 2 and 3 stay empty, so only the first
    // two buttons have a page.
    pageHandlers_[0] = std::make_unique<optionsPageHandler>();
    pageHandlers_[1] = std::make_unique<creditsPageHandler>();
}

void KXSettings::prepareControls() {
    for (const Ref<KXSettingControl>& row : controlReses) {
        controlStack_.try_emplace(row->type(), *row);
    }
}

void KXSettings::whenDestroyed() {
    kxInput_.setToMinPriority();
    delayHandler_.closing();
}

// Calls during Closing are ignored both ways, so the screen can't reopen until the closing clip
// has ended.
void KXSettings::setVisible(bool open) {
    if (open && state_ == State::Closed) {
        show();
    } else if (!open && state_ == State::Open) {
        hide();
    }
}

void KXSettings::show() {
    // Comes first because Start needs lastSelected_, which is null until the first opening.
    ensure();
    object().setActive(true);
    kxInput_.setPriority(inputPriority);
    menuControl_.Start(lastSelected_, kxInput_);
    playAnim(openAnim);
    state_ = State::Open;
    postAk(akOpen);
}

void KXSettings::hide() {
    postAk(akClose);
    state_ = State::Closing;
    // The screen keeps its input priority and stays active until the clip has run. Stopping all
    // actions at the end also drops a page turn still under way.
    doAction(playAnim(closeAnim).length(), {}, bind([this] {
                 kxInput_.setToMinPriority();
                 menuControl_.End();
                 state_ = State::Closed;
                 actionManager_.stopAllActions();
                 object().setActive(false);
             }));
    delayHandler_.closing();
}

void KXSettings::ensure() {
    if (lastSelected_) {
        return;
    }
    for (int index = 0; const Ref<KXSettingControl>& button : mainButtons) {
        button->toggle->onValueChanged.add(bind([this, button, index](bool on) {
            if (on) {
                pageSelected(*button, index);
            }
        }));
        ++index;
    }
    mainButtons.at(0)->toggle->setIsOn(true);
    // Turning the toggle on only starts the fade, and buildPage sets lastSelected_ later, so show
    // would find it null without this line.
    lastSelected_ = mainButtons.front()->toggle;
}

void KXSettings::pageSelected(KXSettingControl& pageButton, int index) {
    if (turnPageAction_) {
        turnPageAction_->stop();
    }
    postAk(akTab);
    // No handler is updated during the turn, since its rows may go to another page. The new one is
    // set once its page has faded in.
    currentPage_.reset();

    // Starts from the present alpha, so a turn that interrupts another doesn't jump: from 0.4,
    // half progress gives 0.2.
    const auto fadeOut = [this, from = contentGroup->alpha](float progress) {
        contentGroup->alpha = (1.0f - progress) * from;
    };
    const auto turn = [this, button = Ref(pageButton), page = Ref(pageHandlers_.at(index).get())] {
        buildPage(*button, *page);
        // Replaces the handle of the finished fade-out, so that the next pageSelected can stop the
        // fade-in as well.
        turnPageAction_ =
            doAction(pageFadeSeconds, contentGroup->bind(&engine::ui::Group::setAlpha),
                     bind([this, page] { currentPage_ = page; }));
    };
    turnPageAction_ = doAction(pageFadeSeconds, bind(fadeOut), bind(turn));
}

void KXSettings::buildPage(KXSettingControl& pageButton, pageHandler& handler) {
    // Goes before the rows are reused, while a held change still belongs to the old page.
    delayHandler_.triggerApply();
    title->text = pageButton.text->text;
    lastSelected_ = pageButton.toggle;
    for (auto& [type, pool] : controlStack_) {
        pool.deactivateAll();
    }

    Rows rows;
    for (const pageInfo& page : handler.GetPages()) {
        for (const optionInfo& option : page.options) {
            // Spacers go between options but not into rows, so two options show three rows while
            // linkRows and prepare get two.
            if (&option != &page.options.front()) {
                appendRow(KXSettingControl::Type::None);
            }
            KXSettingControl& row = appendRow(option.type);
            if (const auto label = NVLocalizationStrings::Shared()->tryGetString(option.textKey)) {
                row.text->text = *label;
            }
            rows.emplace_back(row);
        }
        linkRows(rows);
        handler.prepare(rows, *this);
    }
}

KXSettingControl& KXSettings::appendRow(KXSettingControl::Type type) {
    KXSettingControl& row = controlStack_.at(type).activateOne();
    // Pooled rows keep their old places among their siblings, so each is moved to the end to give
    // the order of the options.
    row.transform().moveToLastSibling();
    return row;
}

// Chains the controls downwards: close button, rows, first page button. On the options page, down
// leads from close to subtitles, the joypad and the first page button, and up from each page
// button leads to the joypad. When rows is empty, up leads to the close button.
void KXSettings::linkRows(const Rows& rows) {
    Ref<engine::ui::Selectable> previous = closeButton;
    for (const Ref<KXSettingControl>& row : rows) {
        const Ref<engine::ui::Selectable> control = row->Selectable();
        previous->navigation.down = control;
        control->navigation.mode = engine::ui::Navigation::Mode::Explicit;
        control->navigation.up = previous;
        control->navigation.right = closeButton;
        previous = control;
    }
    for (const Ref<KXSettingControl>& button : mainButtons) {
        button->toggle->navigation.up = previous;
    }
    previous->navigation.down = mainButtons.front()->toggle;
    closeButton->navigation.left = rows.empty() ? nullptr : rows.front()->Selectable();
}

void KXSettings::eachFrame() {
    menuControl_.Update();
    actionManager_.Update(engine::time::unscaledDelta());
    delayHandler_.update();
    if (currentPage_) {
        currentPage_->update(*this);
    }
    if (kxInput_.MenuBack()) {
        setVisible(false);
    }
}

engine::ClipState& KXSettings::playAnim(std::string_view clip) {
    engine::ClipState& state = playFrozen(*anim, clip);
    scrubClip(actionManager_, state);
    return state;
}

NVActionManager::Handle KXSettings::doAction(float time, Callback<void(float)> update,
                                             Callback<> onFinish) {
    return actionManager_.doTimedAction(time, std::move(update), std::move(onFinish));
}

void KXSettings::refreshSafeArea() {
    Norvak::UI::ScreenSafeArea::fit(*safeArea, safeArea->parentBox()->rect());
}

// Rows are set up without telling their listeners, so this sounds only when a toggle is changed
// afterwards.
void KXSettings::handleToggle(bool on) {
    postAk(on ? aktToggleOn : akToggleClose);
}

void KXSettings::postAk(engine::audio::Id event) {
    engine::audio::postEvent(event, object());
}

std::shared_ptr<KXUserPreferences::GlobalPreferences> KXSettings::globalPreferences() {
    return preferences().globalPrefereces();
}

void KXSettings::setGlobalPreferences(
    std::shared_ptr<KXUserPreferences::GlobalPreferences> record) {
    preferences().setGlobalPrefereces(std::move(record));
}

std::shared_ptr<KXUserPreferences::DeviceTypePreferences> KXSettings::devicePreferences() {
    return preferences().deviceTypePreferences();
}

void KXSettings::setDevicePreferences(
    std::shared_ptr<KXUserPreferences::DeviceTypePreferences> record) {
    preferences().setDeviceTypePreferences(std::move(record));
}

bool KXSettings::isDragging(const engine::SceneObject& object) {
    return engine::ui::isDragged(object);
}

void KXSettings::describe(engine::TypeBuilder<KXSettings>& type) {
    type.field("creditsScrollSpeed", &KXSettings::creditsScrollSpeed)
        .field("creditsAutoScrollSpeed", &KXSettings::creditsAutoScrollSpeed)
        .field("canvas", &KXSettings::canvas)
        .field("applySliderDelay", &KXSettings::applySliderDelay)
        .field("pageButtonsGroup", &KXSettings::pageButtonsGroup)
        .field("mainButtons", &KXSettings::mainButtons)
        .field("title", &KXSettings::title)
        .field("anim", &KXSettings::anim)
        .field("openAnim", &KXSettings::openAnim)
        .field("closeAnim", &KXSettings::closeAnim)
        .field("controlReses", &KXSettings::controlReses)
        .field("closeButton", &KXSettings::closeButton)
        .field("contentGroup", &KXSettings::contentGroup)
        .field("akOpen", &KXSettings::akOpen)
        .field("akClose", &KXSettings::akClose)
        .field("akTab", &KXSettings::akTab)
        .field("aktToggleOn", &KXSettings::aktToggleOn)
        .field("akToggleClose", &KXSettings::akToggleClose)
        .field("akResetSelect", &KXSettings::akResetSelect)
        .field("safeArea", &KXSettings::safeArea)
        .method("setVisible", &KXSettings::setVisible);
}
ENGINE_REGISTER(KXSettings);

}  // namespace quillon
