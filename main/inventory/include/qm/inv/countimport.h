#pragma once
// Importing a count file into the count table `PhyInven`.
//
// The file is checked whole before anything is written: a line that cannot
// be read (a quote never closed, data beyond the fields of the first line,
// an asset number or location longer than its field or holding a NUL byte,
// a date or quantity that does not parse, a line over 16000 characters, an
// asset number already read) refuses the import with its line number, and
// nothing is written. The check and the import read the file one line at a
// time: what a file takes in memory does not grow with its lines beyond a
// few bytes per line for the check of second counts. Every value goes in
// through the table driver as a bound value.
//
// The writing runs in batches inside one transaction on `PhyInven`:
//   - Append adds to the table; a record that cannot be added (a second
//     count for one asset number, as the window warns) ends the run and the
//     records before it stay, unless their commit fails too, which the
//     message then says.
//   - Overwrite empties the table inside the same transaction; a record that
//     cannot be added rolls everything back, so the earlier counts stay.
//   - A cancel by the user keeps what has been added so far, in both modes.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/inv/countreader.h"
#include "qm/fw/runcore.h"
#include "qm/inv/message.h"

namespace qm::inv {

// The four fields of a count record, in the order the window lists them.
enum class Target { AssetNo = 0, Location = 1, Date = 2, Quantity = 3 };
inline constexpr std::array<std::string_view, 4> kTargetNames = {"PHY:AssetNo", "PHY:Location", "PHY:Date",
                                                                 "PHY:Quantity"};

inline constexpr std::string_view kTextPicture = "@S1000";
inline constexpr std::string_view kNumberPicture = "@N30.9";

// What the field-assignment window decided.
struct ImportPlan {
    std::vector<std::string> pictures;        // one per field of the first line
    std::array<int, 4> source{-1, -1, -1, -1};  // the field (0-based) of each target; -1 none
    bool stripHeader = false;                 // the first line names the fields
    // The picture that reads the date of a field without a date picture
    // (the company's date format); digits are a day number either way.
    std::string datePicture;
    bool assigned() const;
};

// One count, as read from a line.
struct CountLine {
    std::string assetNo, location;
    int32_t date = 0;
    int64_t quantity = 0;
};

// Checks every line to import from the file's first line on (the reader is
// rewound first): the number of counts the file holds. Lines whose fields
// are all blank carry no count, nor do blank fields beyond those of the
// first line. Nothing on failure: the message names the first line, in the
// file's order, that is wrong and what is wrong with it, a second line of
// one asset number included.
std::optional<int64_t> checkCountLines(CountReader& reader, const ImportPlan& plan, Message& failure);

enum class ImportMode { Append, Overwrite };

// An unfinished import is rolled back when it is destroyed.
class CountImport : public fw::SteppedRun {
public:
    CountImport();

    // How long the run waits for other users of `PhyInven` to let it write.
    int timeoutMs = 2000;

    // Opens `PhyInven` on the calling thread and begins the run; Overwrite
    // empties the table first. False (with failure()) when the table cannot
    // be locked or emptied, or another user holds it (for Append the failed
    // add's message): nothing changes then, and nothing else is shown.
    // step() adds up to `count` further records; a failed add ends the run
    // (see above) with failure() set.
    bool start(std::vector<CountLine> lines, ImportMode mode);
    // The same with the counts of a file that checkCountLines() passed
    // (`lines` of them), read from `reader` one line at a time as the run
    // goes; the reader stays open for as long as the run. A line that can
    // no longer be read (the file changed meanwhile) ends the run as a
    // failed add does.
    bool start(CountReader& reader, const ImportPlan& plan, int64_t lines, ImportMode mode);
    // Commits what has been added (the end of the lines, or a cancel).
    bool finish();
    void cancel() { (void)finish(); }

    int percent() const;
    int64_t added() const;
    // What refused or ended the import.
    const std::optional<Message>& failure() const { return refusal(); }

private:
    struct Impl;
    Impl& impl();
    const Impl& impl() const;
};

// The messages of the import.
namespace msg {
inline constexpr std::string_view kCannotLock = "Cannot LOCK Target!";
inline constexpr std::string_view kCannotEmpty = "Cannot EMPTY Target!";
inline constexpr std::string_view kAddErrorTitle = "Error!";
inline constexpr std::string_view kBadLineTitle = "Cannot Import File!";
}  // namespace msg

}  // namespace qm::inv
