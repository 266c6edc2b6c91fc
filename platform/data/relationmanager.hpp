#pragma once
// The relation manager of one record file on one thread: the file's relations
// to other files, opened and closed together, and the updates and deletes that
// carry their actions (none, clear, restrict, cascade) to the dependants, all
// inside one transaction that a refusal anywhere rolls back as a whole.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/filemanager.hpp"

namespace clinora::data {

enum class RelationAction : std::uint8_t { None = 0, Clear = 1, Restrict = 2, Cascade = 3 };

class RelationManager;

struct Relation {
    RelationManager* other = nullptr;
    bool keyed = false;  // false: only opened and closed together
    RelationAction onUpdate = RelationAction::None;
    RelationAction onDelete = RelationAction::None;
    int otherKey = -1;
    std::vector<std::pair<int, int>> links;  // (this file's field, the other file's field)
    // The relation holds only while these fields of this file have these
    // values: a code shared by a supplier and a patient reaches only the
    // patient's clinical records.
    std::vector<std::pair<int, std::string>> onlyWhen{};
};

class RelationManager {
public:
    RelationManager() = default;
    virtual ~RelationManager() = default;
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    void Init(FileManager& me, bool useLogout = true);
    virtual void Kill();
    FileManager& Me() const { return *me_; }
    void SetAlias(RelationManager& base) { alias_ = &base; }
    RelationManager* AliasFile() const { return alias_; }
    bool UseLogout = true;
    int LogoutTimeout = 2;  // seconds to start the transaction

    // Declaration (from DeferedAddRelations).
    void AddRelation(RelationManager& other);
    void AddRelation(RelationManager& other, RelationAction onUpdate, RelationAction onDelete, int otherKey);
    void AddRelationLink(int myField, int otherField);
    void AddRelationCondition(int myField, std::string value);
    // The relation list, filled by DeferedAddRelations on the first need.
    const std::vector<Relation>& Relations();

    // This file and every file related to it (and theirs) open and close together.
    Level Open();
    Level Close();

    // Writes the buffer through the file manager and carries changed link
    // fields to the dependants. Restrict refuses with message 34 and puts the
    // link fields back to their stored values.
    [[nodiscard]] Level Update(bool handleErrors = true);
    // Deletes the current record and applies the delete actions; askConfirm
    // shows message 11 first. A failure after the rollback offers message 36.
    [[nodiscard]] Level Delete(bool askConfirm = true);
    Level CancelAutoInc() { return me_->CancelAutoInc(); }

protected:
    // Per file: AddRelation and AddRelationLink calls in declaration order.
    virtual void DeferedAddRelations() {}

private:
    struct Work;   // one cascade: its transaction and what it touched
    struct Found;  // a dependant as the scan read it
    std::vector<Relation>& List();
    Level Begin(Work& w);
    Level End(Work& w, Level result);
    Level UpdateIn(Work& w, const Record& stored, bool handleErrors, bool validate);
    Level DeleteIn(Work& w, bool handleErrors);
    Level EachDependant(const Relation& r, const Record& values, bool handleErrors,
                        const std::function<Level(const Record&)>& step);
    Level Refuse(Work& w, const Relation& r, int number, bool handleErrors);
    // The dependants of this record's values through a relation; with
    // firstOnly, whether there is one. Rows, when asked, keep what was read.
    Level Dependants(const Relation& r, const Record& values, std::vector<std::int64_t>& out,
                     std::vector<Found>* rows = nullptr, bool firstOnly = false);
    Level DeleteMatching(const Relation& r, const Record& values, bool handleErrors, bool& done);
    bool PlainDeletes();
    bool StepsLeaveSiblings();
    void CollectDomains(Work& w);
    Level OpenAll(std::vector<RelationManager*>& seen, bool open);

    FileManager* me_ = nullptr;
    RelationManager* alias_ = nullptr;
    std::vector<Relation> relations_;
    bool deferredDone_ = false;
};

}  // namespace clinora::data
