/*
 * Supplies what windows take from the company record: wallpaper, date and telephone pictures, and
 * texts for list columns. The program names the table and its fields through setCompanyTable, and
 * until then companyTable throws. readCompany fetches the record anew on each call, and both the
 * column functions and CommonSetup::Apply go through it.
 */
#include "qm/wnd/common.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "qm/datetime.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/values.h"
#include "qm/picture.h"
#include "qm/ui/runtime.h"

namespace qm::wnd {

void stopProgram(const std::string& errorText) {
    ui::Message(errorText + std::string(kFatalSuffix), kStopTitle, Icon::Stop, Button::Ok);
    throw ProgramStopped("the program stopped: " + errorText);
}

std::string wallpaperFile(std::string_view code) {
    if (code.size() != 3 || code[0] != 'F') return {};
    if (code[1] < '0' || code[1] > '9' || code[2] < '0' || code[2] > '9') return {};
    const int n = (code[1] - '0') * 10 + (code[2] - '0');
    // "F07" gives 7 and the name "wformf07.jpg"; "F00" and "F36" fall outside the range and give
    // an empty name, which Apply takes as no wallpaper.
    if (n < 1 || n > 35) return {};
    return "wformf" + std::string(code.substr(1)) + ".jpg";
}

std::string datePicture(std::string_view format, bool blankWhenZero) {
    auto f = dateFormatFromCode(format);
    return f ? qm::datePicture(*f, blankWhenZero) : std::string();
}

std::string pictureFileName(std::string_view stored) {
    while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
    // The result never carries a directory or a drive. Two dots in a row are turned down anywhere,
    // so "logo..jpg" gives an empty string too.
    if (stored.find('/') != std::string_view::npos || stored.find('\\') != std::string_view::npos ||
        stored.find("..") != std::string_view::npos || stored.find(':') != std::string_view::npos)
        return {};
    return std::string(stored);
}

std::string telPicture(std::string_view format) {
    if (format == "I") return "@P###-###-####P";
    if (format == "L") return "@P###-<#######P";
    return "@s15";
}

std::string telText(std::string_view format, std::string_view stored) {
    if (format != "I" && format != "L") return std::string(stored);
    return Picture(telPicture(format)).formatText(stored);
}

namespace {
CompanyTable& named() {
    // Built on first use, so it is ready even when setCompanyTable is called during static
    // initialisation.
    static CompanyTable t;
    return t;
}
}  // namespace

void setCompanyTable(CompanyTable table) { named() = std::move(table); }

const CompanyTable& companyTable() {
    const CompanyTable& t = named();
    if (t.table.empty()) throw std::logic_error("the program has not named its company table");
    return t;
}

db::Record& readCompany() {
    const CompanyTable& names = companyTable();
    fw::FileManager& com = fw::Access(names.table);
    // Opening is counted: a window that opened the table keeps it open. A
    // company table that cannot be opened ends the program as an unreadable
    // record does, and its message says so.
    {
        fw::FatalFileErrorScope ends(fw::FatalFileError::EndsProgram);
        if (com.Open() != Level::Benign)
            throw ProgramStopped("the program stopped: the Company table cannot be opened");
    }
    // Gives back this call's own open on the way out, also when stopProgram throws below.
    struct CloseAfter {
        fw::FileManager& fm;
        ~CloseAfter() { fm.Close(); }
    } closeAfter{com};
    db::Table& t = com.table();
    db::Status st = t.set(names.key);
    // The read is tried only if set succeeded, so st keeps the first failure and its text reaches
    // the message.
    if (st) st = t.next();
    if (!st) stopProgram(com.displayName() + ": " + st.text);
    return com.rec();
}

namespace {
std::string companyField(const std::string CompanyTable::*field) {
    return std::string(readCompany()[companyTable().*field].text());
}
}  // namespace

std::string companyDatePicture(bool blankWhenZero) {
    return datePicture(companyField(&CompanyTable::dateFormat), blankWhenZero);
}

std::function<std::string()> companyDateColumn(const db::Record& rec, int f) {
    // Copies of the returned function share this text. With an empty picture the column repeats
    // the last text it formatted, or stays empty if there was none. The record is held by address
    // and must outlive the function.
    auto last = std::make_shared<std::string>();
    return [r = &rec, f, last] {
        std::string pic = companyDatePicture();
        if (!pic.empty()) *last = Picture(pic).formatDate(static_cast<int32_t>(r->num(f)));
        return *last;
    };
}

std::function<std::string()> companyTelColumn(const db::Record& rec, int f) {
    return [r = &rec, f] { return telText(companyField(&CompanyTable::telFormat), r->text(f)); };
}

void CommonSetup::Apply() {
    ui::Window& w = wm_.window();
    db::Record& com = readCompany();
    const CompanyTable& names = companyTable();
    const std::string* codeField = kind == WindowKind::Browse ? &names.wallBrowse
                                   : kind == WindowKind::Form ? &names.wallForm
                                   : kind == WindowKind::Other ? &names.wallWindow
                                                               : nullptr;
    if (codeField) {
        // The code is compared as stored, all three characters.
        std::string file = wallpaperFile(com.padded(com.field(*codeField)));
        if (!file.empty()) w.setWallpaper(file, true);
    }
    const std::string datePic = datePicture(com[names.dateFormat].text(), blankDates);
    // An unknown date code leaves the entries with the pictures they had. The telephone picture is
    // set in any case, because telPicture has a fallback.
    if (!datePic.empty())
        for (const auto& id : dateEntries) w.setPicture(id, datePic);
    const std::string telPic = telPicture(com[names.telFormat].text());
    for (const auto& id : telEntries) w.setPicture(id, telPic);
    applied_ = true;
}

}  // namespace qm::wnd
