#pragma once
// The station's organiser: contacts, appointments, tasks, notes and journal
// entries kept in the open formats every desktop organiser imports, in the
// folder "Organizador" of the station folder: "Contactos.vcf" (vCard 4.0),
// "Calendario.ics" (VEVENT), "Tareas.ics" (VTODO), "Notas.ics" and
// "Diario.ics" (VJOURNAL). Fields go by the mail program's member names
// ("Subject", "FullName", "DueDate"); those without a standard property are
// kept as X-CLINORA- properties, and what another program wrote that we do
// not know is written back as it was read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::core::office {

enum class ItemKind { Appointment, Contact, Task, Journal, Note };
inline constexpr ItemKind kItemKinds[] = {ItemKind::Appointment, ItemKind::Contact, ItemKind::Task, ItemKind::Journal,
                                          ItemKind::Note};

struct OrganizerItem {
    ItemKind kind = ItemKind::Task;
    std::string uid;                            // the entry id; empty until stored
    std::map<std::string, std::string> fields;  // by member name in upper case
    std::vector<std::string> extra;             // what we do not map, as read

    std::string get(std::string_view member) const;
    // Empty text removes the field.
    void set(std::string_view member, std::string value);
};

// The member a name stands for on a kind, in upper case: "Company" is
// "COMPANYNAME" and "Subject" of a contact its "FULLNAME"; a task's "Start"
// and "End" are its "STARTDATE" and "DUEDATE".
std::string memberOf(ItemKind kind, std::string_view name);
// The member of a caller's own field ("CUSTOM-" and the name); empty when
// the name is not letters, digits and hyphens.
std::string customMember(std::string_view name);

// Members holding a date or a date and time, as "dd/mm/aaaa[ hh:mm[:ss]]".
bool isDateMember(std::string_view member);
// "dd/mm/aaaa", "aaaa-mm-dd" or "aaaammdd", each with an optional time
// "hh:mm[:ss]" after a blank (or a "T"), as "dd/mm/aaaa[ hh:mm[:ss]]";
// nothing when it is no date.
std::optional<std::string> normalDate(std::string_view text);

// One test of a search: the field is (or is not) the value, in any case.
struct Condition {
    std::string member;  // as written between the brackets
    bool equal = true;
    std::string value;
};
// "[Subject] = 'Revisión'" and its kin joined by AND. A value stands between
// single or double quotes; its own quote is written twice. It is only ever
// read as a value. False, with the reason in the user's words, otherwise.
bool parseFilter(std::string_view filter, std::vector<Condition>& out, std::string& error);
bool matches(const OrganizerItem& item, const std::vector<Condition>& conditions);

// Links a file to an appointment, task, note or journal entry (ATTACH with
// the file's address, as every organiser reads it); a contact has no files.
bool attachFile(OrganizerItem& item, const std::string& path);

class OrganizerStore {
public:
    // An empty folder: "Organizador" in the station's folder.
    explicit OrganizerStore(std::string folder = {});
    const std::string& folder() const { return folder_; }
    std::string fileOf(ItemKind kind) const;

    // The items of a kind in their file's order; a missing file has none.
    // False (and `error`) when the file cannot be read.
    bool load(ItemKind kind, std::vector<OrganizerItem>& items, std::string& error) const;
    // Stores the item in place of the one with its entry id, or after the
    // last one; a new item gets its entry id here. All or nothing.
    bool save(OrganizerItem& item, std::string& error);
    bool remove(ItemKind kind, const std::string& uid, std::string& error);
    // The item with this entry id in any of the files.
    std::optional<OrganizerItem> find(const std::string& uid) const;

    // The item alone, as a file of its kind holds it.
    static std::string text(const OrganizerItem& item);
    static std::string extension(ItemKind kind) { return kind == ItemKind::Contact ? ".vcf" : ".ics"; }

private:
    bool write(ItemKind kind, const std::vector<OrganizerItem>& items, std::string& error);
    std::string folder_;
};

}  // namespace clinora::core::office
