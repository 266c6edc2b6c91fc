/*
 * Opens a file and, if its stored layout does not match, upgrades it and tries the open once more.
 */
#include "core/dictionary/upgrading_access.hpp"

#include "core/startup/upgrade.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/message.hpp"

namespace clinora::core {

int UpgradingAccess::open(bool create, int lockRecoverSeconds) {
    int rc = inner_.open(create, lockRecoverSeconds);
    if (rc != data::ERR_LAYOUT) return rc;
    std::vector<RenamedRecord> renamed;
    // A failed upgrade ends here with its error recorded under the physical file name; the second
    // open follows a successful upgrade.
    if (int up = upgradeFile(decl_, &renamed)) return data::setFileError(up, decl_.def.physicalName());
    if (!renamed.empty()) rt::message(renamedRecordsText(renamed), data::Title::Warning, rt::Icon::Exclamation);
    return inner_.open(create, lockRecoverSeconds);
}

}  // namespace clinora::core
