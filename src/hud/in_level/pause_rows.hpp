#pragma once

#include "game/catalogue/map_data.hpp"

namespace quillon {

/// One row of the pause menu: how the run stands on one objective.
class KXPauseObjective : public engine::Component {
public:
    using Texts = std::vector<Ref<engine::ui::Text>>;

    struct objectiveInfo {
        float total = 0.0f;  ///< What is required.
        float current = 0.0f;
        bool completed = false;
        float best = 0.0f;
        bool oldCompleted = false;  ///< In an earlier run.
    };

    /// Hides the row when the level has no objective of its kind.
    virtual void prepare(KXMap& map, const LevelPath& path, const KXMapData::LevelInfo& level);

    virtual void prepareForObjective(const objectiveInfo& info) = 0;
    virtual int objectiveId() const = 0;
    virtual float currentValue(KXMap& map) const = 0;

protected:
    static void write(const Texts& texts, const std::string& text);
};

/// The coins, with a badge that fills up. Every level with objectives has this one.
class KXPauseCoin : public KXPauseObjective {
public:
    Vec3 fillerTopPos;
    Vec3 fillerBottomPos;
    Ref<engine::ui::Box> fullBadge;
    Ref<engine::ui::Box> halfBadge;
    Ref<engine::ui::Box> fillImage;
    Texts currentCoinText;
    Texts totalCoinText;

    void prepare(KXMap& map, const LevelPath& path, const KXMapData::LevelInfo& level) override;
    void prepareForObjective(const objectiveInfo& info) override;
    int objectiveId() const override;
    float currentValue(KXMap& map) const override;

    static void describe(engine::TypeBuilder<KXPauseCoin>& type);
};

/// The dream world.
class KXPauseDream : public KXPauseObjective {
public:
    Ref<engine::ui::Image> badge;

    void prepareForObjective(const objectiveInfo& info) override;
    int objectiveId() const override;
    float currentValue(KXMap& map) const override;

    static void describe(engine::TypeBuilder<KXPauseDream>& type);
};

/// The hard coins, slot by slot.
class KXPauseObjectiveCoin : public KXPauseObjective {
public:
    std::vector<Ref<engine::ui::Image>> coins;

    void prepareForObjective(const objectiveInfo& info) override;
    int objectiveId() const override;
    float currentValue(KXMap& map) const override;

    static void describe(engine::TypeBuilder<KXPauseObjectiveCoin>& type);
};

/// The time to beat. Its badge is only for a run that has been finished.
class KXPauseTime : public KXPauseObjective {
public:
    Ref<engine::ui::Image> badge;
    Texts currentTexts;
    Texts totalTexts;

    void prepareForObjective(const objectiveInfo& info) override;
    int objectiveId() const override;
    /// In a sublevel, the main level's clock as it stood at the gate.
    float currentValue(KXMap& map) const override;

    static void describe(engine::TypeBuilder<KXPauseTime>& type);
};

}  // namespace quillon
