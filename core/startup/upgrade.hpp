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
#include "platform/rt/value.hpp"

namespace clinora::core {

struct UpgradeRegistration {
    std::string nameText;  // "CpdocuML"
    std::string prefix;
    int version = 0;
    std::vector<std::pair<std::string, std::string>> alternateNames;  // ("AAM:FECHORA", "AMP:FECHORA")
    std::vector<std::pair<std::string, std::string>> defaults;        // ("TDE:FECHORA", "AUTONUMBER")
    const FileDecl* file = nullptr;
};

// A stored row as a conversion reads it: its values in the stored layout's
// field order (a group's place empty), and its memo.
struct UpgradeRow {
    std::vector<rt::Value> values;
    std::string memo;
};

// A file's own step over its stored rows before the conversion writes them
// in the new layout, for rows that a key the new layout makes unique would
// refuse: it changes values, never drops a row, and answers one line for
// each row it changed, in the user's words, which the start tells the user.
using UpgradeRowsFix = std::vector<std::string> (*)(const data::FileDef& stored, std::vector<UpgradeRow>& rows);
// The step of a file (its label), or none (upgrade_fixes.cpp).
UpgradeRowsFix upgradeRowsFixOf(const std::string& label);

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
// up, `renamed` gets every record renamed, `changed` hears of each converted
// file whose rows its own step changed (the lines).
void upgradeFiles(const std::vector<const FileDecl*>& files,
                  const std::function<void(const FileDecl&, int code)>& failed,
                  std::vector<RenamedRecord>* renamed = nullptr,
                  const std::function<void(const FileDecl&, const std::vector<std::string>& lines)>& changed = {});

// The version a database holds for a file; -1 when it holds none.
int storedVersion(const FileDecl& d);

}  // namespace clinora::core
