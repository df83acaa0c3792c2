/*
 * Builds the debug menu's list of rows at start and then draws it from top to bottom, in the order
 * in which the add functions ran. Each row carries a bit mask of pages, `mode` picks the rows to
 * show, and each row answers where the next one goes. The rows work through callbacks that read or
 * change this object's fields, the loading menu, the level or the language. The log text is shared
 * by all instances and shown page by page.
 */
#include "tools/debug/debug_menu.hpp"

#include "engine/gui/gui.hpp"
#include "engine/render/screen.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "foundation/scene/notifiers.hpp"
#include "game/context/level_context.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/tuning/game_values.hpp"
#include "menus/loading_curtain.hpp"
#include "tools/debug/rows.hpp"

namespace quillon {

namespace gui = engine::gui;
namespace rows = debug_rows;

namespace {

// The layout is made for a height of 640 and scaled to the screen, so 1280 pixels give a scale of
// 2. The view ends at 620, which leaves a margin of 20 below it.
constexpr float layoutHeight = 640.0f;
constexpr Rect viewArea{20.0f, 20.0f, 350.0f, 600.0f};
constexpr Rect firstRow{20.0f, 20.0f, 330.0f, 25.0f};

// All bits are set, so the row shows in any mode that has at least one bit. The field that changes
// the mode needs this, or choosing another page would hide it.
constexpr int allPages = ~0;
constexpr double fpsPeriod = 0.5;
constexpr float reloadPause = 0.3f;
constexpr float hiddenSeconds = 5.0f;
constexpr int leastCharactersPerPage = 10;
constexpr int logLines = 10;

struct MenuLog {
    std::string text;
};

// Hands the old text back until half a second has passed. Frames come from the engine's counter
// and not from the number of calls, so 30 frames in 0.5 seconds read 60 however often the label is
// drawn.
Callback<std::string(const std::string&)> frameRateMeter() {
    return [since = engine::time::real(),
            frame = engine::time::frameCount()](const std::string& shown) mutable {
        const double elapsed = engine::time::real() - since;
        if (elapsed < fpsPeriod) {
            return shown;
        }
        const int frames = engine::time::frameCount() - frame;
        since += elapsed;
        frame += frames;
        return fmt::format("fps: {}", engine::roundToInt(static_cast<float>(frames / elapsed)));
    };
}

void makeLoadingFast() {
    KXMenuLoading::shared()->totalTime = 0.2f;
    KXMenuLoading::shared()->loadDelay = 0.1f;
}

Ref<Norvak::AssetBundleGroup> firstDownloads() {
    return KXGameValues::Shared()->networkPreDownloadOrder.firstGroup;
}

}  // namespace

void DQBenchmark::describe(engine::TypeBuilder<DQBenchmark>& type) {
    type.field("mode", &DQBenchmark::mode);
}
ENGINE_REGISTER(DQBenchmark);

const std::string& DQBenchmark::outputLog() {
    return engine::shared<MenuLog>().text;
}

void DQBenchmark::_appendLog(std::string_view message) {
    appendLine(fmt::format("{}\t{}", message, static_cast<float>(engine::time::real())));
}

void DQBenchmark::appendLine(std::string_view line) {
    engine::shared<MenuLog>().text.append(line).append("\n");
}

void DQBenchmark::whenStarted() {
    addGeneralRows();
    addBackgroundRows();
    addRendererRows();
    addSceneRows();
    addDownloadRows();
    addPhysicsRows();
    addLanguageRow();
    addLogRows();
    addButton(
        "start downloading all",
        [] {
            if (const auto group = firstDownloads()) {
                group->loadAll();
            }
        },
        ODRDebugging);
}

void DQBenchmark::drawGui() {
    const gui::Scope scope(*this);
    gui::settings().view.scale = static_cast<float>(engine::screen::height()) / layoutHeight;
    // The content height is the one measured at the end of the previous draw, as the rows are laid
    // out only after the view has begun. On the first draw it is 0.
    scrollPosition_ = gui::beginScrollView(
        scrollPosition_, viewArea, Rect{firstRow.x, firstRow.y, firstRow.width, scrolHeight_});
    Rect place = firstRow;
    for (int index = 0; index < std::ssize(components_); ++index) {
        // Hidden rows use up an index too, so a row has the same one in every mode.
        const gui::Scope row(index);
        // When the option filter changes `mode`, the rows after it follow the new value within the
        // same pass.
        place = components_[index]->DrawGui(place, mode);
    }
    scrolHeight_ = place.yMax();
    gui::endScrollView();
}

void DQBenchmark::add(int modes, std::shared_ptr<rows::Row> row) {
    row->enabledModes = modes;
    components_.push_back(std::move(row));
}

void DQBenchmark::addButton(std::string label, Callback<> onClick, int modes) {
    add(modes, std::make_shared<rows::Button>(std::move(label), std::move(onClick)));
}

void DQBenchmark::addToggle(std::string label, bool value, Callback<void(bool)> onChange,
                            int modes) {
    // ValueRow expects the value to keep as the answer, but this callback answers nothing, so the
    // wrapper keeps what the user chose.
    add(modes, std::make_shared<rows::Toggle>(std::move(label), value, [onChange](bool on) {
            onChange(on);
            return on;
        }));
}

void DQBenchmark::addGeneralRows() {
    add(Normal, std::make_shared<rows::Label>(frameRateMeter()));
    addButton("make loading fast", &makeLoadingFast);
    addToggle("auto reload", false, bind(&DQBenchmark::setAutoReload));
    // The number is a sum of Modes: 33 shows the Normal and the LogWindow rows.
    add(allPages, std::make_shared<rows::IntField>(
                      "option filter", mode, bind([this](int pages) { return mode = pages; })));
    addButton("turn of hud for 5 secs", bind(&DQBenchmark::hideForAWhile));
}

void DQBenchmark::setAutoReload(bool on) {
    if (!on) {
        // The exchange leaves autoReload_ null, so it does not go on referring to the destroyed
        // notifier.
        engine::destroy(std::exchange(autoReload_, nullptr));
        return;
    }
    autoReload_ = KXLevelContext::Shared()->addComponent<UpdateNotifier>();
    // lastLoad moves on while the loading menu is open, so the pause counts from its closing: last
    // seen open at 12.0, the level restarts once the time is past 12.3. Without a current path
    // nothing is restarted.
    autoReload_->onUpdate = [lastLoad = 0.0f]() mutable {
        KXLevelContext& context = *KXLevelContext::Shared();
        if (KXMenuLoading::shared()->isOpen()) {
            lastLoad = engine::time::now();
        } else if (engine::time::now() > lastLoad + reloadPause && context.currentPath()) {
            context.restartLevel(OpeningReason::RestartFromDeath, false);
        }
    };
}

void DQBenchmark::hideForAWhile() {
    // The label of the button names the number of seconds, so it has to change together with
    // hiddenSeconds.
    setEnabled(false);
    WaitSec::ExecureDelayed(hiddenSeconds, bind([this] { setEnabled(true); }));
}

void DQBenchmark::addDownloadRows() {
    const Ref<Norvak::AssetBundleGroup> group = firstDownloads();
    // Without a group no rows are added. The rows are made once, for the entries that the group
    // has at start.
    for (std::size_t entry = 0; group && entry < group->bundleInfos.size(); ++entry) {
        add(Downloads, std::make_shared<rows::DownloadableResourceField>(*group, entry));
    }
}

void DQBenchmark::addLanguageRow() {
    const Ref<NVLocalizationStrings> strings = NVLocalizationStrings::Shared();
    const std::vector<SystemLanguage> languages = strings->LanguageEnums();
    const auto active = std::ranges::find(languages, strings->activeLanguage()) - languages.begin();
    // The index counts in `languages` and in the row's options alike, so both must keep the same
    // order. hasNone stays false, so -1 is not among the choices.
    const auto row = std::make_shared<rows::Switch>(
        "language", static_cast<int>(active), [strings, languages](int index) {
            strings->trySetActiveLanguage(languages.at(index));
            return index;
        });
    for (const SystemLanguage language : languages) {
        row->options.push_back(engine::enumName(language));
    }
    add(Language, row);
}

// At least 1, which keeps the upper bound in setPage from falling below 0. An empty log has 1
// page, and 13000 characters at 6000 a page have 3.
int DQBenchmark::pageCount() const {
    return static_cast<int>(outputLog().size() / charactersPerPage_) + 1;
}

void DQBenchmark::addLogRows() {
    // The lower limit also keeps pageCount from dividing by 0.
    const auto setPageSize = [this](int characters) {
        return charactersPerPage_ = std::max(leastCharactersPerPage, characters);
    };
    // page_ stays as it is when the page size grows, so the start can lie past the end of the log,
    // where substr would throw. Page 2 at 20000 a page starts at 40000; in a shorter log, min
    // makes that an empty page.
    const auto pageText = [this] {
        const std::size_t start = static_cast<std::size_t>(page_) * charactersPerPage_;
        return outputLog().substr(std::min(start, outputLog().size()), charactersPerPage_);
    };
    const auto countText = [this] { return fmt::format("page count: {}", pageCount()); };
    const auto setPage = [this](int page) { return page_ = std::clamp(page, 0, pageCount() - 1); };

    add(LogWindow, std::make_shared<rows::IntField>("character per page", charactersPerPage_,
                                                    bind(setPageSize)));
    // pageText does not use the edited text, so whatever is typed here is replaced in the same
    // draw.
    add(LogWindow, std::make_shared<rows::TextArea>(logLines, bind(pageText)));
    add(LogWindow, std::make_shared<rows::Label>(bind(countText)));
    add(LogWindow, std::make_shared<rows::IntField>("page", page_, bind(setPage)));
}

}  // namespace quillon
