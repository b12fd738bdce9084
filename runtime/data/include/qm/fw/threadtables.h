#pragma once
// One thread's table objects: a file manager and a relation manager for every
// table the program declares. Each cooperative thread owns one set, so record
// buffers, file positions and table objects are never shared between threads.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qm/fw/filemanager.h"
#include "qm/fw/relationmanager.h"

namespace qm::fw {

class ThreadTables {
public:
    // Factories make the per-table classes; the default makes the base ones.
    using FileFactory = std::function<std::unique_ptr<FileManager>(const TableSpec&, ThreadTables&)>;
    using RelationFactory = std::function<std::unique_ptr<RelationManager>(const TableSpec&, ThreadTables&)>;

    ThreadTables() = default;
    ~ThreadTables();
    ThreadTables(const ThreadTables&) = delete;
    ThreadTables& operator=(const ThreadTables&) = delete;

    // Creates the objects of one table (nothing is opened).
    void declare(const TableSpec& spec, FileFactory ff = {}, RelationFactory rf = {});
    // Runs Setup on every relation manager, in declaration order.
    void setupAll();
    // Tears every table down, in declaration order, and disposes of the objects.
    void teardownAll();

    bool has(std::string_view label) const;
    // Throws std::out_of_range for a table the program does not declare.
    FileManager& access(std::string_view label);
    RelationManager& relate(std::string_view label);
    const std::vector<std::string>& labels() const { return order_; }

    // The thread's own rule for fatal file messages (FatalFileErrorScope);
    // none when the program's holds.
    std::optional<FatalFileError>& fatalFileError() { return fatalFileError_; }

private:
    struct Entry {
        std::unique_ptr<FileManager> fm;
        std::unique_ptr<RelationManager> rm;
    };
    std::string norm(std::string_view label) const;
    std::map<std::string, Entry> tables_;
    std::vector<std::string> order_;
    std::optional<FatalFileError> fatalFileError_;
};

// The calling thread's table objects. The window runtime switches this when
// it switches cooperative threads; without it there is one per OS thread.
ThreadTables* currentTables();
void setCurrentTables(ThreadTables* tables);

// Shorthands for the calling thread's objects.
inline FileManager& Access(std::string_view label) { return currentTables()->access(label); }
inline RelationManager& Relate(std::string_view label) { return currentTables()->relate(label); }

}  // namespace qm::fw
