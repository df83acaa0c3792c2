#pragma once

#include <vector>

namespace quillon {

/// A level object that owns coins. Each has a bit in the level's progress, set while the coin is
/// still in the level. Both directions start at `index` and leave it after their last bit.
class KXCoinSource {
public:
    virtual ~KXCoinSource() = default;

    virtual int CoinCount() const = 0;
    /// `bits` already has room for every coin.
    virtual void Serialize(std::vector<bool>& bits, int& index) const = 0;
    virtual void Deserialize(const std::vector<bool>& bits, int& index) = 0;
};

}  // namespace quillon
