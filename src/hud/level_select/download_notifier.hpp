#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A bar and a line of text on the map while the first group of assets downloads. It only watches.
class KXPredownloadHud : public engine::Component {
public:
    enum class errorStatus { internet, lowSpace, none };
    using TextEvent = AuthoredEvent<const std::string&>;

    class IReachabilityChecker {
    public:
        virtual ~IReachabilityChecker() = default;
        virtual void startNotifier() = 0;
        virtual void stopNotifier() = 0;
        /// 0 when there is no network.
        virtual int currentStatus() const = 0;
    };

    /// Asks the engine each time, so there is nothing to start or stop.
    class DefaultReachabilityChecker : public IReachabilityChecker {
    public:
        void startNotifier() override {}
        void stopNotifier() override {}
        int currentStatus() const override;
    };

    Ref<engine::ui::Group> group;
    TextEvent percentageText;
    std::vector<Ref<engine::Sprite>> barSprites;
    Ref<engine::ui::Image> bar;
    float maxUpdatePeriod = 3.0f;  ///< Unscaled seconds, like the two below.
    float completedDisplayTime = 5.0f;
    float completedFadeTime = 0.3f;
    std::string downloadedPercentageKey = "menu/downloaded_percentage";
    std::string downloadCompletedKey = "menu/download_completed";
    std::string noInternetKey = "menu/download_noInternet";
    std::string notEoughSpace = "menu/download_notEnoughSpace";
    std::unique_ptr<IReachabilityChecker> reachabilityChecker;

    void gettingVisible();
    void gettingInvisible() { setNotifierStatus(false); }
    errorStatus ErrorStatus() const;

    static void describe(engine::TypeBuilder<KXPredownloadHud>& type);

private:
    static constexpr int complete = 100;

    void eachFrame() override;

    void setNotifierStatus(bool running);
    void refreshPercentage();
    void refreshVisuals();
    const std::string& textKey() const;

    float lastUpdateTime_ = -1000.0f;
    int lastPercentage_ = 0;
    float endTime_ = 0.0f;
    bool ending_ = false;
    bool notifierStatus_ = false;
};

}  // namespace quillon
