#pragma once

#include "foundation/core.hpp"

namespace quillon {

class KXMap;
class UpdateNotifier;

namespace debug_rows {
class Row;
}

/// The testers' menu over the running game: it measures, and strips the scene down.
class DQBenchmark : public engine::Component {
public:
    /// The pages. "option filter" takes a sum of them.
    enum Modes : int {
        Normal = 1,
        Disabled = 2,
        Downloads = 4,
        Physics = 8,
        Language = 16,
        LogWindow = 32,
        ODRDebugging = 64,
    };

    int mode = Disabled;

    /// The menu's own log, which lasts for the run.
    static const std::string& outputLog();
    /// Adds the message with the seconds since start-up.
    static void _appendLog(std::string_view message);
    /// Counts what the level's background is made of, and lists it as JSON.
    static void logBackgroundInfo(const KXMap& map);

    static void describe(engine::TypeBuilder<DQBenchmark>& type);

private:
    static void appendLine(std::string_view line);

    void whenStarted() override;
    void drawGui() override;

    void add(int modes, std::shared_ptr<debug_rows::Row> row);
    void addButton(std::string label, Callback<> onClick, int modes = Normal);
    void addToggle(std::string label, bool value, Callback<void(bool)> onChange,
                   int modes = Normal);

    void addGeneralRows();
    void addBackgroundRows();
    void addRendererRows();
    void addSceneRows();
    void addDownloadRows();
    void addPhysicsRows();
    void addLanguageRow();
    void addLogRows();

    void setAutoReload(bool on);
    void hideForAWhile();
    void eraseAll();
    int pageCount() const;

    std::vector<std::shared_ptr<debug_rows::Row>> components_;
    Vec2 scrollPosition_;
    float scrolHeight_ = 0.0f;
    Ref<UpdateNotifier> autoReload_;
    bool moveBackground_ = true;
    int charactersPerPage_ = 6000;
    int page_ = 0;
};

}  // namespace quillon
