#pragma once
// File-structure upgrade. Every record file is registered once per process
// with its structure version, the alternate names of an alias's fields and
// the defaults of fields that an upgrade adds. A stored file whose layout is
// not the declared one is converted in place, in one transaction: fields
// matched by name keep their values, new fields take their defaults
// ("AUTONUMBER": a distinct stamp per record), and a conversion that would
// lose or change a stored value is refused, leaving the file as it was. A
// record whose unique key, now comparing text without letter case and
// accents, holds the same name as an earlier record's takes a numbered mark
// in front of that name, "(2) PFIZER", and the caller tells the user.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

struct UpgradeRegistration {
    std::string nameText;  // "CpdocuML"
    std::string prefix;
    int version = 0;
    std::vector<std::pair<std::string, std::string>> alternateNames;  // ("AAM:FECHORA", "AMP:FECHORA")
    std::vector<std::pair<std::string, std::string>> defaults;        // ("TDE:FECHORA", "AUTONUMBER")
    const FileDecl* file = nullptr;
};

// Registers every declared file (not the raw one-byte file), once per
// process, in ascending order of the name texts by character code.
void registerUpgrades();
bool upgradesRegistered();
const std::vector<UpgradeRegistration>& upgradeRegistrations();
const UpgradeRegistration* upgradeRegistrationOf(const FileDecl& d);

// A record the conversion renamed, so that it and an earlier one could both
// be kept: `field` of `file` ("SERBLaboratorios") was `was`, now `now`.
struct RenamedRecord {
    std::string file, field, was, now;
};

// The box's text that tells the user of them (the first 20, and how many more).
std::string renamedRecordsText(const std::vector<RenamedRecord>& renamed);

// Brings the stored file of a declaration (an alias: its base's) up to the
// declared layout. 0 when it is missing, already right or converted;
// otherwise the runtime's error code: 47 when converting would lose a value
// or the stored version is newer than the declared one, 40 when the stored
// records break a new unique key, or the code of a failed file operation.
// The records it renamed go to `renamed`.
int upgradeFile(const FileDecl& d, std::vector<RenamedRecord>* renamed = nullptr);

// The same for a list of declarations, reading each folder's stored layouts
// and versions once; `failed` hears of each file that could not be brought
// up, `renamed` gets every record renamed.
void upgradeFiles(const std::vector<const FileDecl*>& files,
                  const std::function<void(const FileDecl&, int code)>& failed,
                  std::vector<RenamedRecord>* renamed = nullptr);

// The version a database holds for a file; -1 when it holds none.
int storedVersion(const FileDecl& d);

}  // namespace clinora::core
