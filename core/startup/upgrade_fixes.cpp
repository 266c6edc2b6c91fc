// The steps some files' conversions take over their stored rows, so that
// rows an older release let in fit the keys the new layout makes unique.
#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/startup/upgrade.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

namespace {

std::string clippedText(const rt::Value& v) { return std::string(rt::clip(v.toString())); }

// The history entries of one appointment: an older release added one at
// every confirmation, and kept the entry of a deleted appointment under the
// number a later one took. One of them keeps the appointment's number: the
// first when they are all of one patient (copies of one appointment, where
// the first is the one its "Finalizada" marked), else the last (the number
// taken again). Each other entry keeps every value and its answers, and
// takes its own control number (CONTROLCHIS: unique, and no appointment
// number) in CONTROLUNICOCITAO, as an entry opened by hand holds one.
std::vector<std::string> oneEntryPerAppointment(const data::FileDef& stored, std::vector<UpgradeRow>& rows) {
    const int origin = stored.fieldNumber("CONTROLUNICOCITAO"), control = stored.fieldNumber("CONTROLCHIS"),
              patient = stored.fieldNumber("CODIGO");
    if (!origin || !control || !patient) return {};
    const auto at = [](UpgradeRow& r, int field) -> rt::Value& { return r.values[std::size_t(field - 1)]; };
    std::map<std::string, std::vector<std::size_t>> byOrigin;
    std::set<std::string> taken;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string o = clippedText(at(rows[i], origin));
        taken.insert(o);
        if (!o.empty()) byOrigin[o].push_back(i);
    }
    std::vector<std::string> lines;
    for (auto& group : byOrigin) {
        const std::string& number = group.first;
        std::vector<std::size_t>& entries = group.second;
        if (entries.size() < 2) continue;
        // Control numbers begin with their date and clock: their order is the order they were made in.
        std::sort(entries.begin(), entries.end(), [&](std::size_t a, std::size_t b) {
            return clippedText(at(rows[a], control)) < clippedText(at(rows[b], control));
        });
        const bool onePatient = std::all_of(entries.begin(), entries.end(), [&](std::size_t i) {
            return clippedText(at(rows[i], patient)) == clippedText(at(rows[entries.front()], patient));
        });
        const std::size_t kept = onePatient ? entries.front() : entries.back();
        for (std::size_t i : entries) {
            if (i == kept) continue;
            const std::string own = clippedText(at(rows[i], control));
            std::string freed = own;
            for (int n = 2; taken.count(freed); ++n) freed = own.substr(0, 16) + "~" + std::to_string(n);
            taken.insert(freed);
            at(rows[i], origin) = rt::Value(freed);
            lines.push_back("Paciente " + clippedText(at(rows[i], patient)) + ": la entrada " + own +
                            " de la historia ya no es de la cita " + number + " (la cita tiene otra).");
        }
    }
    return lines;
}

}  // namespace

UpgradeRowsFix upgradeRowsFixOf(const std::string& label) {
    if (label == "SERHHISTORIA") return oneEntryPerAppointment;
    return nullptr;
}

}  // namespace clinora::core
