#pragma once

#include <set>

#include "platform/storage/data_list.hpp"

namespace quillon {

namespace Pelmar::Bson {
class BSONObject;
}

/// One of the documents of KXUserPreferences, which tells its kind by its "type".
struct PreferenceRecord {
    virtual ~PreferenceRecord() = default;

    virtual std::string type() const = 0;
    virtual void setData(const Pelmar::Bson::BSONObject& document) = 0;
    virtual Pelmar::Bson::BSONObject getData() const;
};

/// The player's choices. The newer of two copies wins.
class KXUserPreferences : public Norvak::Storage::DataListOf<PreferenceRecord> {
public:
    using Serializable = PreferenceRecord;

    enum class ScreenJoypadType { Dynamic, Static };
    enum class RateAppPreference { NotChoosen, AppIsRated, DontShowWarningAgain };

    /// Each kind of device keeps its own.
    struct DeviceTypePreferences : Serializable {
        bool tutorialsDisabled = false;
        ScreenJoypadType screenJoypadType = ScreenJoypadType::Dynamic;

        std::string type() const override;
        void setData(const Pelmar::Bson::BSONObject& document) override;
        Pelmar::Bson::BSONObject getData() const override;
    };

    struct GlobalPreferences : Serializable {
        std::set<int> explainedObjectives;
        bool downloadUsingCellular = false;
        bool showSubtitles = true;
        RateAppPreference rateAppPreference = RateAppPreference::NotChoosen;

        std::string type() const override;
        void setData(const Pelmar::Bson::BSONObject& document) override;
        Pelmar::Bson::BSONObject getData() const override;
    };

    /// `ready` may be called before this returns.
    static Ref<KXUserPreferences> contruct(const std::string& folder,
                                           Callback<void(Ref<KXUserPreferences>)> ready,
                                           bool useLocalStorage, bool dontUseCloud);

    static std::string idForDeviceType();
    static std::string idForGlobalPreferences();

    /// The stored record itself, or a new one that is not stored yet. Never none.
    std::shared_ptr<DeviceTypePreferences> deviceTypePreferences() const;
    void setDeviceTypePreferences(std::shared_ptr<DeviceTypePreferences> preferences);
    /// The stored choice, or that of a new record, read without making one.
    ScreenJoypadType screenJoypadType() const;
    std::shared_ptr<GlobalPreferences> globalPrefereces() const;
    void setGlobalPrefereces(std::shared_ptr<GlobalPreferences> preferences);

    std::shared_ptr<Serializable> read(std::istream& stream) override;
    void write(std::ostream& stream, const Serializable& record) override;
};

}  // namespace quillon
