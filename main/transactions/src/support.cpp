/*
 * Turns a record field into a function that yields its display text. cell looks at the field's
 * type once, when the function is built; the function then reads the record again at each call, so
 * rec must outlive it. Dates take companyDatePicture at each call, and so follow a changed company
 * format.
 */
#include "support.h"

#include "qm/frame/procedures.h"
#include "qm/fw/threadtables.h"
#include "qm/picture.h"
#include "qm/wnd/common.h"
#include "qm/wnd/support.h"
#include "qm/dict/fields.h"

namespace qm::trans::detail {

using namespace qm::dict::fields;

std::string companyDatePicture() {
    std::string pic = wnd::datePicture(wnd::fieldText(wnd::readCompany(), COM::DateFormat));
    return pic.empty() ? "@d02" : pic;
}

std::function<std::string()> cell(const db::Record& rec, int field, std::string picture) {
    const db::FieldType type = rec.def().fields.at(std::size_t(field)).type;
    if (type == db::FieldType::Date)
        return [&rec, field] {
            const int32_t d = int32_t(rec.num(field));
            // Day number 0 stands for no date and shows as empty text.
            return d == 0 ? std::string() : Picture(companyDatePicture()).formatDate(d);
        };
    Picture pic(picture);
    if (type == db::FieldType::String) return [&rec, field, pic] { return pic.formatText(rec.text(field)); };
    if (type == db::FieldType::Decimal) return [&rec, field, pic] { return pic.formatNumber(rec.dec(field)); };
    return [&rec, field, pic] { return pic.formatNumber(Decimal(static_cast<long long>(rec.num(field)))); };
}

}  // namespace qm::trans::detail
