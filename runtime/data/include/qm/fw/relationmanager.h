#pragma once
// The relation manager: a table's file manager plus its relations to other
// tables, with the referential rules applied on update and delete inside a
// transaction.
#include <string>
#include <vector>

#include "qm/fw/filemanager.h"

namespace qm::fw {

class RelationManager {
public:
    RelationManager(const TableSpec& spec, ThreadTables& owner);
    virtual ~RelationManager();
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    // Sets up the file manager, then this object with transaction framing on.
    void Setup();
    virtual void Teardown();
    // Declares the relations the first time they are needed.
    virtual void LinkRelations();
    void DeclareRelations();

    FileManager& Me();
    const TableSpec& spec() const { return spec_; }

    // Opens the table and, with openRelated, the tables of its relation list.
    // Each Open() is matched by one Close().
    [[nodiscard]] Level Open(bool openRelated = true);
    void Close();

    // Rewrites the current record under the update rules. Restricted linking
    // fields that changed while related records exist are put back.
    [[nodiscard]] Level Update();
    // Deletes the current record under the delete rules, after asking when
    // `ask` is set.
    [[nodiscard]] Level Delete(bool ask = true);

    // Milliseconds a transaction waits for its tables.
    int transactionTimeoutMs = 2000;
    bool framing() const { return framing_; }

    struct Relation {
        RelationManager* other;
        const RelationDecl* decl;  // the entry as declared here
    };
    const std::vector<Relation>& relations();

private:
    Level framedChange(bool remove);

    const TableSpec& spec_;
    ThreadTables& owner_;
    bool framing_ = false;
    bool linked_ = false;
    bool setUp_ = false;
    std::vector<Relation> relations_;
    // The related tables each Open() opened, one entry per Open() not yet
    // closed, so that nested opens on one thread close only their own.
    std::vector<std::vector<RelationManager*>> openedRelated_;
};

}  // namespace qm::fw
