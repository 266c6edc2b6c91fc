#include "core/dictionary/upgrading_access.hpp"

#include "core/startup/upgrade.hpp"

namespace clinora::core {

int UpgradingAccess::open(bool create, int lockRecoverSeconds) {
    int rc = inner_.open(create, lockRecoverSeconds);
    if (rc != data::ERR_LAYOUT) return rc;
    if (int up = upgradeFile(decl_)) return data::setFileError(up, decl_.def.physicalName());
    return inner_.open(create, lockRecoverSeconds);
}

}  // namespace clinora::core
