#pragma once

#include "platform/assets/asset_bundle_group.hpp"

/// The kinds of row in the debug menu.
namespace quillon::debug_rows {

class Row {
public:
    virtual ~Row() = default;

    /// Draws it if it is on one of those pages, and answers the place of the next row.
    Rect DrawGui(Rect place, int mode) { return hasMode(mode) ? gui(place) : place; }
    bool hasMode(int mode) const { return (enabledModes & mode) != 0; }

    int enabledModes = 0;

private:
    virtual Rect gui(Rect place) = 0;
};

class Label : public Row {
public:
    /// `update` is given the old text each frame, and answers the new one.
    explicit Label(Callback<std::string(const std::string&)> update) : update_(std::move(update)) {}

private:
    Rect gui(Rect place) override;

    std::string label_;
    Callback<std::string(const std::string&)> update_;
};

class Button : public Row {
public:
    Button(std::string label, Callback<> onClick)
        : label_(std::move(label)), onClick_(std::move(onClick)) {}

private:
    Rect gui(Rect place) override;

    std::string label_;
    Callback<> onClick_;
};

/// A row that holds a value. `onChange` is given the user's, and answers the one to keep.
template <class T>
class ValueRow : public Row {
public:
    ValueRow(std::string label, T value, Callback<T(T)> onChange)
        : label_(std::move(label)), value_(std::move(value)), onChange_(std::move(onChange)) {}

protected:
    void offer(const T& value) {
        if (value != value_) {
            value_ = value;
            value_ = onChange_(value);
        }
    }

    std::string label_;
    T value_;
    Callback<T(T)> onChange_;
};

class Toggle : public ValueRow<bool> {
public:
    using ValueRow::ValueRow;

private:
    Rect gui(Rect place) override;
};

/// Keeps its value while the text is no number.
class IntField : public ValueRow<int> {
public:
    using ValueRow::ValueRow;

private:
    Rect gui(Rect place) override;

    std::string typed_;
};

/// Steps through its options, round and round.
class Switch : public ValueRow<int> {
public:
    using ValueRow::ValueRow;

    std::vector<std::string> options;
    bool hasNone = false;  ///< -1 is a choice too.

private:
    Rect gui(Rect place) override;
};

class TextArea : public Row {
public:
    /// `onChange` is given the edited text each frame, and answers the one to show.
    TextArea(int lineCount, Callback<std::string(const std::string&)> onChange)
        : lineCount_(lineCount), onChange_(std::move(onChange)) {}

private:
    Rect gui(Rect place) override;

    int lineCount_;
    Callback<std::string(const std::string&)> onChange_;
    std::string value_;
};

/// Draws nothing, but does something each frame.
class UpdateField : public Row {
public:
    explicit UpdateField(Callback<> update) : update_(std::move(update)) {}

private:
    Rect gui(Rect place) override;

    Callback<> update_;
};

/// How one entry of a download group is getting on.
class DownloadableResourceField : public Row {
public:
    DownloadableResourceField(Norvak::AssetBundleGroup& group, std::size_t entry)
        : group_(group), entry_(entry) {}

private:
    Rect gui(Rect place) override;

    Ref<Norvak::AssetBundleGroup> group_;
    std::size_t entry_;
};

}  // namespace quillon::debug_rows
